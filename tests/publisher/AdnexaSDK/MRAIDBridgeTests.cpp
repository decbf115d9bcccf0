// The MRAID bridge with the shipped MRAID script in a real page: commands
// the creative sends, what it hears back, the navigation filter, the
// properties pushed into it and the script's own command queue.
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MRBridge.h"
#include "publisher/AdnexaSDK/Internal/MRCommands.h"
#include "publisher/AdnexaSDK/Internal/MRConstants.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>

using namespace adnexa;
using namespace std::chrono_literals;

namespace
{
constexpr const char* kScriptName = "MRAID.bundle/mraid.adnexajs";

// What the controller would be: answers the bridge's questions as a test
// sets them and notes every call.
class RecordingBridgeDelegate : public MRBridgeDelegate
{
public:
    // These answers are read from plain fields, so a test can change them between two commands
    // without building a new bridge.
    bool isLoadingAd() override { return loading; }
    unsigned placementType() override { return placement; }
    bool hasUserInteractedWithWebViewForBridge(MRBridge&) override { return interacted; }
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return presenter; }
    void nativeCommandWillPresentModalView() override { calls.push_back("will present"); }
    void nativeCommandDidDismissModalView() override { calls.push_back("did dismiss"); }
    void bridgeDidFinishLoadingWebView(MRBridge&, webview::WebView&) override
    {
        ++finished;
        if (onFinish)
            onFinish();
    }
    void bridgeDidFailLoadingWebViewError(MRBridge&, webview::WebView&, const ErrorValue& error) override
    {
        failures.push_back(error);
    }
    void handleNativeCommandCloseWithBridge(MRBridge&) override
    {
        // The call is noted before the hook runs, because a hook may release the bridge that is
        // making this call.
        calls.push_back("close");
        if (onClose)
            onClose();
    }
    void bridgePerformActionForAdnexaSpecificURL(MRBridge&, const std::string& url) override
    {
        calls.push_back("adnexa " + url);
    }
    void bridgeHandleDisplayForDestinationURL(MRBridge&, const std::string& url) override
    {
        calls.push_back("display " + url);
    }
    void bridgeHandleNativeCommandUseCustomClose(MRBridge&, bool useCustomClose) override
    {
        calls.push_back(std::string("custom close ") + (useCustomClose ? "yes" : "no"));
    }
    void bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(MRBridge&, unsigned mask) override
    {
        calls.push_back("orientation " + std::to_string(mask));
    }
    void bridgeHandleNativeCommandExpandWithURLUseCustomClose(MRBridge&, const std::optional<std::string>& url,
                                                              bool useCustomClose) override
    {
        // A missing URL is written as "(none)", which keeps it apart from a URL that is present
        // but empty.
        calls.push_back("expand " + url.value_or("(none)") + (useCustomClose ? " custom" : " standard"));
    }
    void bridgeHandleNativeCommandResizeWithParameters(MRBridge&, const MRCommandParameters& params) override
    {
        std::string text = "resize";
        // The text follows the iteration order of the parameters. The expected strings list the
        // keys alphabetically, not in the order the creative sent them.
        for (const auto& [key, value] : params)
            text += " " + key + "=" + value;
        calls.push_back(text);
    }

    bool loading = false;
    unsigned placement = MRAdViewPlacementTypeInline;
    bool interacted = false;
    std::shared_ptr<foundation::ViewController> presenter;
    std::vector<std::string> calls;
    std::vector<ErrorValue> failures;
    int finished = 0;
    std::function<void()> onFinish;
    std::function<void()> onClose;
};

// Keeps every line of the library, trace included.
class AllLines : public MPLogger
{
public:
    int logLevel() override { return MPLogLevelTrace; }
    void logMessage(const std::string& message) override
    {
        // The lock keeps the list whole should a line be logged on another thread while a test
        // searches it.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(message);
    }
    // Matches a whole line, "ADNEXA: " prefix included, unlike a search for a part of it.
    bool Has(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return std::find(m_Lines.begin(), m_Lines.end(), line) != m_Lines.end();
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// A creative that writes down what the native side tells it: the command
// completions and the error events, in order.
const char* const kRecordingCreative = R"(<html><body><script>
var seen = [];
var complete = window.mraidbridge.nativeCallComplete;
window.mraidbridge.nativeCallComplete = function (command) { seen.push('complete ' + command); complete(command); };
mraid.addEventListener('error', function (message, action) { seen.push('error ' + action + ': ' + message); });
</script></body></html>)";

// Turns the loop until `done` holds or ten seconds of real time have passed. It does not report
// which of the two happened, so the caller has to check the result itself.
void RunUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < limit)
        foundation::RunLoop::Main().RunTurn();
}

// Script navigations go out a turn later and each answer may queue the next
// command: a few turns settle them all.
void RunTurns(int turns = 10)
{
    for (int turn = 0; turn < turns; ++turn)
        foundation::RunLoop::Main().RunTurn();
}
} // namespace

class MRAIDBridgeTest : public ::testing::Test
{
protected:
    MRAIDBridgeTest()
    {
        // The commands are registered before a bridge exists, so no creative can send one ahead of
        // them.
        MRRegisterNativeCommands();
        m_Bundle.CopyFile(kScriptName, std::string(ORVEX_CONTENT_DIR) + "/bundle/" + kScriptName);
        bridge = MPInstanceProvider::sharedProvider().buildMRBridgeWithWebView(webView, delegate);
    }

    // Loads the page and waits for the delegate to hear of success or failure. `loading` is true
    // only meanwhile, because the navigation filter treats a page requested during the load
    // differently from one requested afterwards. The ASSERT returns from this helper alone, not
    // from the test that called it.
    void LoadCreative(const std::string& html = kRecordingCreative)
    {
        delegate->loading = true;
        bridge->loadHTMLStringBaseURL(html, "http://ads.example/");
        RunUntil([&] { return delegate->finished > 0 || !delegate->failures.empty(); });
        ASSERT_EQ(delegate->finished, 1);
        delegate->loading = false;
    }

    // The creative navigates to `url` from its script, as the MRAID script does.
    void Navigate(const std::string& url)
    {
        // The URL goes through Quoted because it becomes a string literal inside the script; a
        // quote in it would otherwise end that literal early.
        webView->EvaluateScript("window.location = " + Quoted(url) + ";");
        RunTurns();
    }

    // Needs a page that defines `seen`, as the recording creative does. The events come back in
    // the order they happened, and an empty text means that none did.
    std::string Seen() { return webView->EvaluateScript("seen.join(' | ')"); }

    // Makes a double-quoted script literal: a"b becomes "a\"b". Only quotes and backslashes are
    // escaped, so the text must not hold a raw line break.
    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "\"";
        for (const char c : text)
        {
            if (c == '"' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        return quoted + "\"";
    }

    // Members are destroyed in reverse order, so the bridge goes first, while its web view,
    // delegate and bundle still exist.
    LibraryTestBundle m_Bundle;
    std::shared_ptr<webview::WebView> webView = std::make_shared<webview::WebView>(foundation::Rect{0, 0, 320, 50});
    std::shared_ptr<RecordingBridgeDelegate> delegate = std::make_shared<RecordingBridgeDelegate>();
    std::shared_ptr<MRBridge> bridge;
};

TEST_F(MRAIDBridgeTest, TheScriptRunsBeforeTheCreativeAndTheLoadFinishesThroughTheDelegate)
{
    LoadCreative();
    EXPECT_EQ(webView->EvaluateScript("typeof window.mraidbridge.fireChangeEvent"), "function");
    // The script starts in "loading" and stays there after the page has finished, since only a
    // state property pushed by the native side moves it on.
    EXPECT_EQ(webView->EvaluateScript("mraid.getState()"), "loading");
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(delegate->failures.empty());
}

TEST_F(MRAIDBridgeTest, WithoutTheScriptInTheBundleTheLoadFailsInTheMRAIDDomain)
{
    // While this second bundle exists, the script that the fixture copied into the first one is
    // not found.
    LibraryTestBundle bundleWithoutScript;
    bridge->loadHTMLStringBaseURL(std::string(kRecordingCreative), "http://ads.example/");
    // The failure is there before any turn of the loop. The turns below only prove that no late
    // success follows it.
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].domain, "com.adnexa.iossdk.mraid");
    EXPECT_EQ(delegate->failures[0].code, 0);
    RunTurns();
    EXPECT_EQ(delegate->finished, 0);
    EXPECT_TRUE(webView->GetHTML().empty());
}

// One row of the command table. The load is the same for each row; the flags are applied after it
// and before the command is sent.
struct CommandCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* url;
    // An untapped video is refused for an inline ad, while an interstitial may play one without a
    // tap.
    unsigned placement;
    // Without a tap, close is completed but never reaches the controller. The usecustomclose and
    // setOrientationProperties rows run without one.
    bool interacted;
    // Set on the bridge as shouldHandleRequests. When false it holds back close even after a tap,
    // yet usecustomclose still gets through.
    bool handlesRequests;
    const char* expectedCall; // "" for none
    // Each row expects a completion, even for a refused or unknown command, because the script
    // sends its next command only after that. The order counts too: an unknown command completes
    // and then errors, while playVideo with an empty URI errors first.
    const char* expectedSeen;
};

class MRAIDCommandTableTest : public MRAIDBridgeTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(MRAIDCommandTableTest, TheCreativeHearsTheCompletionAndTheControllerOnlyWhatMayRun)
{
    const CommandCase& command = GetParam();
    LoadCreative();
    delegate->placement = command.placement;
    delegate->interacted = command.interacted;
    // Set only after the load, so that blocking requests affects the command and not the page that
    // sends it.
    bridge->shouldHandleRequests = command.handlesRequests;
    Navigate(command.url);
    // The message after << is evaluated only if the check fails, so front() is never called on an
    // empty list.
    if (*command.expectedCall == '\0')
        EXPECT_TRUE(delegate->calls.empty()) << delegate->calls.front();
    else
        EXPECT_EQ(delegate->calls, std::vector<std::string>{command.expectedCall});
    EXPECT_EQ(Seen(), command.expectedSeen);
}

constexpr unsigned kInline = MRAdViewPlacementTypeInline;
constexpr unsigned kInterstitial = MRAdViewPlacementTypeInterstitial;

// Some rows pin how parameters are read. Only "true" and "1" count as true, so "TRUE" gives
// "custom close no". A parameter without a value gets its own name, hence bare=bare. Resize passes
// "%20-1" on as " -1" with its space, while open trims the space and line break around its URL.
// The orientation masks are bit sets: 30, for a free orientation, holds the bits of both 24
// (landscape) and 2 (portrait).
INSTANTIATE_TEST_SUITE_P(
    Commands, MRAIDCommandTableTest,
    ::testing::Values(
        CommandCase{"UntappedClose", "mraid://close", kInline, false, true, "", "complete close"},
        CommandCase{"TappedClose", "mraid://close", kInline, true, true, "close", "complete close"},
        CommandCase{"CloseWhileRequestsBlocked", "mraid://close", kInline, true, false, "", "complete close"},
        CommandCase{"UnknownHost", "mraid://teleport?to=moon", kInline, true, true, "",
                    "complete teleport | error teleport: Specified command is not implemented."},
        CommandCase{"NamesMatchInTheirCase", "mraid://Close", kInline, true, true, "",
                    "complete Close | error Close: Specified command is not implemented."},
        CommandCase{"PlayVideoWithoutURI", "mraid://playVideo?uri=", kInterstitial, false, true, "",
                    "error playVideo: URI was not valid. | complete playVideo"},
        CommandCase{"UntappedBannerVideo", "mraid://playVideo?uri=http%3A%2F%2Fv.example%2Fa.mp4", kInline, false,
                    true, "", "complete playVideo"},
        CommandCase{"CustomCloseWithoutTapWhileBlocked", "mraid://usecustomclose?shouldUseCustomClose=true", kInline,
                    false, false, "custom close yes", "complete usecustomclose"},
        CommandCase{"OnlyTrueAndOneReadAsTrue", "mraid://usecustomclose?shouldUseCustomClose=TRUE", kInline, false,
                    true, "custom close no", "complete usecustomclose"},
        CommandCase{"OneReadsAsTrue", "mraid://usecustomclose?shouldUseCustomClose=1", kInline, false, true,
                    "custom close yes", "complete usecustomclose"},
        CommandCase{"ForcedLandscape", "mraid://setOrientationProperties?forceOrientation=landscape", kInline, false,
                    true, "orientation 24", "complete setOrientationProperties"},
        CommandCase{"ForcedPortrait", "mraid://setOrientationProperties?forceOrientation=portrait", kInline, false,
                    true, "orientation 2", "complete setOrientationProperties"},
        CommandCase{"FreeOrientation", "mraid://setOrientationProperties?forceOrientation=none", kInline, false, true,
                    "orientation 30", "complete setOrientationProperties"},
        CommandCase{"ExpandWithPage", "mraid://expand?url=https%3A%2F%2Fads.example%2Fpart2&shouldUseCustomClose=true",
                    kInline, true, true, "expand https://ads.example/part2 custom", "complete expand"},
        CommandCase{"ExpandInPlace", "mraid://expand", kInline, true, true, "expand (none) standard",
                    "complete expand"},
        CommandCase{"ResizeKeepsItsParameters", "mraid://resize?width=50&height=50&offsetX=0&offsetY=%20-1&bare",
                    kInline, true, true, "resize bare=bare height=50 offsetX=0 offsetY= -1 width=50", "complete resize"},
        CommandCase{"Open", "mraid://open?url=https%3A%2F%2Fshop.example%2Fitem", kInline, true, true,
                    "display https://shop.example/item", "complete open"},
        CommandCase{"OpenTrimsItsURL", "mraid://open?url=%20https%3A%2F%2Fshop.example%2Fitem%0A", kInline, true, true,
                    "display https://shop.example/item", "complete open"},
        CommandCase{"CalendarDoesNothing", "mraid://createCalendarEvent?description=x", kInline, true, true, "",
                    "complete createCalendarEvent"},
        CommandCase{"PictureDoesNothing", "mraid://storePicture?uri=http%3A%2F%2Fi.example%2Fa.png", kInline, true,
                    true, "", "complete storePicture"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(MRAIDBridgeTest, ACommandNameHoldingQuotesReachesTheCreativeAsText)
{
    LoadCreative();
    webView->EvaluateScript("var injected = false;");
    // Pasted unescaped between single quotes, this name would end the string after x, run
    // injected=true as a statement and open a new string for the rest. The flag staying false
    // shows that the name arrived as data.
    Navigate("mraid://x');injected=true;('");
    EXPECT_EQ(webView->EvaluateScript("String(injected)"), "false");
    EXPECT_EQ(Seen(), "complete x');injected=true;(' | error x');injected=true;(': Specified command is not implemented.");
}

TEST_F(MRAIDBridgeTest, OtherSchemesGoToTheDelegateOrTheLogAndNeverLoad)
{
    auto lines = std::make_shared<AllLines>();
    // The log provider is shared by the whole process, so the logger is taken off again before the
    // checks.
    MPLogProvider::sharedLogProvider().addLogger(lines);
    LoadCreative();
    Navigate("adnexa://close");
    Navigate("ios-log:hello%20there");
    Navigate("tel:5551234");
    // The mixed case shows that the scheme is matched without regard to case, while the delegate
    // receives the URL as it was written.
    Navigate("TelPrompt://5551234");
    MPLogProvider::sharedLogProvider().removeLogger(lines);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"adnexa adnexa://close", "display tel:5551234",
                                                         "display TelPrompt://5551234"}));
    EXPECT_TRUE(lines->Has("ADNEXA: Web console: ios-log:hello there"));
    // The creative itself was loaded as an HTML string and does not count here, so a single
    // request would mean that one of the four URLs got through.
    EXPECT_EQ(webView->GetRequests().size(), 0u);
}

TEST_F(MRAIDBridgeTest, ConsoleLinesOfTheCreativeReachTheLog)
{
    auto lines = std::make_shared<AllLines>();
    MPLogProvider::sharedLogProvider().addLogger(lines);
    LoadCreative();
    // The arguments are joined by a space, and the line travels as an ios-log: navigation. That is
    // why turns are needed before it can be in the log.
    webView->EvaluateScript("console.log('ready', 2);");
    RunTurns();
    MPLogProvider::sharedLogProvider().removeLogger(lines);
    EXPECT_TRUE(lines->Has("ADNEXA: Web console: ios-log:ready 2"));
}

// A creative may log a long text: its spaces, sent as "%20", are turned back
// in one pass (a replacement from the front each time cost minutes here).
TEST_F(MRAIDBridgeTest, AConsoleLineOfAMillionSpacesReachesTheLogAtOnce)
{
    auto lines = std::make_shared<AllLines>();
    MPLogProvider::sharedLogProvider().addLogger(lines);
    LoadCreative();
    // Joining 1000001 empty elements puts a separator between each pair, which makes exactly
    // 1000000 spaces. The letters at both ends show that nothing was cut off.
    webView->EvaluateScript("console.log('a' + new Array(1000001).join(' ') + 'b');");
    RunTurns();
    MPLogProvider::sharedLogProvider().removeLogger(lines);
    EXPECT_TRUE(lines->Has("ADNEXA: Web console: ios-log:a" + std::string(1000000, ' ') + "b"));
}

// One navigation put to the filter. `allowed` is the filter's answer to the web view and
// `displayed` tells whether the controller got the URL instead. Both can be false, as for a store
// link in an iframe before a touch, which is simply dropped.
struct NavigationCase
{
    const char* name;
    const char* url;
    int type;
    // Decides which main document is passed along with the request.
    bool topLevel;
    bool loading;
    bool interacted;
    bool allowed;
    bool displayed;
};

class MRAIDNavigationFilterTest : public MRAIDBridgeTest, public ::testing::WithParamInterface<NavigationCase>
{
};

TEST_P(MRAIDNavigationFilterTest, ClickThroughsLeaveThroughTheControllerAndOtherLoadsNeedSafety)
{
    const NavigationCase& navigation = GetParam();
    delegate->loading = navigation.loading;
    delegate->interacted = navigation.interacted;
    // A top-level navigation names the requested page itself as its main document. A load inside
    // an iframe keeps the ad's page there.
    const std::string mainDocument = navigation.topLevel ? navigation.url : "http://ads.example/";
    // The filter is asked directly, without a loaded page, so the outcome depends only on the
    // row's values.
    EXPECT_EQ(bridge->WebViewShouldStartLoad(*webView, navigation.url, navigation.type, mainDocument),
              navigation.allowed);
    EXPECT_EQ(!delegate->calls.empty(), navigation.displayed);
    if (navigation.displayed)
        EXPECT_EQ(delegate->calls, std::vector<std::string>{std::string("display ") + navigation.url});
}

constexpr int kLink = webview::kNavigationLinkClicked;
constexpr int kOther = webview::kNavigationOther;
constexpr int kForm = webview::kNavigationFormSubmitted;

// Once the ad has loaded, a top-level page goes to the controller even without a touch, and so
// does a link clicked in an iframe. Script loads and forms in an iframe stay in place, as does a
// page requested during the load. A store link in an iframe is let through only after a touch.
INSTANTIATE_TEST_SUITE_P(
    Navigations, MRAIDNavigationFilterTest,
    ::testing::Values(
        NavigationCase{"TopLevelPageAfterLoad", "https://shop.example/", kOther, true, false, false, false, true},
        NavigationCase{"IframeWithoutClickLoadsInPlace", "https://frame.example/", kOther, false, false, false, true,
                       false},
        NavigationCase{"ClickedLinkInIframe", "http://shop.example/", kLink, false, false, false, false, true},
        NavigationCase{"PageWhileLoadingLoadsInPlace", "https://ads.example/page", kOther, true, true, false, true,
                       false},
        NavigationCase{"StoreLinkInIframeBeforeTouch", "itms-apps://store.example/id1", kOther, false, false, false,
                       false, false},
        NavigationCase{"StoreLinkInIframeAfterTouch", "itms-apps://store.example/id1", kOther, false, false, true, true,
                       false},
        NavigationCase{"FormInIframe", "https://form.example/", kForm, false, false, false, true, false}),
    [](const ::testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

TEST_F(MRAIDBridgeTest, NoRequestLoadsWhileRequestsAreBlocked)
{
    // Blocking outranks the rest: both a web link and a tel: link are refused despite the tap, and
    // neither is handed to the controller.
    bridge->shouldHandleRequests = false;
    delegate->interacted = true;
    EXPECT_FALSE(bridge->WebViewShouldStartLoad(*webView, "https://shop.example/", kLink, "http://ads.example/"));
    EXPECT_FALSE(bridge->WebViewShouldStartLoad(*webView, "tel:555", kLink, "http://ads.example/"));
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(MRAIDBridgeTest, TheInitialStateReadsAsTheCreativeExpectsWithACarrier)
{
    // The profile belongs to the whole process, so it is kept here and put back before the checks.
    foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile withCarrier = saved;
    withCarrier.carrierName = "Carrier";
    foundation::SetDeviceProfile(withCarrier);
    // The carrier is in place before the supports property is built, since this test expects sms
    // and tel to read true with one.
    MPCoreInstanceProvider::sharedProvider().updateCarrierInfoForCTCarrier(MPCarrier{"Carrier", {}, {}, {}});
    auto lines = std::make_shared<AllLines>();
    MPLogProvider::sharedLogProvider().addLogger(lines);
    LoadCreative();
    webView->EvaluateScript("var changes = []; mraid.addEventListener('stateChange', function (s) { changes.push(s); });");

    // The properties travel as one change event, in the order given here; the logged JSON below
    // shows that order.
    bridge->fireChangeEventsForProperties({MRHostSDKVersionProperty::defaultProperty(),
                                           MRPlacementTypeProperty::propertyWithType(MRAdViewPlacementTypeInline),
                                           MRSupportsProperty::defaultProperty(),
                                           MRStateProperty::propertyWithState(MRAdViewStateDefault)});
    bridge->fireReadyEvent();
    MPLogProvider::sharedLogProvider().removeLogger(lines);
    foundation::SetDeviceProfile(saved);
    LibraryTestBundle::ClearUserDefaults();

    EXPECT_TRUE(lines->Has("ADNEXA: JSON: {hostSDKVersion: '4.6.0', placementType: 'inline', supports: {sms: true, "
                           "tel: true, calendar: false, storePicture: false, inlineVideo: true}, state: 'default'}"));
    // The listener heard exactly one change. Had the ready event announced the state again, this
    // would read "default,default".
    EXPECT_EQ(webView->EvaluateScript("changes.join()"), "default");
    EXPECT_EQ(webView->EvaluateScript("[mraid.getPlacementType(), mraid.supports('sms'), mraid.supports('calendar'), "
                                      "mraid.supports('inlineVideo')].join()"),
              "inline,true,false,true");
}

TEST(MRAIDPropertyTest, EachPropertyWritesItsPieceOfAChangeEvent)
{
    // A plain property gives "{}", while the specific ones give only a "name: value" piece that
    // still has to be put between the braces of a change event.
    EXPECT_EQ(MRProperty().jsonString(), "{}");
    // Values outside the known range read as 'unknown', as placement type 7 does. A feature left
    // out of the dictionary reads as false. The height 667.5 has an exact binary form, so its six
    // decimals come out without rounding.
    const std::vector<std::pair<std::shared_ptr<MRProperty>, std::string>> cases = {
        {MRPlacementTypeProperty::propertyWithType(1), "placementType: 'interstitial'"},
        {MRPlacementTypeProperty::propertyWithType(7), "placementType: 'unknown'"},
        {MRStateProperty::propertyWithState(0), "state: 'hidden'"},
        {MRStateProperty::propertyWithState(2), "state: 'expanded'"},
        {MRStateProperty::propertyWithState(3), "state: 'resized'"},
        {MRStateProperty::propertyWithState(4), "state: 'loading'"},
        {MRScreenSizeProperty::propertyWithSize({375, 667.5f}), "screenSize: {width: 375.000000, height: 667.500000}"},
        {MRViewableProperty::propertyWithViewable(true), "viewable: true"},
        {MRSupportsProperty::propertyWithSupportedFeaturesDictionary({{"tel", true}, {"calendar", true}}),
         "supports: {sms: false, tel: true, calendar: true, storePicture: false, inlineVideo: false}"},
    };
    for (const auto& [property, text] : cases)
        EXPECT_EQ(property->description(), text);
}

TEST_F(MRAIDBridgeTest, EventsReachTheScriptWithTheirArgumentsInOrder)
{
    LoadCreative();
    webView->EvaluateScript("mraid.addEventListener('sizeChange', function (w, h) { seen.push('size ' + w + 'x' + h); });"
                            "mraid.addEventListener('viewableChange', function (v) { seen.push('viewable ' + v); });");
    // The rectangles and sizes differ from each other on purpose, so a swapped width, height or
    // position would show. These four calls only store values in the script and add nothing to
    // `seen`.
    bridge->fireSetMaxSize({320, 460});
    bridge->fireSetScreenSize({320, 480});
    bridge->fireSetCurrentPositionWithPositionRect({1, 2, 300, 50});
    bridge->fireSetDefaultPositionWithPositionRect({3, 4, 320, 50});
    bridge->fireSizeChangeEvent({300, 50});
    bridge->fireChangeEventForProperty(*MRViewableProperty::propertyWithViewable(true));
    bridge->fireErrorEventForActionWithMessage("resize", "Could not resize.");
    // Read without turning the loop: native events run in the page at once, unlike commands, which
    // go out as navigations.
    EXPECT_EQ(Seen(), "size 300x50 | viewable true | error resize: Could not resize.");
    EXPECT_EQ(webView->EvaluateScript("JSON.stringify([mraid.getMaxSize(), mraid.getScreenSize(), "
                                      "mraid.getCurrentPosition(), mraid.getDefaultPosition(), "
                                      "mraid.getExpandProperties().width])"),
              R"([{"width":320,"height":460},{"width":320,"height":480},{"x":1,"y":2,"width":300,"height":50},)"
              R"({"x":3,"y":4,"width":320,"height":50},320])");
}

TEST_F(MRAIDBridgeTest, TheScriptSendsOneCommandAtATimeAndTheNextAfterItsCompletion)
{
    LoadCreative();
    delegate->interacted = true;
    // All three calls are made in one run of the script. The first is sent and the other two wait
    // in the script's queue until nativeCallComplete releases them one by one.
    webView->EvaluateScript("mraid.useCustomClose(true); mraid.open('https://shop.example/a'); mraid.close();");
    // Three commands in a row get three times the default ten turns.
    RunTurns(30);
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"custom close yes", "display https://shop.example/a", "close"}));
    EXPECT_EQ(Seen(), "complete usecustomclose | complete open | complete close");
}

TEST_F(MRAIDBridgeTest, TheScriptSendsResizeAndExpandAsTheNativeSideReadsThem)
{
    LoadCreative();
    delegate->interacted = true;
    // Moves the script from "loading" to "default", the state in which this creative asks to
    // resize and expand.
    bridge->fireChangeEventForProperty(*MRStateProperty::propertyWithState(MRAdViewStateDefault));
    webView->EvaluateScript("mraid.setResizeProperties({width: 200, height: 100, offsetX: 10, offsetY: -5, "
                            "allowOffscreen: false}); mraid.resize(); mraid.expand('https://ads.example/big');");
    RunTurns(30);
    // The creative gave no customClosePosition, so the script fills in top-right. Expand says
    // "standard" because no custom close was requested.
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{
                  "resize allowOffscreen=false customClosePosition=top-right height=100 offsetX=10 offsetY=-5 width=200",
                  "expand https://ads.example/big standard"}));
}

TEST_F(MRAIDBridgeTest, AControllerThatLetsGoOfTheBridgeWhileClosingIsSafe)
{
    LoadCreative();
    delegate->interacted = true;
    std::weak_ptr<webview::WebView> weakWebView = webView;
    // Runs in the middle of the close command and drops the fixture's references to both the
    // bridge and the web view, so the code that called the delegate has to finish without relying
    // on them.
    delegate->onClose = [&] {
        bridge.reset();
        webView.reset();
    };
    std::weak_ptr<MRBridge> weakBridge = bridge;
    // The locked pointer lives only until the end of this statement. A named one would keep the
    // web view alive and spoil the check at the end.
    weakWebView.lock()->EvaluateScript("mraid.close();");
    RunTurns();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"close"});
    // More turns give anything that held the two objects during the call time to let go.
    RunTurns();
    EXPECT_TRUE(weakBridge.expired());
    EXPECT_TRUE(weakWebView.expired());
}

TEST_F(MRAIDBridgeTest, ABridgeGoneBeforeItsScriptWasReadLoadsNothing)
{
    std::weak_ptr<webview::WebView> weakWebView = webView;
    bridge->loadHTMLStringBaseURL(std::string(kRecordingCreative), "http://ads.example/");
    // The load has been started but its result can no longer be delivered. The web view is kept so
    // that its HTML can be checked.
    bridge.reset();
    // Waits for the work on the shared queue to end before the loop is turned; otherwise the
    // checks could pass merely because the work was not done yet.
    MPCoreInstanceProvider::sharedProvider().sharedOperationQueue().WaitUntilAllOperationsAreFinished();
    RunTurns();
    EXPECT_EQ(delegate->finished, 0);
    EXPECT_TRUE(webView->GetHTML().empty());
}

TEST_F(MRAIDBridgeTest, ACancelledLoadIsNoFailureButAnotherOneIs)
{
    // The web view's callback is called by hand here, so no real load is needed. A cancelled load
    // is ignored, and other errors reach the delegate with their code unchanged.
    bridge->WebViewDidFailLoad(*webView, webview::kLoadCancelledError, "cancelled");
    EXPECT_TRUE(delegate->failures.empty());
    bridge->WebViewDidFailLoad(*webView, -1004, "Could not connect to the server.");
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].code, -1004);
}

TEST_F(MRAIDBridgeTest, TheBridgeLetsGoOfItsWebViewOnDestruction)
{
    // The web view holds a plain pointer to the bridge and can outlive it, so the bridge has to
    // clear that pointer when it is destroyed.
    EXPECT_EQ(webView->delegate, bridge.get());
    bridge.reset();
    EXPECT_EQ(webView->delegate, nullptr);
}

// Fits the commands above: createCalendarEvent and storePicture complete without doing anything,
// and the default supports property reports both as false.
TEST(MRAIDInstanceProviderTest, NoCalendarOrPictureManagerIsEverMade)
{
    EXPECT_EQ(MPInstanceProvider::sharedProvider().buildMRCalendarManagerWithDelegate({}), nullptr);
    EXPECT_EQ(MPInstanceProvider::sharedProvider().buildMRPictureManagerWithDelegate({}), nullptr);
}

TEST_F(MRAIDBridgeTest, AnInterstitialsVideoPlaysWithoutATapAndItsModalViewComesAndGoes)
{
    foundation::Window window{foundation::Rect{0, 0, 375, 667}};
    delegate->presenter = std::make_shared<foundation::ViewController>();
    delegate->presenter->view = std::make_shared<foundation::View>();
    // The presenter's view is put into a window first, so the player is presented from a view that
    // is on screen.
    window.AddSubview(delegate->presenter->view);
    LoadCreative();
    // `interacted` stays false, so it is the placement alone that lets the video play.
    delegate->placement = kInterstitial;
    webView->EvaluateScript("mraid.playVideo('http://v.example/a.mp4');");
    RunTurns();
    auto player = std::dynamic_pointer_cast<media::MoviePlayerViewController>(
        delegate->presenter->PresentedViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetContentURL(), "http://v.example/a.mp4");
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"will present"});
    // The command completes as soon as the player is up, not when the video ends, so later
    // commands need not wait for the playback.
    EXPECT_EQ(Seen(), "complete playVideo");

    // Ending the playback takes the player down. The delegate hears of it after some turns, and
    // the presenter then presents nothing.
    ASSERT_TRUE(player->FinishPlayback(media::kMovieFinishReasonPlaybackEnded));
    RunTurns();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will present", "did dismiss"}));
    EXPECT_EQ(delegate->presenter->PresentedViewController(), nullptr);
}

TEST_F(MRAIDBridgeTest, ACommandNameOfBrokenUTF8StillCompletesSoTheQueueMovesOn)
{
    LoadCreative();
    // The literal is split because b is a hex digit, and "\xffb" would read as one escape. The
    // filter is called directly and refuses the load, as an mraid: URL is a command and not a
    // page.
    EXPECT_FALSE(bridge->WebViewShouldStartLoad(*webView, "mraid://a\xff" "b", kOther, "mraid://a\xff" "b"));
    // The byte 0xFF can never occur in UTF-8, so it is replaced by U+FFFD, whose UTF-8 bytes are
    // EF BF BD. Without a completion the script would go on waiting and send nothing more.
    EXPECT_EQ(Seen(), "complete a\xef\xbf\xbd" "b | error a\xef\xbf\xbd" "b: Specified command is not implemented.");
}
