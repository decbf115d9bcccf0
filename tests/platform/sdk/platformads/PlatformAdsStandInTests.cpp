// The ad-kit stand-ins driven as a replay drives them, through the control:
// what each verb does to the newest ad, when the delegate hears of it (a turn
// later, never at once), and what is refused.
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ViewTree.h"
#include "platform/sdk/platformads/AdBannerView.h"
#include "platform/sdk/platformads/InterstitialAd.h"
#include "platform/sdk/platformads/PlatformAdsControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using platformads::AdBannerView;
using platformads::AdError;
using platformads::InterstitialAd;

// Every delegate call as a line; the answer to an action is `allowAction`.
class RecordingDelegate : public platformads::AdBannerViewDelegate, public platformads::InterstitialAdDelegate
{
public:
    bool BannerViewActionShouldBegin(AdBannerView&, bool leave) override
    {
        calls.push_back(std::string("banner action begins") + (leave ? " leaving" : ""));
        return allowAction;
    }
    void BannerViewActionDidFinish(AdBannerView&) override { calls.push_back("banner action finished"); }
    void BannerViewDidLoadAd(AdBannerView&) override { calls.push_back("banner loaded"); }
    void BannerViewDidFailToReceiveAd(AdBannerView&, const AdError& error) override
    {
        calls.push_back("banner failed: " + error.localizedDescription);
    }
    void InterstitialAdDidLoad(InterstitialAd&) override { calls.push_back("interstitial loaded"); }
    void InterstitialAdDidUnload(InterstitialAd&) override { calls.push_back("interstitial unloaded"); }
    void InterstitialAdDidFail(InterstitialAd&, const AdError& error) override
    {
        calls.push_back("interstitial failed: " + error.localizedDescription);
    }
    bool InterstitialAdActionShouldBegin(InterstitialAd&, bool leave) override
    {
        calls.push_back(std::string("interstitial action begins") + (leave ? " leaving" : ""));
        return allowAction;
    }
    // The ad is asked for its state during the call, so the line tells whether the action ended
    // before or after the ad left the screen.
    void InterstitialAdActionDidFinish(InterstitialAd& ad) override
    {
        calls.push_back(std::string("interstitial action finished") +
                        (ad.IsPresented() ? " while shown" : ""));
    }

    std::vector<std::string> calls;
    // Returned by both ShouldBegin calls. A test changes it between verbs to refuse or allow the
    // next action.
    bool allowAction = true;
};

class PlatformAdsStandIn : public testing::Test
{
protected:
    void SetUp() override
    {
        foundation::RunLoop::Main().SetStepped(true);
        platformads::RegisterPlatformAdsControl();
    }
    void TearDown() override
    {
        // Runs while the control is still registered and the loop still stepped, so work a test
        // left queued does not run on into the next test.
        Drain();
        foundation::RegisterStandInControl("platformads", nullptr);
        foundation::RunLoop::Main().SetStepped(false);
    }
    static void Drain()
    {
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        // The limit of 20 turns ends the loop even if the work keeps queuing more work.
        for (int turn = 0; turn < 20 && loop.HasQueuedWork(); ++turn)
            loop.RunTurn();
    }
    // Drives one line; the delegate must not hear of it before the next turn.
    bool Drive(const std::string& verb, const std::string& arguments)
    {
        // Just the fixture's own delegate is counted, so calls to another recorder, such as
        // `older` below, escape this check. One turn runs whether or not the verb was taken, which
        // is why a test needing two verbs in the same turn calls DriveStandIn directly.
        const size_t before = delegate.calls.size();
        const bool taken = foundation::DriveStandIn("platformads", verb, arguments);
        EXPECT_EQ(delegate.calls.size(), before) << verb << " " << arguments << " answered at once";
        foundation::RunLoop::Main().RunTurn();
        return taken;
    }

    // Ads get a plain pointer to this. They are locals of the test bodies, so they are destroyed
    // before it, and it is still there when TearDown drains the loop.
    RecordingDelegate delegate;
};

TEST_F(PlatformAdsStandIn, EachAdTypeFitsItsOwnFixedSizeWhateverItIsOffered)
{
    const struct
    {
        int adType;
        // Types 7 and -1 are not known ad types and get the 320 by 50 size of type 0. The offered
        // size changes nothing, even when it is smaller than the ad, as 10 by 10 is.
        platformads::Size fits;
    } cases[] = {{0, {320, 50}}, {1, {300, 250}}, {7, {320, 50}}, {-1, {320, 50}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.adType);
        AdBannerView banner(c.adType);
        EXPECT_EQ(banner.SizeThatFits({1024, 768}), c.fits);
        EXPECT_EQ(banner.SizeThatFits({10, 10}), c.fits);
    }
}

TEST_F(PlatformAdsStandIn, TheBannerVerbsFollowTheBannersStateAndItsDelegatesAnswer)
{
    AdBannerView banner(platformads::kAdTypeBanner);
    banner.SetDelegate(&delegate);
    // The rows are one continuous run, each starting from the state the row before left, so they
    // cannot be reordered. A refused tap is still taken, because the delegate was asked, but it
    // starts no action and the "finish" after it is refused. "tap leave" does start one, which
    // blocks the next tap until "finish" ends it. Unknown words after a verb, as in "tap sideways"
    // or "load again", refuse the whole line.
    const struct
    {
        const char* line;
        bool allow;
        bool taken;
        std::vector<std::string> heard;
    } steps[] = {
        {"tap", true, false, {}},
        {"finish", true, false, {}},
        {"load", true, true, {"banner loaded"}},
        {"tap", false, true, {"banner action begins"}},
        {"finish", true, false, {}},
        {"tap leave", true, true, {"banner action begins leaving"}},
        {"tap", true, false, {}},
        {"finish", true, true, {"banner action finished"}},
        {"finish", true, false, {}},
        {"tap sideways", true, false, {}},
        {"fail no inventory", true, true, {"banner failed: no inventory"}},
        {"tap", true, false, {}},
        {"load again", true, false, {}},
        {"wave", true, false, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.line);
        delegate.calls.clear();
        delegate.allowAction = step.allow;
        EXPECT_EQ(Drive("banner", step.line), step.taken);
        EXPECT_EQ(delegate.calls, step.heard);
    }
    // The "fail" row took the loaded ad away, and the refused "load again" did not bring it back.
    EXPECT_FALSE(banner.IsBannerLoaded());
}

TEST_F(PlatformAdsStandIn, TheControlDrivesTheNewestLiveAdAndDropsWhatWasQueuedForOneThatWent)
{
    EXPECT_FALSE(Drive("banner", "load")) << "no banner yet";
    EXPECT_FALSE(Drive("interstitial", "load")) << "no interstitial yet";
    EXPECT_FALSE(Drive("billboard", "load"));

    RecordingDelegate older;
    AdBannerView first(platformads::kAdTypeBanner);
    first.SetDelegate(&older);
    {
        AdBannerView second(platformads::kAdTypeMediumRectangle);
        second.SetDelegate(&delegate);
        // Driven directly, since the fixture's Drive would run the turn and deliver the answer
        // while the second banner still lives.
        ASSERT_TRUE(foundation::DriveStandIn("platformads", "banner", "load"));
        // Gone before the kit's answer arrives.
    }
    Drain();
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(older.calls.empty()) << "the answer was the gone banner's";
    // With the second banner gone, the first is the newest one alive and the verbs reach it again.
    ASSERT_TRUE(Drive("banner", "load"));
    EXPECT_EQ(older.calls, std::vector<std::string>{"banner loaded"});
}

TEST_F(PlatformAdsStandIn, AnInterstitialIsShownOverAControllerOnceLoadedAndEndsWhenItsViewHasGone)
{
    foundation::Window window({0, 0, 320, 480});
    auto root = std::make_shared<foundation::ViewController>();
    root->view = std::make_shared<foundation::View>();
    window.SetRootViewController(root);
    window.AddSubview(root->view);

    // Held by pointer so that the last part of the test can destroy the ad while it is shown.
    auto ad = std::make_unique<InterstitialAd>();
    ad->SetDelegate(&delegate);
    EXPECT_FALSE(ad->PresentFromViewController(root)) << "not loaded";
    EXPECT_FALSE(Drive("interstitial", "tap")) << "not shown";
    ASSERT_TRUE(Drive("interstitial", "load"));
    EXPECT_FALSE(Drive("interstitial", "load")) << "loaded already";
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->PresentFromViewController(root));
    EXPECT_FALSE(ad->PresentFromViewController(root)) << "shown already";
    EXPECT_FALSE(Drive("interstitial", "unload")) << "a shown ad does not expire";
    // The controller is looked up after the queued work has run, when its view must sit in the
    // window and fill its bounds of 320 by 480.
    Drain();
    // This reference keeps the controller and its view alive past the close, so the view can be
    // checked for having left the window.
    const std::shared_ptr<foundation::ViewController> shown = ad->GetPresentedController();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->view->GetSuperview(), &window);
    EXPECT_EQ(shown->view->GetFrame(), window.GetBounds());

    // A refused action counts as taken but does not start, so the "tap leave" below may ask again.
    // Once that one is allowed, a further tap is refused.
    delegate.allowAction = false;
    EXPECT_TRUE(Drive("interstitial", "tap"));
    delegate.allowAction = true;
    EXPECT_TRUE(Drive("interstitial", "tap leave")) << "a refused action may be asked again";
    EXPECT_FALSE(Drive("interstitial", "tap")) << "its action is going";
    // Driven directly so that no turn runs before the second "close", which must be refused while
    // the first is still under way.
    ASSERT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "close"));
    EXPECT_FALSE(Drive("interstitial", "close")) << "closing already";
    Drain();
    EXPECT_EQ(shown->view->GetSuperview(), nullptr);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    // No "finish" was driven: the close itself ended the running action. The last line has no
    // "while shown", so the ad was already off the screen when the delegate heard it, and no
    // "unloaded" was reported for the used ad.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"interstitial loaded", "interstitial action begins",
                                                        "interstitial action begins leaving",
                                                        "interstitial action finished"}));
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";

    delegate.calls.clear();
    EXPECT_FALSE(Drive("interstitial", "unload")) << "nothing loaded to expire";
    // The same ad object can be loaded again after it was used up. "fail" is taken here with
    // nothing loaded, since the unload came first.
    ASSERT_TRUE(Drive("interstitial", "load"));
    ASSERT_TRUE(Drive("interstitial", "unload"));
    ASSERT_TRUE(Drive("interstitial", "fail offline"));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"interstitial loaded", "interstitial unloaded",
                                                        "interstitial failed: offline"}));

    // An ad that goes while shown takes its view with it.
    ASSERT_TRUE(Drive("interstitial", "load"));
    ASSERT_TRUE(ad->PresentFromViewController(root));
    Drain();
    delegate.calls.clear();
    // Destroying the ad replaces the close: the root controller loses its presented controller,
    // and the delegate, cleared just above, hears nothing of it.
    ad.reset();
    Drain();
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_TRUE(delegate.calls.empty());
}
} // namespace
