/*
 * Tests the views and helpers behind an ad click: the progress overlay, the closable view, the
 * store, telephone and share sheets, and the small view and dictionary functions they use. The
 * fixture steps the main loop by hand and sets up a key window, so delayed work happens only when
 * a test runs the loop. Most of what the tests change is shared by the whole process, such as
 * device profile, status bar, alerts and key window, so the fixture's destructor puts it back.
 * Many tests run a table of cases through one object, which also shows that each setting replaces
 * the one before.
 */
#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Touch.h"
#include "publisher/AdnexaSDK/Internal/MPActivityViewControllerHelper.h"
#include "publisher/AdnexaSDK/Internal/MPApplicationAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPDictionaryAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPProgressOverlayView.h"
#include "publisher/AdnexaSDK/Internal/MPStoreKitProvider.h"
#include "publisher/AdnexaSDK/Internal/MPTelephoneConfirmationController.h"
#include "publisher/AdnexaSDK/Internal/MPViewHelpers.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using foundation::RunLoop;
using testing::ElementsAre;

// A stepped main loop on the clock service's virtual time, a 320 x 480 key
// window, and a bundle holding a 30 x 30 close image.
class ClickThroughViews : public ::testing::Test
{
protected:
    // Takes the device profile before a test can change it; the destructor restores this copy.
    ClickThroughViews() : m_Saved(foundation::GetDeviceProfile())
    {
        RunLoop::Main().SetStepped(true);
        std::vector<uint8_t> png;
        // Four bytes per pixel, all 255: an opaque white square is enough, as the tests only ask
        // whether an image was found.
        const std::vector<uint8_t> pixels(30 * 30 * 4, 255);
        foundation::EncodePng(pixels.data(), 30, 30, png);
        m_Bundle.AddFile("MPCloseButtonX.png", std::string(png.begin(), png.end()));
        foundation::Application::Shared().SetKeyWindow(window);
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
    }
    ~ClickThroughViews() override
    {
        // Runs left-over work while the loop is still stepped, so that delayed callbacks do not
        // fire in a later test.
        while (RunLoop::Main().HasQueuedWork())
            RunLoop::Main().RunTurn();
        RunLoop::Main().SetStepped(false);
        foundation::Application::Shared().SetKeyWindow(nullptr);
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
        foundation::SetDeviceProfile(m_Saved);
        foundation::ResetAlerts();
    }
    // Relies on each turn of the stepped loop moving the clock forward; otherwise the loop would
    // not end. The 1e-9 absorbs rounding: steps that add up to a hair less than the target do not
    // cause an extra turn.
    static void RunFor(double seconds)
    {
        const double end = foundation::GetClockTime() + seconds - 1e-9;
        while (foundation::GetClockTime() < end)
            RunLoop::Main().RunTurn();
    }
    // Changes the version in a copy of the current profile, so the other device settings stay as
    // they are.
    static void SetSystemVersion(const char* version)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.systemVersion = version;
        foundation::SetDeviceProfile(profile);
    }
    static foundation::Point Centre(const foundation::View& view)
    {
        const foundation::Rect frame = view.GetFrame();
        return {frame.x + frame.width / 2, frame.y + frame.height / 2};
    }

    std::shared_ptr<foundation::Window> window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 320, 480});

private:
    LibraryTestBundle m_Bundle;
    foundation::DeviceProfile m_Saved;
};

// Notes the calls by name in one list, so a test can check their order as well as their number.
class OverlayDelegate : public adnexa::MPProgressOverlayViewDelegate
{
public:
    std::vector<std::string> calls;
    bool overlayCancelButtonPressed() override
    {
        calls.push_back("cancel");
        return true;
    }
    bool overlayDidAppear() override
    {
        calls.push_back("appeared");
        return true;
    }
};

TEST_F(ClickThroughViews, TheOverlaysCloseButtonComesFourSecondsAfterShowUnlessHiddenBefore)
{
    const auto delegate = std::make_shared<OverlayDelegate>();
    const auto overlay = adnexa::MPProgressOverlayView::initWithDelegate(delegate);
    EXPECT_EQ(overlay->GetFrame(), window->GetBounds());
    overlay->show();
    EXPECT_EQ(overlay->GetSuperview(), window.get());
    // The button is due at 4 seconds: it is still hidden at 3.9 and visible at 4.1.
    RunFor(3.9);
    EXPECT_THAT(delegate->calls, ElementsAre("appeared"));
    EXPECT_TRUE(overlay->closeButton()->hidden);
    RunFor(0.2);
    EXPECT_FALSE(overlay->closeButton()->hidden);
    // Fires the button's actions directly, without going through touch handling.
    overlay->closeButton()->SendActions(foundation::kControlEventTouchUpInside);
    EXPECT_THAT(delegate->calls, ElementsAre("appeared", "cancel"));

    overlay->hide();
    // Hiding is not checked until half a second has passed, which leaves time for the overlay to
    // be taken from the window.
    RunFor(0.5);
    EXPECT_EQ(overlay->GetSuperview(), nullptr);
    overlay->show();
    RunFor(1.0);
    // Hidden after one second, with the reveal still three seconds away. Running ten more goes
    // well past that moment, so a timer that was not cancelled would show the button.
    overlay->hide();
    RunFor(10.0);
    EXPECT_TRUE(overlay->closeButton()->hidden) << "the reveal was cancelled for good";
    EXPECT_EQ(overlay->GetSuperview(), nullptr);
}

TEST_F(ClickThroughViews, TheOverlaysCloseButtonFollowsTheStatusBar)
{
    const auto overlay = adnexa::MPProgressOverlayView::initWithFrame({0, 0, 320, 480});
    // Without a status bar the centre lies 21 points from the right edge (320 - 299) and 21 from
    // the top.
    EXPECT_FLOAT_EQ(overlay->closeButtonPortraitCenterX(), 299);
    EXPECT_FLOAT_EQ(overlay->closeButtonPortraitCenterY(), 21);
    // The overlay keeps its portrait frame, so a turned screen moves the button to another corner.
    // The side with the status bar gets 20 points more, 41 instead of 21. Orientation 3, for
    // example, has the bar on the right: x is 320 - 41 = 279 and y is 480 - 21 = 459.
    const struct
    {
        int orientation;
        bool statusBarHidden;
        float x, y;
    } cases[] = {
        {1, false, 299, 41}, {1, true, 299, 21}, {4, false, 41, 21}, {3, false, 279, 459}, {2, false, 21, 439},
    };
    for (const auto& c : cases)
    {
        foundation::SetStatusBarOrientation(c.orientation);
        foundation::SetStatusBarHidden(c.statusBarHidden);
        overlay->LayoutSubviews();
        EXPECT_FLOAT_EQ(Centre(*overlay->closeButton()).x, c.x) << c.orientation;
        EXPECT_FLOAT_EQ(Centre(*overlay->closeButton()).y, c.y) << c.orientation;
    }
    // The backdrop is clear at the centre and still clear at 0.1, then darkens with distance, and
    // stands at 0.9 far out, so it does not become fully opaque there.
    EXPECT_FLOAT_EQ(adnexa::MPProgressOverlayBackdropAlpha(0.0f), 0.0f);
    EXPECT_NEAR(adnexa::MPProgressOverlayBackdropAlpha(1.0f), 0.4885f, 1e-3f);
    EXPECT_FLOAT_EQ(adnexa::MPProgressOverlayBackdropAlpha(0.1f), 0.0f) << "clear near the centre";
    EXPECT_FLOAT_EQ(adnexa::MPProgressOverlayBackdropAlpha(100.0f), 0.9f);
}

class ClosableDelegate : public adnexa::MPClosableViewDelegate
{
public:
    int closes = 0;
    void closeButtonPressed(adnexa::MPClosableView&) override { ++closes; }
};

TEST_F(ClickThroughViews, TheClosableViewsCloseRegionSitsWhereItsLocationSays)
{
    // The region is 50 x 50 in a 320 x 480 view. The far edges start at 270 (320 - 50) and 430
    // (480 - 50), the middles at 135 and 215. The last case, 9, is no known location and falls
    // back to the place of location 0.
    const struct
    {
        int location;
        foundation::Rect region;
    } cases[] = {
        {0, {270, 0, 50, 50}},    {1, {0, 0, 50, 50}},      {2, {135, 0, 50, 50}},   {3, {270, 430, 50, 50}},
        {4, {0, 430, 50, 50}},    {5, {135, 430, 50, 50}},  {6, {135, 215, 50, 50}}, {9, {270, 0, 50, 50}},
    };
    const auto view = adnexa::MPClosableView::initWithFrameCloseButtonType({0, 0, 320, 480}, 2);
    for (const auto& c : cases)
    {
        view->setCloseButtonLocation(c.location);
        EXPECT_EQ(view->closeButton()->GetFrame(), c.region) << c.location;
    }
    // Type 2 shows the image from the fixture's bundle. Type 1 drops the image but leaves the
    // button in place, and type 0 hides the button, which also ends its use.
    EXPECT_NE(view->closeButton()->image, nullptr);
    view->setCloseButtonType(1);
    EXPECT_FALSE(view->closeButton()->hidden);
    EXPECT_EQ(view->closeButton()->image, nullptr) << "an invisible but working region";
    view->setCloseButtonType(0);
    EXPECT_TRUE(view->closeButton()->hidden);
    EXPECT_EQ(view->closeButton()->accessibilityLabel, "Close Interstitial Ad");
}

TEST_F(ClickThroughViews, TheClosableViewNotesATouchWithoutTakingItFromTheAd)
{
    const auto closable = adnexa::MPClosableView::initWithFrameCloseButtonType({0, 0, 320, 480}, 2);
    const auto delegate = std::make_shared<ClosableDelegate>();
    closable->delegate = delegate;
    window->AddSubview(closable);

    // Stands for the ad's content. It records each touch phase, so a phase swallowed by the
    // closable view would be missing from the list.
    class CountingView : public foundation::View
    {
    public:
        using View::View;
        std::vector<std::string> touches;
        void TouchesBegan(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&) override { touches.push_back("began"); }
        void TouchesMoved(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&) override { touches.push_back("moved"); }
        void TouchesEnded(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&) override { touches.push_back("ended"); }
        void TouchesCancelled(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&) override { touches.push_back("cancelled"); }
    };
    const auto ad = std::make_shared<CountingView>(foundation::Rect{0, 0, 320, 480});
    closable->AddSubview(ad);
    // Run after the ad is added, so that the layout takes account of the new subview.
    closable->LayoutSubviews();
    EXPECT_FALSE(closable->wasTapped());
    foundation::PointerFinger finger;
    // The finger presses the ad, not the closable view. The closable view must notice the tap all
    // the same, while the ad still receives the full sequence.
    finger.Press(ad.get(), {100, 100}, 1.0);
    finger.Move({120, 100}, 1.1);
    finger.Release({120, 100}, 1.2);
    EXPECT_TRUE(closable->wasTapped());
    EXPECT_THAT(ad->touches, ElementsAre("began", "moved", "ended"));
    closable->closeButton()->SendActions(foundation::kControlEventTouchUpInside);
    EXPECT_EQ(delegate->closes, 1);
    closable->RemoveFromSuperview();
}

TEST_F(ClickThroughViews, ViewHelpersReadColoursAndChangeOneFramePartAtATime)
{
    // Each pair of hex digits is divided by 255: CC is 204 / 255 = 0.8 and 4D is 77 / 255 = 0.302.
    // Alpha does not come from the string but from the second argument.
    const adnexa::MPColor amber = adnexa::mp_colorFromHexString("#FFCC4D", 1.0f);
    EXPECT_FLOAT_EQ(amber.red, 1.0f);
    EXPECT_FLOAT_EQ(amber.green, 0.8f);
    EXPECT_NEAR(amber.blue, 0.302f, 1e-3f);
    const adnexa::MPColor black = adnexa::mp_colorFromHexString("#000000", 0.5f);
    EXPECT_FLOAT_EQ(black.red + black.green + black.blue, 0.0f);
    EXPECT_FLOAT_EQ(black.alpha, 0.5f);

    foundation::View view(foundation::Rect{1, 2, 3, 4});
    // Each setter must leave the other parts of the frame alone, so the comparison covers the
    // whole frame and not just the part that was set.
    adnexa::setMp_x(view, 10);
    adnexa::setMp_height(view, 40);
    EXPECT_EQ(view.GetFrame(), (foundation::Rect{10, 2, 3, 40}));
    adnexa::setXandY(view, 5, 6);
    adnexa::setMp_width(view, 30);
    EXPECT_EQ(view.GetFrame(), (foundation::Rect{5, 6, 30, 40}));

    foundation::Button button(0, {0, 0, 30, 30});
    // Positive insets enlarge the touch area: 30 x 30 with 5 on each side reaches from -5 to 35.
    // So (-4, 34) is inside and (-6, 15) is outside, although the frame itself does not change.
    adnexa::setMp_TouchAreaInsets(button, {5, 5, 5, 5});
    EXPECT_TRUE(button.PointInside(-4, 34));
    EXPECT_FALSE(button.PointInside(-6, 15));
}

TEST_F(ClickThroughViews, ASnapshotHoldsTheViewsBackgroundsAtTheScreensScale)
{
    // The root is opaque red. The right half is covered by an opaque blue view with a view alpha
    // of 0.5, so the picture tests both drawing and blending.
    foundation::View root(foundation::Rect{0, 0, 4, 2});
    root.backgroundColor[0] = 1.0f;
    root.backgroundColor[3] = 1.0f;
    const auto half = std::make_shared<foundation::View>(foundation::Rect{2, 0, 2, 2});
    half->backgroundColor[2] = 1.0f;
    half->backgroundColor[3] = 1.0f;
    half->alpha = 0.5f;
    root.AddSubview(half);
    const foundation::RgbaImage picture = adnexa::mp_snapshot(root, false);
    // The scale is worked out from the picture, so the test holds on any screen scale. The
    // assertion also rules out an empty picture before pixels are read.
    const float scale = picture.width / 4.0f;
    ASSERT_GE(scale, 1.0f);
    EXPECT_EQ(picture.height, static_cast<int>(2 * scale));
    const uint8_t* left = &picture.rgba[0];
    // The last pixel of the first row, four bytes per pixel. Blue at half strength over red gives
    // 255 x 0.5, rounded to 128, for both colours, and the result stays opaque.
    const uint8_t* right = &picture.rgba[(static_cast<size_t>(picture.width) - 1) * 4];
    EXPECT_THAT(std::vector<int>(left, left + 4), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(std::vector<int>(right, right + 4), ElementsAre(128, 0, 128, 255));
}

TEST_F(ClickThroughViews, TheStoreSheetIsChosenBySystemVersionComparedAsNumbers)
{
    // "10.3" is the telling case: compared as text it would sort before "6.1" and "7.0" and so
    // count as an old system. The store sheet exists from 6 on, and from 7 on the controller no
    // longer rotates.
    const struct
    {
        const char* version;
        bool hasStoreKit;
        bool rotates;
    } cases[] = {
        {"5.1", false, true}, {"6.1", true, true}, {"7.0", true, false}, {"8.4", true, false}, {"10.3", true, false},
    };
    for (const auto& c : cases)
    {
        SetSystemVersion(c.version);
        EXPECT_EQ(adnexa::MPStoreKitProvider::deviceHasStoreKit(), c.hasStoreKit) << c.version;
        // The controller is used for every version, so buildController must return one even where
        // there is no store sheet.
        EXPECT_EQ(adnexa::MPStoreKitProvider::buildController()->ShouldAutorotate(), c.rotates) << c.version;
    }
}

TEST_F(ClickThroughViews, ATelephoneConfirmationNeedsATelephoneURLWithANumber)
{
    auto lines = std::make_shared<RecordedLines>();
    adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    std::vector<std::string> answers;
    // Writes into answers by reference, so answers is declared before the controllers that keep
    // the handler.
    const auto handler = [&](const std::string& url, bool confirmed) { answers.push_back(url + (confirmed ? " yes" : " no")); };
    // Two different refusals: a wrong scheme, and the right scheme without a number. Each returns
    // null, logs its own line and shows no alert.
    EXPECT_EQ(adnexa::MPTelephoneConfirmationController::initWithURL("https://call.example/555", handler), nullptr);
    EXPECT_EQ(adnexa::MPTelephoneConfirmationController::initWithURL("tel:", handler), nullptr);
    EXPECT_EQ(lines->CountContaining("doesn't follow the tel:// or telprompt:// schemes"), 1u);
    EXPECT_EQ(lines->CountContaining("Invalid telelphone URL: tel:."), 1u);
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);

    auto prompt = adnexa::MPTelephoneConfirmationController::initWithURL("TelPrompt://555", handler);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->number(), "555");
    prompt->show();
    ASSERT_TRUE(foundation::PressAlertButton("Cancel"));
    prompt->show();
    prompt.reset(); // dropped before the answer: its alert goes and it reports nothing
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);
    EXPECT_THAT(answers, ElementsAre("tel://555 no"));
    // The log provider is shared by the whole process, so the test takes its logger out again.
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
}

// Hands out a fixed controller to present from, the one part of the helper's work that its owner
// has to supply.
class SharePresenter : public adnexa::MPActivityViewControllerHelperDelegate
{
public:
    explicit SharePresenter(std::shared_ptr<foundation::ViewController> presenter) : m_Presenter(std::move(presenter)) {}
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingActivityViewController() override
    {
        return m_Presenter;
    }

private:
    std::shared_ptr<foundation::ViewController> m_Presenter;
};

TEST_F(ClickThroughViews, AShareURLNeedsBothKeysAndOnATabletThePopoverPointsAtThePresenter)
{
    const auto root = std::make_shared<foundation::ViewController>();
    root->view = std::make_shared<foundation::View>(window->GetBounds());
    window->AddSubview(root->view);
    const auto presenter = std::make_shared<SharePresenter>(root);
    adnexa::MPActivityViewControllerHelper helper(presenter);
    // The first address lacks tweet_id. The second has both keys but still fails, because the text
    // to share cannot be built without the origin from the settings.
    EXPECT_FALSE(helper.presentActivityViewControllerWithTweetShareURL("adnexashare://tweet?screen_name=abc"));
    EXPECT_FALSE(helper.presentActivityViewControllerWithTweetShareURL("adnexashare://tweet?screen_name=abc&tweet_id=1"))
        << "no share origin is set";

    // Brings the missing setting for the rest of this test only; it goes out of scope at the end.
    LibraryTestBundle withOrigin("AdnexaShareOrigin = posts.example\n");
    foundation::DeviceProfile pad = foundation::GetDeviceProfile();
    pad.idiom = foundation::DeviceIdiom::Pad;
    foundation::SetDeviceProfile(pad);
    ASSERT_TRUE(helper.presentActivityViewControllerWithTweetShareURL("adnexashare://tweet?screen_name=abc&tweet_id=123"));
    // Gives the main loop one turn before the presented controller is read.
    RunLoop::Main().RunTurn();
    const auto sheet = std::dynamic_pointer_cast<foundation::ShareSheet>(root->PresentedViewController());
    // The cast also gives null when nothing, or some other controller, is presented, so this one
    // check covers both.
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->popoverSourceView.lock(), root->view);
    EXPECT_EQ(sheet->GetItems()[0]->Item(), "Check out @abc's Tweet: https://posts.example/abc/status/123");
}

TEST_F(ClickThroughViews, OrientationMasksFollowTheInfoFileAndSafeSetsStoreOnlyWhatIsThere)
{
    // A mask has the bit 1 << orientation: portrait (1) is 0x02 and landscape left (4) is 0x10.
    // One shared bit is enough, so 0x10 | 0x08 is supported, while 0x08 | 0x04 names only
    // orientations that the list lacks.
    LibraryTestBundle info("UISupportedInterfaceOrientations = [UIInterfaceOrientationPortrait, "
                           "UIInterfaceOrientationLandscapeLeft]\n");
    EXPECT_TRUE(adnexa::mp_supportsOrientationMask(0x02));
    EXPECT_TRUE(adnexa::mp_supportsOrientationMask(0x10 | 0x08));
    EXPECT_FALSE(adnexa::mp_supportsOrientationMask(0x08 | 0x04));
    EXPECT_TRUE(adnexa::mp_doesOrientationMatchOrientationMask(4, 0x10));
    EXPECT_FALSE(adnexa::mp_doesOrientationMatchOrientationMask(3, 0x10));
    adnexa::mp_preIOS7setApplicationStatusBarHidden(true);
    EXPECT_TRUE(foundation::IsStatusBarHidden());

    foundation::Dictionary dictionary{{"kept", foundation::Value("old")}};
    // A missing value leaves the old entry as it is; it does not erase it. Only the variant with a
    // default stores something when the value is missing.
    adnexa::mp_safeSetObjectForKey(dictionary, "kept", std::nullopt);
    adnexa::mp_safeSetObjectForKey(dictionary, "added", foundation::Value("new"));
    adnexa::mp_safeSetObjectForKeyWithDefault(dictionary, "defaulted", std::nullopt, foundation::Value("fallback"));
    EXPECT_EQ(*dictionary.at("kept").As<std::string>(), "old");
    EXPECT_EQ(*dictionary.at("added").As<std::string>(), "new");
    EXPECT_EQ(*dictionary.at("defaulted").As<std::string>(), "fallback");
}
} // namespace
