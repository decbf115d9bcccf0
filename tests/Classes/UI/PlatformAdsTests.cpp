// The shell's platform ads against the recording engine: where a banner sits
// for each layout code, hiding across a rotation, the player paused for an
// action that stays in the application and resumed at its end, the engine's
// reports, the banner's release, and an interstitial shown over the running
// application's root controller with its reloads.
#include "Classes/UI/OrvexADBanner.h"
#include "Classes/UI/OrvexInterstitialAd.h"
#include "ShellRunFixture.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Screen.h"
#include "platform/sdk/platformads/PlatformAdsControl.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using platformads::kAdTypeBanner;
using platformads::kAdTypeMediumRectangle;

// Fixture for the ads tests. It adds to ShellRun a control through which a test plays the ad kit's
// part, and a parent view for the banners. The kit answers on a later turn of the main run loop,
// so a test must drain the loop, or let frames pass, before it looks at the result.
class PlatformAds : public ShellRun
{
protected:
    void SetUp() override
    {
        ShellRun::SetUp();
        platformads::RegisterPlatformAdsControl();
        // All expected centres below follow from this size: the middle is 160 across and 240 down,
        // and the bottom edge is at 480.
        parent->SetFrame({0, 0, 320, 480});
    }
    void TearDown() override
    {
        // Work the test left queued runs now, while the control is still registered and before the
        // base class resets the shell and takes the loop out of stepped mode.
        Drain();
        foundation::RegisterStandInControl("platformads", nullptr);
        ShellRun::TearDown();
    }
    static void Drain()
    {
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        // The limit of 20 turns keeps work that queues itself again from hanging the test.
        for (int turn = 0; turn < 20 && loop.HasQueuedWork(); ++turn)
            loop.RunTurn();
    }
    // A control line and the kit's answer a turn later.
    static void Drive(const std::string& verb, const std::string& arguments)
    {
        // A failed ASSERT returns from this function only, so the calling test goes on to its next
        // line.
        ASSERT_TRUE(foundation::DriveStandIn("platformads", verb, arguments)) << verb << " " << arguments;
        Drain();
    }
    // The engine's pause switches and ad reports since `mark` calls were recorded.
    static std::vector<std::string> AdCallsSince(size_t mark)
    {
        std::vector<std::string> kept;
        const std::vector<std::string>& calls = recording_engine::GetCalls();
        // Calls are kept by how they begin, in recorded order and with their arguments. Engine
        // calls outside these groups, such as frames, are dropped, so tests can compare whole
        // lists.
        for (size_t i = mark; i < calls.size(); ++i)
            if (calls[i].rfind("SetPlayerPaused", 0) == 0 || calls[i].rfind("NotifyBanner", 0) == 0 ||
                calls[i].rfind("NotifyInterstitial", 0) == 0 ||
                calls[i].rfind("SetViewTouchProcessing", 0) == 0)
                kept.push_back(calls[i]);
        return kept;
    }

    std::shared_ptr<foundation::View> parent = std::make_shared<foundation::View>();
};

// For a rectangle the low two bits place it down the parent (0 top, 1 bottom, 2 centre, 3 the
// user's point) and the next two across it (0 left, 1 right, 2 centre, 3 the user's point). Code 9
// is binary 1001, so bottom and centred: with a height of 250 the centre is at 480 - 125 = 355.
// Code -1 has all bits set and so acts as 15. A banner stays centred across and uses the low bits
// alone.
TEST_F(PlatformAds, ALayoutCodePlacesTheBannerByItsTypesBits)
{
    const foundation::Point user{100, 200};
    const struct
    {
        const char* what;
        int adType;
        int layout;
        bool showing;
        // A banner that is not showing has its centre a full ad height below the parent: 480 + 50
        // = 530 for a banner, 480 + 250 = 730 for a rectangle.
        foundation::Point center;
    } cases[] = {
        {"rectangle, bottom centred", kAdTypeMediumRectangle, 9, true, {160, 355}},
        {"rectangle, top left", kAdTypeMediumRectangle, 0, true, {150, 125}},
        {"rectangle, bottom right", kAdTypeMediumRectangle, 5, true, {170, 355}},
        {"rectangle, centred both ways", kAdTypeMediumRectangle, 10, true, {160, 240}},
        {"rectangle, the user's point both ways", kAdTypeMediumRectangle, 15, true, user},
        {"rectangle, manual", kAdTypeMediumRectangle, -1, true, user},
        {"rectangle, centred across at the user's height", kAdTypeMediumRectangle, 11, true, {160, 200}},
        {"banner, bottom", kAdTypeBanner, 9, true, {160, 455}},
        {"banner, bit 0 only: bottom", kAdTypeBanner, 3, true, {160, 455}},
        {"banner, bit 0 only: top", kAdTypeBanner, 2, true, {160, 25}},
        {"banner, right bits ignored", kAdTypeBanner, 4, true, {160, 25}},
        {"banner, manual keeps to the centre across", kAdTypeBanner, -1, true, {160, 200}},
        {"banner not showing", kAdTypeBanner, 9, false, {160, 530}},
        {"rectangle not showing", kAdTypeMediumRectangle, 0, false, {150, 730}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OrvexADBanner banner(parent, c.layout, c.adType);
        // Every row gets the user's point, so the rows that expect another centre also prove that
        // their code ignores it.
        banner.positionForUserLayout(user);
        banner.showBanner(c.showing);
        EXPECT_EQ(banner.center(), c.center);
        EXPECT_EQ(banner.adVisible(), c.showing);
        EXPECT_FALSE(banner.view()->hidden) << "out of sight by its place, not hidden";
        // The bounds must have become the size the view itself asks for, no longer the parent's
        // size it starts with.
        const platformads::Size fits = banner.view()->SizeThatFits({});
        EXPECT_EQ(banner.view()->GetBounds().width, fits.width);
        EXPECT_EQ(banner.view()->GetBounds().height, fits.height);
    }
}

// The constructor already lays the view out once, while it still has the parent's size, so its
// offset below the parent is 480. The second layout works with the fitted height of 250, and
// showing then moves the centre up to 480 - 125 = 355.
TEST_F(PlatformAds, TheFirstLayoutPlacesAViewTheParentsSizeAndLaterOnesTheFittedSize)
{
    OrvexADBanner banner(parent, 9, kAdTypeMediumRectangle);
    EXPECT_EQ(banner.view()->GetSuperview(), parent.get());
    EXPECT_EQ(banner.view()->contentScaleFactor, foundation::GetMainScreen()->GetScale());
    EXPECT_EQ(banner.view()->autoresizingMask, 18) << "flexible width and top margin";
    EXPECT_EQ(banner.center(), (foundation::Point{160, 480 + 480})) << "below by the parent's height";
    banner.layoutBanner(9);
    EXPECT_EQ(banner.center(), (foundation::Point{160, 480 + 250}));
    banner.showBanner(true);
    EXPECT_EQ(banner.center(), (foundation::Point{160, 355}));
}

// The first notification hides the view whether or not it was showing. The second lays it out
// against the parent's new size and unhides it only if it was showing. In the 480 by 320 parent
// the centre is 320 - 25 = 295 when showing and 320 + 50 = 370 when not.
TEST_F(PlatformAds, ABannerHidesAcrossARotationAndComesBackOnlyWhenShowing)
{
    for (const bool showing : {true, false})
    {
        SCOPED_TRACE(showing);
        OrvexADBanner banner(parent, 9, kAdTypeBanner);
        banner.showBanner(showing);
        foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
        centre.Post("kOrvexInterfaceWillChangeOrientation", nullptr, foundation::Value());
        EXPECT_TRUE(banner.view()->hidden);
        // The parent turned to landscape meanwhile.
        parent->SetFrame({0, 0, 480, 320});
        centre.Post("kOrvexInterfaceDidChangeOrientation", nullptr, foundation::Value());
        EXPECT_EQ(banner.view()->hidden, !showing);
        EXPECT_EQ(banner.center(), showing ? (foundation::Point{240, 295}) : (foundation::Point{240, 370}));
    }
}

TEST_F(PlatformAds, AnActionInTheApplicationPausesThePlayerAndItsEndResumesItAndReports)
{
    // Held by a plain pointer because ReleaseBannerObject ends its life further down. The banner
    // must not be used after that call.
    auto* banner = new OrvexADBanner(parent, 9, kAdTypeBanner);
    // This reference keeps the view alive after the banner is gone, so its delegate, parent and
    // hidden flag can still be read.
    const std::shared_ptr<platformads::AdBannerView> view = banner->view();
    banner->showBanner(true);
    // Taken after the banner is made, which leaves its SetViewTouchProcessing call out of the
    // list.
    size_t mark = recording_engine::GetCalls().size();

    Drive("banner", "load");
    Drive("banner", "tap");
    EXPECT_TRUE(IsPlayerPaused());
    Drive("banner", "finish");
    Drive("banner", "tap leave");
    EXPECT_FALSE(IsPlayerPaused()) << "leaving the application pauses it the usual way";
    Drive("banner", "finish");
    // The load gives the first entry, the tap the pause, and its finish the resume and the click.
    // The tap that leaves adds nothing, yet its finish sends the same resume and click again.
    EXPECT_EQ(AdCallsSince(mark), (std::vector<std::string>{"NotifyBannerWasLoaded", "SetPlayerPaused 1",
                                                            "SetPlayerPaused 0", "NotifyBannerWasClicked",
                                                            "SetPlayerPaused 0", "NotifyBannerWasClicked"}));

    mark = recording_engine::GetCalls().size();
    testing::internal::CaptureStdout();
    // The words after the verb's first word are the error text, which comes back in the printed
    // line.
    Drive("banner", "fail no ad to show");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADBannerView error: no ad to show\n");
    EXPECT_EQ(AdCallsSince(mark), std::vector<std::string>{"NotifyBannerFailedToLoad"});
    EXPECT_FALSE(banner->adVisible());
    EXPECT_EQ(banner->center(), (foundation::Point{160, 530})) << "out of sight again";

    mark = recording_engine::GetCalls().size();
    // Release clears the delegate at once but takes the view out of its parent only on a later
    // turn, hence the checks on both sides of Drain.
    ReleaseBannerObject(banner);
    EXPECT_EQ(AdCallsSince(mark), std::vector<std::string>{"SetViewTouchProcessing -1"});
    EXPECT_EQ(view->GetDelegate(), nullptr);
    EXPECT_EQ(view->GetSuperview(), parent.get()) << "the view leaves on a later turn";
    Drain();
    EXPECT_EQ(view->GetSuperview(), nullptr);
    EXPECT_FALSE(foundation::DriveStandIn("platformads", "banner", "tap"))
        << "the failed banner is not loaded";
    foundation::NotificationCenter::Default().Post("kOrvexInterfaceWillChangeOrientation", nullptr,
                                                   foundation::Value());
    EXPECT_FALSE(view->hidden) << "a released banner no longer listens";
}

TEST_F(PlatformAds, ABannersTouchesCountInTheContentViewFromItsCreation)
{
    // Creation sends 1 and release sends -1, so a banner made and released leaves the sum
    // unchanged.
    const size_t mark = recording_engine::GetCalls().size();
    OrvexADBanner banner(parent, 9, kAdTypeBanner);
    EXPECT_EQ(AdCallsSince(mark), std::vector<std::string>{"SetViewTouchProcessing 1"});
}

// One run per reload setting. The actions are spaced some frames apart because the kit's answers
// arrive on later turns: fail at 3, load at 5, show at 7, tap at 10, close at 12, then a fresh ad
// loaded at 20 and expired at 23.
TEST_F(PlatformAds, AnInterstitialPausesThePlayerWhileItCoversTheRootViewAndIsMadeAgainAsItsReloadSays)
{
    const struct
    {
        bool autoReload;
        // Whether a fresh ad follows a shown one that finished, and one that expired.
        bool freshAfterShown;
        bool freshAfterExpired;
    } cases[] = {{true, true, true}, {false, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.autoReload);
        // The fixture is taken down and set up by hand so that each row starts with a fresh
        // recorder and shell. The test framework still makes its own calls around the whole test.
        TearDown();
        SetUp();
        BilmAppController controller;
        std::unique_ptr<OrvexInterstitialAd> ad;
        uint64_t first = 0;
        size_t mark = 0;
        bool pausedWhileShown = false;
        std::vector<std::string> shown;
        std::string failedOutput;
        uint64_t afterFailure = 0;
        // Run returns only after the application has ended, so the actions may hold these locals
        // by reference. An ASSERT inside an action leaves that action only.
        Run(controller, 40,
            {{3,
              [&]
              {
                  // Made inside the run because the ad needs the root controller of the running
                  // application.
                  ad =
                      std::make_unique<OrvexInterstitialAd>(controller.GetRootViewController(), c.autoReload);
                  // Serials tell one ad from the next, where a new object could reuse a freed
                  // address.
                  first = ad->interstitial()->GetSerial();
                  // The capture stays open until frame 5, since the failure is printed on a later
                  // turn.
                  testing::internal::CaptureStdout();
                  ASSERT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "fail offline"));
              }},
             {5,
              [&]
              {
                  failedOutput = testing::internal::GetCapturedStdout();
                  ASSERT_NE(ad->interstitial(), nullptr) << "a failed load is made again at once";
                  afterFailure = ad->interstitial()->GetSerial();
                  mark = recording_engine::GetCalls().size();
                  ASSERT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "load"));
              }},
             {7, [&] { ad->show(); }},
             {10,
              [&]
              {
                  pausedWhileShown = IsPlayerPaused();
                  ASSERT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "tap"));
              }},
             {12, [&] { ASSERT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "close")); }},
             {20,
              [&]
              {
                  shown = AdCallsSince(mark);
                  EXPECT_EQ(ad->interstitial() != nullptr, c.freshAfterShown);
                  // Without automatic reload nothing is left after the close, so the ad is asked
                  // for here. Both rows then have one to load and to expire.
                  if (ad->interstitial() == nullptr)
                      ad->reloadAD();
                  ASSERT_NE(ad->interstitial(), nullptr) << "asked for, an ad is made whatever the setting";
                  EXPECT_NE(ad->interstitial()->GetSerial(), afterFailure) << "a fresh ad";
                  EXPECT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "load"));
              }},
             {23, [&] { EXPECT_TRUE(foundation::DriveStandIn("platformads", "interstitial", "unload")); }},
             {26, [&] { EXPECT_EQ(ad->interstitial() != nullptr, c.freshAfterExpired); }}});
        EXPECT_EQ(failedOutput, "ADInterstitialAd error: offline\n");
        EXPECT_NE(afterFailure, first) << "a failed load is made again at once";
        EXPECT_TRUE(pausedWhileShown);
        // The tap at frame 10 adds no entry of its own.
        EXPECT_EQ(shown, (std::vector<std::string>{"NotifyInterstitialWasLoaded", "SetPlayerPaused 1",
                                                   "NotifyInterstitialWasViewed", "SetPlayerPaused 0"}));
        EXPECT_EQ(controller.GetRootViewController()->PresentedViewController(), nullptr);
        // Ownership passes from the smart pointer to the release function, so the ad is not freed
        // twice.
        ReleaseInterstitialObject(ad.release());
        // A null ad must be accepted.
        ReleaseInterstitialObject(nullptr);
    }
}
} // namespace
