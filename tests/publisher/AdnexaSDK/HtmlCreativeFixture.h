/*
 * Gives tests of HTML ads a common base that prepares the window, the status bar, the alerts and
 * the bundle, and turns the main run loop until something has happened. The recorders note each
 * delegate call as a short word in order of arrival, so a test can compare a whole sequence at
 * once. Window, status bar and alerts are process-wide, so they are set on the way in and reset on
 * the way out.
 */
#pragma once
// HTML creatives on the main run loop: a bundle naming the ad server and the
// creative-review address, a 375 x 667 key window whose root view controller
// presents what the ads present, ad configurations made from "X-" fields and
// a body, an owner of a web-view agent that records what it hears, and
// recorders of what a banner's and an interstitial's owner hear.

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebViewAgent.h"
#include "publisher/AdnexaSDK/MPAdView.h"
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The web view passed to each call is ignored, so calls for several web views land in one list in
// the order they came. The presenter is given from outside and shared; the fixture below hands in
// its root view controller.
class RecordingWebViewOwner : public adnexa::MPAdWebViewAgentDelegate
{
public:
    explicit RecordingWebViewOwner(std::shared_ptr<foundation::ViewController> presenter)
        : m_Presenter(std::move(presenter))
    {
    }

    std::vector<std::string> calls;
    // Runs after the call is recorded, with its name.
    std::function<void(const std::string&)> onCall;

    std::string adUnitId() override { return "unit"; }
    std::optional<foundation::Location> location() override { return std::nullopt; }
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override
    {
        return m_Presenter;
    }
    void adDidFinishLoadingAd(adnexa::MPAdWebView&) override { Record("finishLoad"); }
    void adDidFailToLoadAd(adnexa::MPAdWebView&) override { Record("failLoad"); }
    void adDidClose(adnexa::MPAdWebView&) override { Record("close"); }
    void adActionWillBegin(adnexa::MPAdWebView&) override { Record("willBegin"); }
    void adActionWillLeaveApplication(adnexa::MPAdWebView&) override { Record("willLeave"); }
    void adActionDidFinish(adnexa::MPAdWebView&) override { Record("didFinish"); }
    void adActionDidReceiveCustomDeeplinkTapEvent(adnexa::MPAdWebView&, const std::string& path) override
    {
        // The path becomes part of the entry, so comparing the list checks the argument too.
        Record("deeplink " + path);
    }

private:
    void Record(const std::string& call)
    {
        calls.push_back(call);
        // The hook runs inside the delegate call itself, so whatever it does happens before the
        // caller gets control back. Left empty, it is skipped.
        if (onCall)
            onCall(call);
    }
    std::shared_ptr<foundation::ViewController> m_Presenter;
};

// Gives no view controller to present from, so a test whose banner has to open a modal view needs
// another delegate.
class BannerEvents : public adnexa::MPAdViewDelegate
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override
    {
        return nullptr;
    }
    bool adViewDidLoadAd(adnexa::MPAdView&) override
    {
        calls.push_back("load");
        return true;
    }
    bool adViewDidFailToLoadAd(adnexa::MPAdView&) override
    {
        calls.push_back("fail");
        return true;
    }
    std::vector<std::string> calls;
};

class InterstitialEvents : public adnexa::MPInterstitialAdControllerDelegate
{
public:
    bool interstitialDidLoadAd(adnexa::MPInterstitialAdController&) override { return Record("load"); }
    bool interstitialDidFailToLoadAd(adnexa::MPInterstitialAdController&) override { return Record("fail"); }
    bool interstitialWillAppear(adnexa::MPInterstitialAdController&) override { return Record("willAppear"); }
    bool interstitialDidAppear(adnexa::MPInterstitialAdController&) override { return Record("didAppear"); }
    bool interstitialWillDisappear(adnexa::MPInterstitialAdController&) override
    {
        return Record("willDisappear");
    }
    bool interstitialDidDisappear(adnexa::MPInterstitialAdController&) override
    {
        // Recorded before the hook runs, so the hook already finds "didDisappear" at the end of
        // the list. The hook has to run in between, which is why this call does not simply return
        // the recorder's result.
        Record("didDisappear");
        if (onDidDisappear)
            onDidDisappear();
        return true;
    }
    bool interstitialDidReceiveTapEvent(adnexa::MPInterstitialAdController&) override { return Record("tap"); }
    std::vector<std::string> calls;
    std::function<void()> onDidDisappear;

private:
    // Returns true so that a handler can record its call and answer it in one statement.
    bool Record(const char* call)
    {
        calls.emplace_back(call);
        return true;
    }
};

// The loopback server must exist before the bundle names it.
struct LoopbackAdServer
{
    // Bases are constructed in the order they are listed. A fixture that derives from this struct
    // ahead of HtmlCreativeTest therefore has a running server whose address it can put into the
    // bundle's lines.
    LoopbackHttpServer server;

    // Copies the paths out, so the result does not change when further requests arrive.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : server.Requests())
            paths.push_back(request.Path());
        return paths;
    }
};

class HtmlCreativeTest : public ::testing::Test
{
protected:
    // The review address is appended directly to the given lines, so these have to end with a line
    // break or the two entries would run together. Passing other lines replaces the default ad
    // server host as well.
    explicit HtmlCreativeTest(const std::string& infoLines = "AdnexaAdServerHost = ads.test\n")
        : m_Bundle(infoLines + "AdnexaCreativeReviewAddress = review@adnexa.test\n")
    {
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 375, 667});
        window->AddSubview(root->view);
        foundation::Application::Shared().SetKeyWindow(window);
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
        foundation::ResetAlerts();
    }
    ~HtmlCreativeTest() override
    {
        // Waiting comes first; the turns after it let work still queued on the main loop run while
        // the window, the owner and the bundle exist. A timeout is reported but does not keep the
        // clean-up below from running.
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10)));
        Turns(5);
        foundation::ResetAlerts();
        foundation::Application::Shared().SetKeyWindow(nullptr);
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
    }

    static void Turns(int count)
    {
        for (int turn = 0; turn < count; ++turn)
            foundation::RunLoop::Main().RunTurn();
    }
    // The ten seconds are real time and not the run loop's clock, so a condition that never comes
    // true cannot hang the test. The condition is asked once more at the end, which counts a
    // success in the very last turn; it must therefore bear being called repeatedly.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }

    static std::shared_ptr<const adnexa::MPAdConfiguration>
    Configuration(std::vector<std::pair<std::string, std::string>> fields, const std::string& html)
    {
        net::HeaderFields headers;
        for (const auto& [name, value] : fields)
            headers.Set(name, value);
        // The body is taken as the plain bytes of the text, without a terminating zero. Each call
        // makes a new configuration, and it is const, so tests cannot change it afterwards.
        return std::make_shared<const adnexa::MPAdConfiguration>(
            headers, std::vector<uint8_t>(html.begin(), html.end()));
    }

    std::shared_ptr<foundation::Window> window =
        std::make_shared<foundation::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    // Built from the root controller, so it has to stay declared after it: members are initialised
    // in order of declaration.
    std::shared_ptr<RecordingWebViewOwner> owner = std::make_shared<RecordingWebViewOwner>(root);

protected:
    // As the last member it is made after the window and the controllers and is the first to go,
    // once the destructor's body has finished its turns.
    LibraryTestBundle m_Bundle;
};
