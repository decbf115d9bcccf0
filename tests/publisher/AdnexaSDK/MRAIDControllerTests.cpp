// The MRAID controller with its real bridge and web view, over a recording
// stand-in of the MRAID script: what the creative hears, when the owner is
// told to suspend and resume, and how the ad view moves.

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ShareSheet.h"
#include "platform/net/Connection.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MRCommands.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"
#include "publisher/AdnexaSDK/Internal/MRExpandModalViewController.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MRResizeGeometry.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using adnexa::MRController;
using foundation::Rect;
using foundation::RunLoop;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Records every call native code makes on window.mraidbridge, one line each;
// the position and size pushes of each property update are left out.
const char* const kRecordingScript = R"(
window.calls = [];
window.mraidbridge = {
  fireReadyEvent: function () { calls.push('ready'); },
  fireChangeEvent: function (properties) { calls.push('change ' + JSON.stringify(properties)); },
  fireErrorEvent: function (message, action) { calls.push('error ' + action + ': ' + message); },
  notifySizeChangeEvent: function (width, height) { calls.push('size ' + width + ' x ' + height); },
  setScreenSize: function () {},
  setMaxSize: function () {},
  setCurrentPosition: function () {},
  setDefaultPosition: function () {},
  setPlacementType: function () {},
  nativeCallComplete: function (command) { calls.push('complete ' + command); }
};
)";

// Every callback that reports an event appends one line to a single list, so a test can compare
// the whole sequence with ElementsAre and catch a repeated or misplaced call as well as an absent
// one. The fixture reuses one owner for the whole test, so tests that load in a loop clear the
// list themselves.
class RecordingOwner : public adnexa::MRControllerDelegate
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override { return presenter; }
    void appShouldSuspendForAd(foundation::View&) override { events.push_back("suspend"); }
    void appShouldResumeFromAd(foundation::View&) override { events.push_back("resume"); }
    bool adDidLoad(foundation::View&) override { return Note("loaded"); }
    bool adDidFailToLoad(foundation::View&) override { return Note("failed"); }
    bool adWillClose(foundation::View&) override
    {
        // The hook runs before the event is noted and may release the controller that is making
        // this call. Nothing after it touches the controller or the view, only the owner's own
        // list.
        if (onWillClose)
            onWillClose();
        return Note("will close");
    }
    bool adDidClose(foundation::View&) override { return Note("did close"); }
    bool adDidReceiveCustomDeeplinkTapEventPath(foundation::View&, const std::string& path) override
    {
        return Note("deeplink " + path);
    }
    // An absent question is recorded as an empty string, so the size of the list still counts how
    // often the gate was asked for. With gate type 0 and this false reply, the question also
    // appears as an alert that the test can fill in.
    bool parentalGateShouldAppear(const std::optional<std::string>& question) override
    {
        questions.push_back(question.value_or(""));
        return false;
    }

    // Null until set: the fixture points its own owner at the root controller, while the second
    // owner made for a banner in one test has no presenter.
    std::shared_ptr<foundation::ViewController> presenter;
    std::vector<std::string> events;
    std::vector<std::string> questions;
    // Empty by default. The one test that sets it uses it to drop the controller in the middle of
    // a close.
    std::function<void()> onWillClose;

private:
    bool Note(const std::string& event)
    {
        events.push_back(event);
        return true;
    }
};

// A null name leaves carrierName as a new MPCarrier has it. The fixture's destructor passes null
// to take back the name its constructor set.
adnexa::MPCarrier Carrier(const char* name)
{
    adnexa::MPCarrier carrier;
    if (name != nullptr)
        carrier.carrierName = name;
    return carrier;
}

// Builds a configuration with no response headers and the page's bytes as its body, as if the ad
// server had answered with the HTML alone.
std::shared_ptr<const adnexa::MPAdConfiguration> Creative(const std::string& html)
{
    return std::make_shared<adnexa::MPAdConfiguration>(net::HeaderFields(), std::vector<uint8_t>(html.begin(), html.end()));
}

// A 375 x 667 key window whose root view holds the banner's slot at (0, 100).
class MRAIDControllerTest : public ::testing::Test
{
protected:
    MRAIDControllerTest()
    {
        // From here on, deferred main-loop work runs when Settle turns the loop, so a test can
        // look at the state between a command and its completion. It is switched on before
        // anything else so that no later step queues work on a free-running loop.
        RunLoop::Main().SetStepped(true);
        // The recorder takes the path of the real script and has to be in the bundle before Load.
        // A test that wants another script, or none, changes this same file before it loads.
        m_Bundle.AddFile("MRAID.bundle/mraid.adnexajs", kRecordingScript);
        root->view = std::make_shared<foundation::View>(Rect{0, 0, 375, 667});
        window->SetRootViewController(root);
        window->AddSubview(root->view);
        // The slot sits at (0, 100) in the root view, so an ad at (0, 0) in the slot is at (0,
        // 100) on the screen. The resize tests' expected frames start from that point.
        root->view->AddSubview(slot);
        foundation::Application::Shared().SetKeyWindow(window);
        // The starting orientation is 1. Tests that turn the device set 3, which is what makes the
        // change visible to the controller.
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
        owner->presenter = root;
        // The provider's own carrier lookup, still under way, reads the same.
        foundation::DeviceProfile withCarrier = m_SavedProfile;
        withCarrier.carrierName = "Carrier";
        foundation::SetDeviceProfile(withCarrier);
        adnexa::MPCoreInstanceProvider::sharedProvider().updateCarrierInfoForCTCarrier(Carrier("Carrier"));
    }
    ~MRAIDControllerTest() override
    {
        // The controller goes first and its remaining deferred work is run while the window, the
        // root controller and the owner still exist, since members are destroyed only after this
        // body. Stepping ends after that, because Settle turns the loop by hand.
        controller.reset();
        Settle();
        RunLoop::Main().SetStepped(false);
        // The application, status bar, profile, carrier, gate settings and alerts are shared by
        // the whole process, so whatever a test changed here would otherwise reach the next one.
        foundation::Application::Shared().SetKeyWindow(nullptr);
        foundation::SetStatusBarOrientation(1);
        foundation::SetStatusBarHidden(false);
        foundation::SetDeviceProfile(m_SavedProfile);
        adnexa::MPCoreInstanceProvider::sharedProvider().updateCarrierInfoForCTCarrier(Carrier(nullptr));
        adnexa::MPRewardedVideo::setParentalGateEnabled(false);
        adnexa::MPRewardedVideo::setParentalGateType(0);
        foundation::ResetAlerts();
    }

    // Lets the script read, the page load, the transfers end and every
    // deferred completion run.
    static void Settle()
    {
        // One turn can start an operation or a transfer whose completion is only handled in a
        // later turn, so each pass waits for background work and then runs the loop once. The
        // count is fixed and there is no check for idleness: work that needs more than 50 turns
        // needs another Settle.
        for (int turn = 0; turn < 50; ++turn)
        {
            adnexa::MPCoreInstanceProvider::sharedProvider().sharedOperationQueue().WaitUntilAllOperationsAreFinished();
            // A timeout here records a fatal failure but returns only from Settle. The calling
            // test goes on, so its later expectations may fail as a consequence.
            ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10)));
            RunLoop::Main().RunTurn();
        }
    }

    // Makes a new controller, lets its page finish loading, and only then puts the ad in the slot,
    // as an app would after hearing that the ad loaded. With intoWindow false the view is left
    // without a window. The default page has an element with the id ad for tests that tap.
    void Load(unsigned placement, const std::string& html = "<html><body><p id='ad'>ad</p></body></html>",
              bool intoWindow = true)
    {
        // The new controller is built before the assignment lets go of the former one. Tests that
        // load in a loop therefore reset and settle first, or the old ad's late work could mix
        // with the new one's events.
        controller = adnexa::MPInstanceProvider::sharedProvider().buildMRControllerWithFramePlacementTypeDelegate(
            Rect{0, 0, 320, 50}, placement, owner);
        controller->loadAdWithConfiguration(Creative(html));
        Settle();
        if (intoWindow)
            slot->AddSubview(controller->mraidAdView());
        Settle();
    }

    // The creative's record since the last call.
    std::vector<std::string> Heard() { return Heard(*controller->mraidBridge()); }
    // Returns the recorded lines and empties the record within one script, so no call is lost or
    // reported twice. Tests call it once just to discard what loading produced. It takes any
    // bridge, so the second page of a two-part expand can be read too.
    static std::vector<std::string> Heard(adnexa::MRBridge& bridge)
    {
        const std::string text = bridge.webView()->EvaluateScript(
            "var heard = calls.join('\\n'); calls = []; heard");
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size())
        {
            // When no newline is left, find returns npos and min turns it into the text's length.
            // For "a\nb" the first pass takes "a" and sets start to 2; the second takes "b" and
            // sets start to 4, past the end. An empty text gives no lines.
            const size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // Calls the controller's handler directly, without going through the page. That is why a
    // banner nobody has tapped can be resized here, while the test that resizes from script has to
    // tap first.
    void Resize(const adnexa::MRCommandParameters& parameters)
    {
        controller->bridgeHandleNativeCommandResizeWithParameters(*controller->mraidBridge(), parameters);
        Settle();
    }

    // Initialised before the constructor's body replaces the carrier in the shared profile, so it
    // holds the profile the destructor must put back.
    foundation::DeviceProfile m_SavedProfile = foundation::GetDeviceProfile();
    // The application declares portrait and both landscape orientations but not upside-down
    // portrait. The orientation test relies on that gap when it asks for mask 4 and expects a
    // refusal.
    LibraryTestBundle m_Bundle{"UISupportedInterfaceOrientations = [UIInterfaceOrientationPortrait, "
                               "UIInterfaceOrientationLandscapeLeft, UIInterfaceOrientationLandscapeRight]\n"
                               "AdnexaShareOrigin = posts.example\n"};
    std::shared_ptr<foundation::Window> window = std::make_shared<foundation::Window>(Rect{0, 0, 375, 667});
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    std::shared_ptr<foundation::View> slot = std::make_shared<foundation::View>(Rect{0, 100, 375, 50});
    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    std::shared_ptr<MRController> controller;
};

TEST_F(MRAIDControllerTest, TheCreativeInAWindowGetsItsInitialStateThenTheReadyEvent)
{
    Load(adnexa::MRAdViewPlacementTypeInline, "<html><body></body></html>", false);
    EXPECT_THAT(owner->events, ElementsAre("loaded"));
    EXPECT_THAT(Heard(), IsEmpty()) << "no window, no initial state";

    // Entering a window is what sends the initial state, and it happens during this call: the
    // record is read next without a Settle. The size is the 320 x 50 frame given in Load, and
    // ready comes last, after the state it announces.
    slot->AddSubview(controller->mraidAdView());
    EXPECT_THAT(Heard(), ElementsAre("change {\"hostSDKVersion\":\"4.6.0\",\"placementType\":\"inline\",\"supports\":"
                                     "{\"sms\":true,\"tel\":true,\"calendar\":false,\"storePicture\":false,"
                                     "\"inlineVideo\":true},\"state\":\"default\"}",
                                     "size 320 x 50", "ready"));
    // Leaving and re-entering the window repeats the condition that fired ready the first time,
    // which shows that the event depends on more than the window.
    controller->mraidAdView()->RemoveFromSuperview();
    slot->AddSubview(controller->mraidAdView());
    EXPECT_THAT(Heard(), Not(Contains("ready"))) << "one ready event per creative";
}

TEST_F(MRAIDControllerTest, ACreativeWithoutTheMRAIDScriptFailsToLoad)
{
    // The placeholder keeps the MRAID.bundle directory from being empty once the script is
    // deleted, so the script file alone is what the load lacks. Both steps come before Load, since
    // the script has to be gone by the time the creative is loaded.
    m_Bundle.AddFile("MRAID.bundle/placeholder", "");
    std::filesystem::remove(foundation::GetMainBundlePath() + "/MRAID.bundle/mraid.adnexajs");
    Load(adnexa::MRAdViewPlacementTypeInline);
    EXPECT_THAT(owner->events, ElementsAre("failed"));
}

TEST_F(MRAIDControllerTest, ResizeRefusalsReachTheCreativeAndAValidResizeMovesTheAdOverTheScreen)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    Heard();
    // A width of 49 is refused although the height is ample, and 50 x 50 is accepted further down,
    // so each side is judged by itself and 50 is enough.
    Resize({{"width", "49"}, {"height", "200"}, {"offsetX", "0"}, {"offsetY", "0"}});
    EXPECT_THAT(Heard(), ElementsAre(std::string("error resize: ") + adnexa::kMRResizeInvalidFrame));
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateDefault);
    // The size is acceptable here and only the offsets are absent. They are not taken as zero: the
    // creative hears a different error from the one for a bad frame.
    Resize({{"width", "50"}, {"height", "50"}});
    EXPECT_THAT(Heard(), ElementsAre(std::string("error resize: ") + adnexa::kMRResizeMissingParameters));
    EXPECT_THAT(owner->events, ElementsAre("loaded")) << "refusals present nothing";

    // The offsets count from the ad's place on the screen: slot origin (0, 100) plus (10, 20)
    // gives (10, 120). The ad leaves the slot for the root view, so its frame is now in the root
    // view's coordinates.
    Resize({{"width", "50"}, {"height", "50"}, {"offsetX", "10"}, {"offsetY", "20"}});
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateResized);
    EXPECT_EQ(controller->mraidAdView()->GetSuperview(), root->view.get());
    EXPECT_EQ(controller->mraidAdView()->GetFrame(), (Rect{10, 120, 50, 50}));
    EXPECT_EQ(controller->resizeBackgroundView()->GetSuperview(), root->view.get());
    EXPECT_THAT(Heard(), Contains("change {\"state\":\"resized\"}"));

    // Were offsets added to the current frame, zero offsets would leave the ad at (10, 120). The
    // expected (0, 100) shows that the place in the slot is still the origin. This second resize
    // also adds no second suspend, because the ad is already over the app.
    Resize({{"width", "60"}, {"height", "60"}, {"offsetX", "0"}, {"offsetY", "0"}});
    EXPECT_EQ(controller->mraidAdView()->GetFrame(), (Rect{0, 100, 60, 60})) << "measured from the first resize";
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend"));
}

TEST_F(MRAIDControllerTest, RotationWhileResizedClosesBackToTheSlot)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    Resize({{"width", "100"}, {"height", "100"}, {"offsetX", "0"}, {"offsetY", "0"}});
    ASSERT_EQ(controller->currentState(), adnexa::MRAdViewStateResized);
    Heard();

    // The orientation is changed before the notification is posted, so the controller finds 3
    // where it had 1. The second post below carries no change and must add no event.
    foundation::SetStatusBarOrientation(3);
    foundation::NotificationCenter::Default().Post(foundation::kDeviceOrientationDidChangeNotification);
    Settle();
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateDefault);
    EXPECT_EQ(controller->mraidAdView()->GetSuperview(), slot.get());
    // Back in the slot, the frame is relative to the slot again and has its original 320 x 50
    // size, not the 100 x 100 of the resize.
    EXPECT_EQ(controller->mraidAdView()->GetFrame(), (Rect{0, 0, 320, 50}));
    EXPECT_EQ(controller->resizeBackgroundView()->GetSuperview(), nullptr);
    EXPECT_THAT(Heard(), Contains("change {\"state\":\"default\"}"));
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume"));

    foundation::NotificationCenter::Default().Post(foundation::kDeviceOrientationDidChangeNotification);
    Settle();
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume")) << "the same orientation again";
}

// The click-through that opens the share sheet is one modal view for the
// app: suspended once, resumed once the sheet is gone, and the next modal
// view suspends it again.
TEST_F(MRAIDControllerTest, ABannerThatSharesIsSuspendedOnceAndResumedOnceTheShareSheetIsGone)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    ASSERT_TRUE(controller->mraidBridge()->webView()->Tap("#ad"));
    controller->bridgeHandleDisplayForDestinationURL(*controller->mraidBridge(),
                                                     "adnexashare://tweet?screen_name=a&tweet_id=1");
    Settle();
    // The cast gives null if nothing, or something other than a share sheet, is presented. The
    // fatal check after it then stops the test before the sheet is used.
    const auto sheet = std::dynamic_pointer_cast<foundation::ShareSheet>(root->PresentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend"));

    sheet->Finish(foundation::kActivityTypePostToTwitter, true);
    Settle();
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume"));

    // Stands for a later, unrelated modal view. If the share were still counted as open, this pair
    // would count as nested and add no events, as happens inside the expanded ad of the next test.
    controller->nativeCommandWillPresentModalView();
    controller->nativeCommandDidDismissModalView();
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume", "suspend", "resume"))
        << "no modal view is left open after the share";
}

TEST_F(MRAIDControllerTest, EachExpandSuspendsOnceAndResumesOnce)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    for (int round = 0; round < 2; ++round)
    {
        // Without a URL the banner's own view moves into the modal controller. Passing false for
        // the custom close makes the SDK draw its close image on it.
        controller->bridgeHandleNativeCommandExpandWithURLUseCustomClose(*controller->mraidBridge(), std::nullopt,
                                                                         false);
        Settle();
        ASSERT_EQ(controller->currentState(), adnexa::MRAdViewStateExpanded);
        ASSERT_NE(controller->expandModalViewController(), nullptr);
        EXPECT_EQ(root->PresentedViewController(), controller->expandModalViewController());
        EXPECT_EQ(controller->mraidAdView()->GetSuperview(), controller->expandModalViewController()->view.get());
        EXPECT_EQ(controller->mraidAdView()->closeButtonType(), adnexa::MPClosableViewCloseButtonTypeTappableWithImage);
        EXPECT_TRUE(foundation::IsStatusBarHidden());
        // A modal view opened from an expanded ad is nested in a suspension that already holds.
        // The final list has one suspend and one resume for each round, so this pair adds nothing
        // to it.
        controller->nativeCommandWillPresentModalView();
        controller->nativeCommandDidDismissModalView();

        // Closing an expanded ad returns it to the default state in its slot. The owner hears
        // resume but no will close or did close, and the ad can be expanded again in the next
        // round.
        controller->mraidAdView()->closeButtonPressed();
        Settle();
        EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateDefault);
        EXPECT_EQ(root->PresentedViewController(), nullptr);
        EXPECT_EQ(controller->mraidAdView()->GetSuperview(), slot.get());
        EXPECT_FALSE(foundation::IsStatusBarHidden());
    }
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume", "suspend", "resume"));
}

TEST_F(MRAIDControllerTest, OrientationCommandsLockTheExpandedAdAndWaitForItsAnimation)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    MRController& ad = *controller;
    ad.bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*ad.mraidBridge(), 2);
    // 30 is 2 + 4 + 8 + 16, the mask before any command has taken effect. The request for 2 is
    // dropped, not kept for later, as it has to be sent again after the expand.
    EXPECT_EQ(ad.forceOrientationMask(), 30) << "an inline ad in its slot keeps every orientation";

    ad.bridgeHandleNativeCommandExpandWithURLUseCustomClose(*ad.mraidBridge(), std::nullopt, false);
    Settle();
    ASSERT_EQ(ad.currentState(), adnexa::MRAdViewStateExpanded);
    ad.bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*ad.mraidBridge(), 2);
    EXPECT_EQ(ad.forceOrientationMask(), 2);
    EXPECT_EQ(ad.expandModalViewController()->SupportedInterfaceOrientations(), 2);
    ad.bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*ad.mraidBridge(), 4);
    EXPECT_EQ(ad.forceOrientationMask(), 2) << "the application declares no upside-down orientation";

    // Holding the old modal controller keeps its memory from being reused, so the comparison below
    // cannot mistake a new controller at the same address for the old one.
    const std::shared_ptr<adnexa::MRExpandModalViewController> portraitModal = ad.expandModalViewController();
    // 24 is 8 + 16, the two landscape orientations. The device has not turned, so the running
    // modal controller cannot simply be given the new mask: it is dismissed and another one is
    // presented with the same ad view.
    ad.bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*ad.mraidBridge(), 24);
    Settle();
    EXPECT_EQ(ad.forceOrientationMask(), 24);
    ASSERT_NE(ad.expandModalViewController(), portraitModal) << "presented again to turn to landscape";
    EXPECT_EQ(root->PresentedViewController(), ad.expandModalViewController());
    EXPECT_EQ(ad.expandModalViewController()->SupportedInterfaceOrientations(), 24);
    EXPECT_EQ(ad.mraidAdView()->GetSuperview(), ad.expandModalViewController()->view.get());
    EXPECT_EQ(ad.currentState(), adnexa::MRAdViewStateExpanded);

    // With the status bar at 3, locking to 2 needs another presentation, which is still under way
    // because the loop has not been turned. The command for 30 arrives in that gap, so the mask
    // reads 2 now and 30 once Settle has finished the first.
    foundation::SetStatusBarOrientation(3);
    ad.bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*ad.mraidBridge(), 2);
    ad.bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*ad.mraidBridge(), 30);
    EXPECT_EQ(ad.forceOrientationMask(), 2) << "the second command waits for the first one's presentation";
    Settle();
    EXPECT_EQ(ad.forceOrientationMask(), 30);
    EXPECT_EQ(root->PresentedViewController(), ad.expandModalViewController());
}

// The shipped MRAID script and a creative of its own, through the command
// queue and the navigation filter.
TEST_F(MRAIDControllerTest, AShippedScriptsResizeIsRefusedThenTakenAfterATap)
{
    // Here the page itself issues the commands, so they must be registered for its mraid
    // navigations to find them. Tests that call the controller's handlers directly do without
    // this.
    adnexa::MRRegisterNativeCommands();
    // Overwrites the recording script at the same path, so this page has the real mraid object and
    // keeps its own heard array in place of the recorder's calls.
    m_Bundle.CopyFile("MRAID.bundle/mraid.adnexajs", std::string(ORVEX_CONTENT_DIR) + "/bundle/MRAID.bundle/mraid.adnexajs");
    Load(adnexa::MRAdViewPlacementTypeInline, R"(<html><body><div id="ad">ad</div><script>
var heard = [];
mraid.addEventListener('error', function (message, action) { heard.push(action + ': ' + message); });
mraid.addEventListener('stateChange', function (state) { heard.push('state ' + state); });
function resizeTo(width, height) {
  mraid.setResizeProperties({width: width, height: height, offsetX: 0, offsetY: 0});
  mraid.resize();
}
</script></body></html>)");
    webview::WebView& page = *controller->mraidBridge()->webView();
    // Empties heard of whatever loading reported, in the same script that reads the state, so the
    // final comparison covers the resizes alone.
    ASSERT_EQ(page.EvaluateScript("mraid.getState(); heard = []; mraid.getState()"), "default");

    page.EvaluateScript("resizeTo(50, 50)");
    Settle();
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateDefault) << "an untapped banner does not resize";
    ASSERT_TRUE(page.Tap("#ad"));
    ASSERT_TRUE(controller->mraidAdView()->wasTapped());
    // Both requests are made in one script run, before the first has been answered. The expected
    // text shows that they are handled in order and that refusing the first does not hold up the
    // second.
    page.EvaluateScript("resizeTo(49, 200); resizeTo(50, 50)");
    Settle();
    // The comparison is exact, so it also proves that the resize before the tap left no trace: it
    // produced neither an error nor a state change.
    EXPECT_EQ(page.EvaluateScript("heard.join('|')"),
              std::string("resize: ") + adnexa::kMRResizeInvalidFrame + "|state resized");
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateResized);
    EXPECT_EQ(controller->mraidAdView()->GetFrame(), (Rect{0, 100, 50, 50}));
}

TEST_F(MRAIDControllerTest, ATwoPartExpandShowsTheFetchedPageAndAFailedOneAVisibleClose)
{
    // The body holds the single byte E9, which is é in the charset the header names but is not
    // valid UTF-8 by itself. The page can only read correctly if the header's charset is used to
    // decode it.
    LoopbackHttpServer server(
        [](const LoopbackRequest&)
        {
            LoopbackReply reply;
            reply.headers = {{"Content-Type", "text/html; charset=iso-8859-1"}};
            reply.body = "<html><body><p id='part'>caf\xe9</p></body></html>";
            return reply;
        });
    Load(adnexa::MRAdViewPlacementTypeInline);
    Heard();
    // A URL makes this a two-part expand: a second bridge and ad view are created for the fetched
    // page while the first ad stays where it is. Passing true leaves the close button tappable but
    // without an image, since the page is expected to draw its own.
    controller->bridgeHandleNativeCommandExpandWithURLUseCustomClose(*controller->mraidBridge(),
                                                                     server.Url("/part2.html"), true);
    Settle();
    ASSERT_EQ(controller->currentState(), adnexa::MRAdViewStateExpanded);
    ASSERT_NE(controller->mraidBridgeTwoPart(), nullptr);
    EXPECT_EQ(controller->mraidAdView()->GetSuperview(), slot.get()) << "the default ad stays in its slot";
    EXPECT_EQ(controller->mraidAdViewTwoPart()->GetSuperview(), controller->expandModalViewController()->view.get());
    EXPECT_EQ(controller->mraidAdViewTwoPart()->closeButtonType(),
              adnexa::MPClosableViewCloseButtonTypeTappableWithoutImage);
    // This reference lives only as long as the second bridge, which the close below destroys, so
    // it must not be used after that.
    webview::WebView& part = *controller->mraidBridgeTwoPart()->webView();
    EXPECT_EQ(part.GetHTML(), "<html><body><p id='part'>caf\u00e9</p></body></html>") << "decoded as Latin-1";
    EXPECT_EQ(part.GetBaseURL(), server.Url("/part2.html"));
    EXPECT_THAT(Heard(*controller->mraidBridgeTwoPart()), Contains("ready"));

    controller->mraidAdViewTwoPart()->closeButtonPressed();
    Settle();
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateDefault);
    EXPECT_EQ(controller->mraidBridgeTwoPart(), nullptr);
    EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume"));

    // The fetch fails although the expand itself goes ahead. The close image appears in spite of
    // the true passed here, because there is no page to draw a close button, and the error goes to
    // the original creative, the one that asked.
    controller->bridgeHandleNativeCommandExpandWithURLUseCustomClose(
        *controller->mraidBridge(), LoopbackHttpServer::ClosedPortUrl("/part2.html"), true);
    Settle();
    ASSERT_NE(controller->mraidAdViewTwoPart(), nullptr);
    EXPECT_EQ(controller->mraidAdViewTwoPart()->closeButtonType(), adnexa::MPClosableViewCloseButtonTypeTappableWithImage);
    EXPECT_THAT(Heard(), Contains("error expand: Could not load URL."));
}

// An owner that shows the question itself (gate type 3) takes the ad off the
// screen while the player answers, then brings it back and lets it advance.
TEST_F(MRAIDControllerTest, AnOwnerHidesTheInterstitialForTheGateAndBringsItBackToTheDestination)
{
    adnexa::MPRewardedVideo::setParentalGateType(3);
    Load(adnexa::MRAdViewPlacementTypeInterstitial,
         "<html><body><RavixParentalGate>show</RavixParentalGate></body></html>");
    // The test plays the interstitial's presenter: it puts a controller on the screen and then
    // tells the ad which one it is, so that hiding and showing again act on that same controller.
    const auto shown = std::make_shared<foundation::ViewController>();
    shown->view = std::make_shared<foundation::View>(Rect{0, 0, 375, 667});
    root->PresentViewController(shown, false, nullptr);
    Settle();
    controller->handleMRAIDInterstitialDidPresentWithViewController(shown);

    controller->bridgeHandleDisplayForDestinationURL(*controller->mraidBridge(), "adnexadeeplink://level/7");
    ASSERT_EQ(owner->questions.size(), 1u);
    EXPECT_EQ(foundation::GetShownAlert(), nullptr) << "the game shows this question";
    controller->hideViewController();
    Settle();
    EXPECT_EQ(root->PresentedViewController(), nullptr);

    // The failed check moves nothing on its own; the false passed to reShowViewController brings
    // the ad back without following the click.
    EXPECT_FALSE(controller->checkParentalGateAnswer("1"));
    controller->reShowViewController(false);
    Settle();
    EXPECT_EQ(root->PresentedViewController(), shown);
    EXPECT_THAT(owner->events, Not(Contains("deeplink level/7"))) << "a wrong answer only brings it back";

    // The click is made anew after the wrong answer. No answer is checked this time: the true
    // passed to reShowViewController is the owner's word that it was right, and it is enough to
    // open the destination.
    controller->bridgeHandleDisplayForDestinationURL(*controller->mraidBridge(), "adnexadeeplink://level/7");
    controller->hideViewController();
    Settle();
    controller->reShowViewController(true);
    Settle();
    EXPECT_EQ(root->PresentedViewController(), shown);
    EXPECT_THAT(owner->events, Contains("deeplink level/7")) << "the owner's right answer advances";
}

TEST_F(MRAIDControllerTest, ABannerWithNothingToHideIsBackInServiceAfterTheGate)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    // A banner has no presented controller to dismiss, yet hiding still stops its bridge from
    // handling requests. Showing it again has to undo that, or the banner would stay deaf, so the
    // test ends with a resize that must succeed.
    controller->hideViewController();
    EXPECT_FALSE(controller->mraidBridge()->shouldHandleRequests);
    controller->reShowViewController(false);
    EXPECT_TRUE(controller->mraidBridge()->shouldHandleRequests);
    Resize({{"width", "50"}, {"height", "50"}, {"offsetX", "0"}, {"offsetY", "0"}});
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateResized);
}

TEST_F(MRAIDControllerTest, InterstitialsRefuseToExpandOrResize)
{
    Load(adnexa::MRAdViewPlacementTypeInterstitial);
    Heard();
    controller->bridgeHandleNativeCommandExpandWithURLUseCustomClose(*controller->mraidBridge(), std::nullopt, false);
    // The frame would be acceptable for a banner, so the placement alone causes the refusal. Each
    // command has its own message, and the state stays default after both.
    Resize({{"width", "100"}, {"height", "100"}, {"offsetX", "0"}, {"offsetY", "0"}});
    EXPECT_THAT(Heard(), ElementsAre("error expand: Cannot expand from interstitial ads.",
                                     "error resize: Cannot resize from interstitial ads."));
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateDefault);
}

TEST_F(MRAIDControllerTest, AnOwnerMayDropTheControllerWhileItCloses)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    // Drops the fixture's reference from inside adWillClose, while the controller is still in the
    // middle of closing.
    owner->onWillClose = [this] { controller.reset(); };
    const std::weak_ptr<MRController> watched = controller;
    // The shared pointers returned by lock last until the end of this statement, so the controller
    // outlives the call even though the hook has released the fixture's reference. Did close must
    // therefore still be reported. After Settle the weak pointer has expired, which shows that no
    // deferred work keeps the controller alive.
    watched.lock()->handleNativeCommandCloseWithBridge(*watched.lock()->mraidBridge());
    EXPECT_THAT(owner->events, ElementsAre("loaded", "will close", "did close"));
    Settle();
    EXPECT_TRUE(watched.expired());
}

TEST_F(MRAIDControllerTest, AMarkedCreativesClickWaitsForTheGateAndAnUnmarkedOneLoadedLaterChangesNothing)
{
    Load(adnexa::MRAdViewPlacementTypeInterstitial,
         "<html><body><RavixParentalGate>show</RavixParentalGate></body></html>");
    const auto bannerOwner = std::make_shared<RecordingOwner>();
    const auto banner = adnexa::MPInstanceProvider::sharedProvider().buildBannerMRControllerWithFrameDelegate(
        Rect{0, 0, 320, 50}, bannerOwner);
    banner->loadAdWithConfiguration(Creative("<html><body></body></html>"));
    Settle();
    // Loading the unmarked banner has left the shared gate setting off. The question expected
    // below must therefore come from what the interstitial remembers about its own page, not from
    // the setting at the time of the click.
    ASSERT_FALSE(adnexa::MPRewardedVideo::getParentalGateEnabled());

    controller->bridgeHandleDisplayForDestinationURL(*controller->mraidBridge(), "adnexadeeplink://level/7");
    Settle();
    ASSERT_EQ(owner->questions.size(), 1u);
    EXPECT_THAT(owner->events, ElementsAre("loaded")) << "nothing opens before the answer";
    const std::string& question = owner->questions.front();
    // The question starts with a number and has a second one after the plus sign. stoi stops at
    // the first character that is not a digit and skips leading spaces, so "3 + 4" gives 3 and 4,
    // and the answer typed in is 7.
    const int sum = std::stoi(question) + std::stoi(question.substr(question.find('+') + 1));
    ASSERT_TRUE(foundation::FillAlertField(0, std::to_string(sum)));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    Settle();
    EXPECT_THAT(owner->events, Contains("deeplink level/7"));
}
} // namespace

// A creative reaches "mraid://expand" however it likes (two quick calls of
// its script's expand both go out before the state changes): only a banner in
// its slot or resized may expand; from any other state the ad stays as it is.
TEST_F(MRAIDControllerTest, AnExpandFromTheExpandedOrHiddenStateIsRefusedAndLeavesTheAdAsItWas)
{
    // Each case brings a freshly loaded banner into a state from which expanding is refused. The
    // events listed are those of getting there, and the same list must still hold after the
    // refused expand.
    struct Case
    {
        const char* name;
        std::function<void(MRController&)> into;
        unsigned state;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"expanded",
         [](MRController& ad) { ad.bridgeHandleNativeCommandExpandWithURLUseCustomClose(*ad.mraidBridge(), std::nullopt, false); },
         adnexa::MRAdViewStateExpanded, {"loaded", "suspend"}},
        {"hidden", [](MRController& ad) { ad.close(); }, adnexa::MRAdViewStateHidden,
         {"loaded", "will close", "did close"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        owner->events.clear();
        Load(adnexa::MRAdViewPlacementTypeInline);
        test.into(*controller);
        Settle();
        ASSERT_EQ(controller->currentState(), test.state);
        // The presented controller and the view's parent are noted before the second expand, so
        // the test can tell that the very same objects are in place afterwards and not equivalent
        // new ones.
        const std::shared_ptr<foundation::ViewController> shown = root->PresentedViewController();
        foundation::View* const holder = controller->mraidAdView()->GetSuperview();
        Heard();

        controller->bridgeHandleNativeCommandExpandWithURLUseCustomClose(*controller->mraidBridge(), std::nullopt, false);
        Settle();
        EXPECT_THAT(Heard(), ElementsAre("error expand: An ad can only expand from the default or resized state."));
        EXPECT_EQ(controller->currentState(), test.state);
        EXPECT_EQ(root->PresentedViewController(), shown);
        EXPECT_EQ(controller->mraidAdView()->GetSuperview(), holder);
        EXPECT_EQ(owner->events, test.events);

        // From the expanded state this must still work as a normal close, with the ad returning to
        // its slot and a single resume. A refused expand that had overwritten the remembered slot
        // or frame would show up here.
        controller->close();
        Settle();
        if (test.state == adnexa::MRAdViewStateExpanded)
        {
            EXPECT_EQ(root->PresentedViewController(), nullptr);
            EXPECT_EQ(controller->mraidAdView()->GetSuperview(), slot.get()) << "back in its slot";
            EXPECT_EQ(controller->mraidAdView()->GetFrame(), (Rect{0, 0, 320, 50}));
            EXPECT_THAT(owner->events, ElementsAre("loaded", "suspend", "resume"));
        }
        // Released and settled inside the round, so that late work of this ad is finished before
        // the next round clears the events and loads another.
        controller.reset();
        Settle();
    }
}

TEST_F(MRAIDControllerTest, AHiddenAdRefusesToResizeAndStaysHidden)
{
    Load(adnexa::MRAdViewPlacementTypeInline);
    controller->close();
    Settle();
    ASSERT_EQ(controller->currentState(), adnexa::MRAdViewStateHidden);
    Heard();
    // The frame itself would be valid: from the slot it comes to (0, 200) with 100 x 100, well
    // inside the 375 x 667 screen. Only the hidden state can be the reason for the refusal.
    Resize({{"width", "100"}, {"height", "100"}, {"offsetX", "0"}, {"offsetY", "100"}});
    EXPECT_THAT(Heard(), ElementsAre("error resize: Cannot resize from a hidden state."));
    EXPECT_EQ(controller->currentState(), adnexa::MRAdViewStateHidden);
    EXPECT_EQ(controller->mraidAdView()->GetSuperview(), slot.get());
    EXPECT_EQ(controller->mraidAdView()->GetFrame(), (Rect{0, 0, 320, 50}));
}

// A closed banner's page goes on running: whatever its timers ask for once it
// is hidden, a tap it had earlier must not open anything over the game.
TEST_F(MRAIDControllerTest, AClosedBannersLaterClickThroughsAndVideosOpenNothing)
{
    adnexa::MRRegisterNativeCommands();
    // Three ways for a page to open something: a command carrying a destination, a plain
    // navigation to the destination, and a video. In the commands the address is percent-encoded
    // so that it stays a single query value.
    const struct
    {
        const char* name;
        const char* script;
    } cases[] = {
        {"open command", "location = 'mraid://open?url=adnexadeeplink%3A%2F%2Fafter'"},
        {"page navigation", "location = 'adnexadeeplink://after'"},
        {"video", "location = 'mraid://playVideo?uri=https%3A%2F%2Fads.test%2Fmovie.mp4'"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        owner->events.clear();
        Load(adnexa::MRAdViewPlacementTypeInline, "<html><body><p id='ad'>ad</p></body></html>");
        webview::WebView& page = *controller->mraidBridge()->webView();
        // The tap comes before the close on purpose. Without it, an ad that was never touched
        // could be turned down for that reason, and the test would say nothing about being hidden.
        ASSERT_TRUE(page.Tap("#ad"));
        controller->close();
        Settle();
        ASSERT_EQ(controller->currentState(), adnexa::MRAdViewStateHidden);

        page.EvaluateScript(test.script);
        Settle();
        // A click-through that got past the hidden state would add a deeplink line here, and a
        // video or another modal view would show as a presented controller in the next check.
        EXPECT_THAT(owner->events, ElementsAre("loaded", "will close", "did close"));
        EXPECT_EQ(root->PresentedViewController(), nullptr);
        controller.reset();
        Settle();
    }
}

// The page an expand names is shown, never downloaded: a server that answers
// without end fails the expand as an unreachable one does.
TEST_F(MRAIDControllerTest, ATwoPartPagePastTheBoundFailsTheExpandWhetherItsLengthIsAnnouncedOrNot)
{
    LoopbackHttpServer server(
        [](const LoopbackRequest& request)
        {
            LoopbackReply reply;
            reply.headers = {{"Content-Type", "text/html; charset=iso-8859-1"}};
            // One byte over the limit is the smallest body that must be refused. The length header
            // is sent for the first path only, so the limit has to hold both when the size is
            // known in advance and when only the arriving bytes reveal it.
            reply.generatedBytes = adnexa::kMPMaximumPageLength + 1;
            reply.sendContentLength = request.Path() == "/announced";
            return reply;
        });
    for (const char* path : {"/announced", "/unannounced"})
    {
        SCOPED_TRACE(path);
        Load(adnexa::MRAdViewPlacementTypeInline);
        Heard();
        controller->bridgeHandleNativeCommandExpandWithURLUseCustomClose(*controller->mraidBridge(), server.Url(path),
                                                                         true);
        // The body arrives over many turns.
        const std::string failure = "error expand: Could not load URL.";
        std::vector<std::string> heard;
        // Heard empties the record at each call, so the lines are gathered across rounds. The loop
        // ends as soon as the failure is heard; after 100 rounds it gives up and the expectation
        // below reports what did arrive.
        for (int round = 0; round < 100 && std::find(heard.begin(), heard.end(), failure) == heard.end(); ++round)
        {
            Settle();
            const std::vector<std::string> more = Heard();
            heard.insert(heard.end(), more.begin(), more.end());
        }
        EXPECT_THAT(heard, Contains(failure));
        ASSERT_NE(controller->mraidBridgeTwoPart(), nullptr);
        // No part of the oversized page is shown: the second view stays empty and gets the visible
        // close button despite the custom close that was asked for, just as when the server cannot
        // be reached.
        EXPECT_EQ(controller->mraidBridgeTwoPart()->webView()->GetHTML(), "");
        EXPECT_EQ(controller->mraidAdViewTwoPart()->closeButtonType(),
                  adnexa::MPClosableViewCloseButtonTypeTappableWithImage);
        controller->close();
        Settle();
        controller.reset();
    }
}
