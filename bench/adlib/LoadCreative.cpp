// One MRAID banner creative from its HTML to its ready event, against the
// same scripts run plainly.
//   LoadCreative/ours      the MRAID controller's load: its web view, closable
//                          view and bridge, the MRAID script read from the
//                          bundle and run before the page, the page's elements
//                          and inline scripts, then, once the banner enters the
//                          window, the initial state and the ready event
//   LoadCreative/baseline  the same MRAID script read from the same file into a
//                          fresh Duktape heap, the creative's scripts cut from
//                          its HTML by a plain search, then the same initial
//                          state and ready calls
// Before timing, both must leave the creative with the same view of its ad.
#include "bench/adlib/AdLibraryBench.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ViewTree.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MRConstants.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include <benchmark/benchmark.h>
#include <duktape.h>

#include <fstream>
#include <sstream>

namespace
{
// A banner as ad servers send them: a viewport, a style, a script that waits
// for the ready event and reads the ad's state, a link and a second script.
const char kCreative[] = R"(<!DOCTYPE html>
<html>
<head>
<meta name="viewport" content="width=320, user-scalable=no">
<style>body { margin: 0; } #banner { width: 320px; height: 50px; background: #1a2b3c; }</style>
<script type="text/javascript">
var shown = '';
function describe(rect) { return rect.x + ',' + rect.y + ' ' + rect.width + 'x' + rect.height; }
function show() {
  var screen = mraid.getScreenSize();
  var maximum = mraid.getMaxSize();
  shown = [mraid.getState(), mraid.getPlacementType(), mraid.isViewable() ? 'viewable' : 'not viewable',
           describe(mraid.getCurrentPosition()), describe(mraid.getDefaultPosition()),
           screen.width + 'x' + screen.height, maximum.width + 'x' + maximum.height,
           mraid.supports('inlineVideo') ? 'video' : 'no video', mraid.getVersion()].join(' | ');
}
function start() {
  mraid.addEventListener('stateChange', function (state) { shown += ' | now ' + state; });
  if (mraid.getState() === 'loading') {
    mraid.addEventListener('ready', show);
  } else {
    show();
  }
}
start();
</script>
</head>
<body>
<div id="banner">
  <a id="cta" href="https://landing.example/offer?from=banner&amp;slot=top">Play now</a>
  <p class="small">Tap to play &amp; win</p>
</div>
<script>
var taps = 0;
function noteTap() { taps += 1; }
</script>
</body>
</html>
)";

std::string ShippedScriptPath()
{
    return TheAdLibraryBench().bundle / "MRAID.bundle/mraid.adnexajs";
}

// The owner of the banner: notes the load, presents from the root.
class BannerOwner : public adnexa::MRControllerDelegate
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return presenter; }
    void appShouldSuspendForAd(foundation::View&) override {}
    void appShouldResumeFromAd(foundation::View&) override {}
    bool adDidLoad(foundation::View&) override { return loaded = true; }
    bool adDidFailToLoad(foundation::View&) override { return failed = true; }

    std::shared_ptr<foundation::ViewController> presenter;
    bool loaded = false;
    bool failed = false;
};

// A 375 x 667 key window whose root view holds the banner's slot at (0, 100).
struct Screen
{
    Screen()
    {
        TheAdLibraryBench();
        adnexa::MPStartAdLibrary();
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 375, 667});
        window->SetRootViewController(root);
        window->AddSubview(root->view);
        root->view->AddSubview(slot);
        foundation::Application::Shared().SetKeyWindow(window);
        owner->presenter = root;
        const std::string html = kCreative;
        creative = std::make_shared<adnexa::MPAdConfiguration>(net::HeaderFields(),
                                                               std::vector<uint8_t>(html.begin(), html.end()));
    }
    std::shared_ptr<foundation::Window> window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    std::shared_ptr<foundation::View> slot = std::make_shared<foundation::View>(foundation::Rect{0, 100, 375, 50});
    std::shared_ptr<BannerOwner> owner = std::make_shared<BannerOwner>();
    std::shared_ptr<const adnexa::MPAdConfiguration> creative;
};

Screen& TheScreen()
{
    static Screen* screen = new Screen();
    return *screen;
}

// Loads the creative and puts the banner in the window, where the controller
// sends the initial state and the ready event. Answers the controller, its
// banner back out of the window; none when the load failed.
std::shared_ptr<adnexa::MRController> LoadOurs(Screen& screen)
{
    screen.owner->loaded = screen.owner->failed = false;
    std::shared_ptr<adnexa::MRController> controller =
        adnexa::MPInstanceProvider::sharedProvider().buildMRControllerWithFramePlacementTypeDelegate(
            foundation::Rect{0, 0, 320, 50}, adnexa::MRAdViewPlacementTypeInline, screen.owner);
    controller->loadAdWithConfiguration(screen.creative);
    while (!screen.owner->loaded && !screen.owner->failed)
        foundation::RunLoop::Main().RunTurn();
    if (screen.owner->failed)
        return nullptr;
    screen.slot->AddSubview(controller->mraidAdView());
    controller->mraidAdView()->RemoveFromSuperview();
    return controller;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text between each "<script...>" and its "</script>".
std::vector<std::string> ScriptsOf(const std::string& html)
{
    std::vector<std::string> scripts;
    for (size_t at = html.find("<script"); at != std::string::npos; at = html.find("<script", at))
    {
        const size_t open = html.find('>', at);
        const size_t close = html.find("</script>", open);
        if (open == std::string::npos || close == std::string::npos)
            break;
        scripts.push_back(html.substr(open + 1, close - open - 1));
        at = close;
    }
    return scripts;
}

// What the controller sends a banner at (0, 100) of the 375 x 667 window. The
// program's application never becomes active, so the banner is not viewable
// and no viewable change goes out.
const char* const kInitialStateAndReady[] = {
    "window.mraidbridge.fireChangeEvent({hostSDKVersion: '4.6.0', placementType: 'inline', supports: {sms: false, "
    "tel: false, calendar: false, storePicture: false, inlineVideo: true}, state: 'default'});",
    "window.mraidbridge.setCurrentPosition(0.0, 100.0, 320.0, 50.0);",
    "window.mraidbridge.setDefaultPosition(0.0, 100.0, 320.0, 50.0);",
    "window.mraidbridge.setScreenSize(375.0, 667.0);",
    "window.mraidbridge.setMaxSize(375.0, 647.0);",
    "window.mraidbridge.notifySizeChangeEvent(320.0, 50.0);",
    "window.mraidbridge.fireReadyEvent();",
};

void Run(duk_context* context, const std::string& script)
{
    duk_peval_lstring(context, script.data(), script.size());
    duk_pop(context);
}

std::string LoadBaseline(bool answer)
{
    const std::string mraid = ReadFile(ShippedScriptPath());
    duk_context* context = duk_create_heap_default();
    Run(context, "var window = this;");
    Run(context, mraid);
    for (const std::string& script : ScriptsOf(kCreative))
        Run(context, script);
    for (const char* call : kInitialStateAndReady)
        Run(context, call);
    std::string shown;
    if (answer)
    {
        duk_peval_string(context, "shown");
        shown = duk_safe_to_string(context, -1);
        duk_pop(context);
    }
    duk_destroy_heap(context);
    return shown;
}

// Whether both cases leave the creative with the same view of its ad, after
// its ready event.
bool SameWork(benchmark::State& state)
{
    const std::shared_ptr<adnexa::MRController> ours = LoadOurs(TheScreen());
    const std::string oursShown = ours ? ours->mraidBridge()->webView()->EvaluateScript("shown") : "";
    const std::string baselineShown = LoadBaseline(true);
    if (!oursShown.empty() && oursShown == baselineShown)
        return true;
    state.SkipWithError(("the creative saw \"" + oursShown + "\" against \"" + baselineShown + "\"").c_str());
    return false;
}

void LoadCreativeOurs(benchmark::State& state)
{
    if (!SameWork(state))
        return;
    Screen& screen = TheScreen();
    for (auto _ : state)
    {
        if (!LoadOurs(screen))
        {
            state.SkipWithError("the creative failed to load");
            break;
        }
    }
}

void LoadCreativeBaseline(benchmark::State& state)
{
    if (!SameWork(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadBaseline(false));
}
} // namespace

BENCHMARK(LoadCreativeOurs)->Name("LoadCreative/ours")->UseRealTime();
BENCHMARK(LoadCreativeBaseline)->Name("LoadCreative/baseline")->UseRealTime();
