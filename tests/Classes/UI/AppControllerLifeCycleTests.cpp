/*
 * Runs an app controller inside a scripted shell and checks the engine calls it leaves behind.
 * Most tests set knobs on the recording engine, build a controller, and hand Run a length plus
 * numbered steps that inject focus changes, orientation requests, URLs or rate changes. What can
 * only be seen mid-run is copied into locals by those steps, and the recorded calls are compared
 * once Run returns. Knobs, recorded calls and the foundation singletons are shared by the whole
 * process, so order matters: fixture first, then knobs, then the controller.
 */
#include "ShellRunFixture.h"

#include "Classes/UI/AppControllerClasses.h"
#include "Classes/UI/OrvexViewControllers.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/ViewTree.h"

namespace
{
using recording_engine::GetKnobs;

// Gives -1 when there is no display manager, which keeps that case apart from a display that has
// presented 0 frames.
int PresentedFrames()
{
    DisplayManager* manager = DisplayManager::Instance();
    return manager != nullptr ? manager->MainDisplay()->GetPresentedFrameCount() : -1;
}

// Only the first case goes through a full pause: the player is still running and the background
// mode is 0. A game that paused itself stays paused after activation, with no PlayerFrame, and
// mode 2 neither pauses nor takes a snapshot.
TEST_F(ShellRun, ResignAndActivationPauseAndResumeByTheGamesStateAndBackgroundMode)
{
    const struct
    {
        const char* name;
        bool gamePausedFirst;
        int backgroundMode;
        std::vector<std::string> expected;
        bool snapshot;
    } cases[] = {
        {"running",
         false,
         0,
         {"SetPlayerFocus 0", "NotifyWillPause", "PlayerFrame", "SetPlayerPaused 1", "SetPlayerPaused 0",
          "NotifyWillResume", "SetPlayerFocus 1", "PlayerFrame", "PlayerFrame", "PlayerFrame", "PlayerFrame",
          "CleanupApplication"},
         true},
        {"paused by the game",
         true,
         0,
         {"SetPlayerFocus 0", "SetPlayerFocus 1", "CleanupApplication"},
         false},
        {"background mode 2",
         false,
         2,
         {"SetPlayerFocus 0", "SetPlayerFocus 1", "PlayerFrame", "PlayerFrame", "PlayerFrame", "PlayerFrame",
          "CleanupApplication"},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt for each case so that calls recorded by one case cannot appear in
        // the next. The knob is set after that and before the controller exists, so the whole run
        // sees it.
        TearDown();
        SetUp();
        GetKnobs().backgroundBehaviourMode = c.backgroundMode;
        BilmAppController controller;
        int presentedWhileInactive = -1;
        bool snapshotSeen = false;
        bool snapshotGoneBeforeResume = true;
        // The order of snapshot removal and unpausing can only be seen at the moment of the call,
        // so the observer looks for the view while "SetPlayerPaused 0" is being recorded. In cases
        // without that call the flag simply stays true.
        recording_engine::SetObserver(
            [&](const std::string& call)
            {
                if (call == "SetPlayerPaused 0" && controller.GetSnapshotView())
                    snapshotGoneBeforeResume = false;
            });
        Run(controller, 12,
            {{1,
              [&]
              {
                  if (c.gamePausedFirst)
                      SetPlayerPaused(true);
              }},
             {2, [] { foundation::Application::Shared().InjectFocus(false); }},
             {3, [&] { presentedWhileInactive = PresentedFrames(); }},
             {5,
              [&]
              {
                  snapshotSeen =
                      controller.GetSnapshotView() != nullptr &&
                      controller.GetSnapshotView()->GetSuperview() == controller.GetRootView().get();
              }},
             {8, [&]
              {
                  EXPECT_EQ(PresentedFrames(), presentedWhileInactive);
                  foundation::Application::Shared().InjectFocus(true);
              }}});
        // The list is cut at the loss of focus, which leaves out start-up and the pause made in
        // step 1. Focus returns at step 8 of 12, hence the four PlayerFrame calls after
        // "SetPlayerFocus 1" in the two cases that go on running.
        EXPECT_EQ(LifeCycleCalls(CallsFrom("SetPlayerFocus 0")), c.expected);
        EXPECT_EQ(snapshotSeen, c.snapshot);
        EXPECT_TRUE(snapshotGoneBeforeResume);
        EXPECT_FALSE(controller.GetSnapshotView());
    }
}

class QuickActivations : public BilmAppController
{
public:
    // Focus is lost and regained inside the hook that runs before the engine starts, so an extra
    // activation arrives while the start is still under way.
    void PreStartOrvex() override
    {
        foundation::Application::Shared().InjectFocus(false);
        foundation::Application::Shared().InjectFocus(true);
    }
};

TEST_F(ShellRun, TwoActivationsBeforeTheStartStartTheEngineOnce)
{
    QuickActivations controller;
    Run(controller, 2);
    // The brace is part of the prefix, so a call whose name merely begins the same way is not
    // counted.
    EXPECT_EQ(recording_engine::CallsStartingWith("InitApplicationGraphics {").size(), 1u);
    EXPECT_EQ(recording_engine::CallsStartingWith("LoadApplicationFirstScene").size(), 1u);
}

// The intervals match 60 divided by the rate in whole numbers: 60/30 is 2, 60/45 is 1 and 60/20 is
// 3. A rate of 0 gives 2 at the start, the same as 30, but 1 when it arrives later through the
// callback. A rate of 240 would divide to 0 and is held at 1.
TEST_F(ShellRun, FrameIntervalFollowsTheTargetRateAtStartAndLater)
{
    const struct
    {
        int rate;
        int interval;
    } cases[] = {{0, 2}, {30, 2}, {45, 1}, {20, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        TearDown();
        SetUp();
        GetKnobs().targetFrameRate = c.rate;
        BilmAppController controller;
        int atStart = 0, afterZero = 0, afterHigh = 0;
        Run(controller, 1,
            {{1, [&]
              {
                  atStart = controller.GetDisplayLink()->GetFrameInterval();
                  recording_engine::GetShellCallbacks().notifyFramerateChange(0);
                  afterZero = controller.GetDisplayLink()->GetFrameInterval();
                  recording_engine::GetShellCallbacks().notifyFramerateChange(240);
                  afterHigh = controller.GetDisplayLink()->GetFrameInterval();
              }}});
        EXPECT_EQ(atStart, c.interval);
        EXPECT_EQ(afterZero, 1);
        EXPECT_EQ(afterHigh, 1);
    }
}

TEST_F(ShellRun, AnOrientationRequestInstallsTheLockedControllerAndTurnsTheSurface)
{
    BilmAppController controller;
    std::shared_ptr<foundation::ViewController> root;
    int surfaceWidth = 0, surfaceHeight = 0;
    // The request is made in step 1 and read in step 3, which leaves the controller a step in
    // between to act on it. The surface sizes are copied out as plain numbers while the display is
    // still running.
    Run(controller, 4,
        {{1, [] { GetKnobs().requestedOrientation = 4; }},
         {3, [&]
          {
              root = controller.GetRootViewController();
              const OrvexDisplaySurfaceGLES* surface = DisplayManager::Instance()->MainDisplay()->SurfaceGLES();
              surfaceWidth = static_cast<int>(surface->systemWidth);
              surfaceHeight = static_cast<int>(surface->systemHeight);
          }}});
    EXPECT_NE(dynamic_cast<OrvexLandscapeLeftOnlyViewController*>(root.get()), nullptr);
    EXPECT_EQ(root, controller.GetWindow()->GetRootViewController());
    EXPECT_EQ(foundation::GetStatusBarOrientation(), 4);
    EXPECT_EQ(controller.GetInterfaceOrientation(), 4);
    EXPECT_EQ(controller.GetOrvexView()->GetContentOrientation(), 4);
    EXPECT_EQ(recording_engine::CallsStartingWith("NotifyOrientationChanged").size(), 1u);
    EXPECT_GT(surfaceWidth, surfaceHeight);
    // This orientation is held outside the controller, so it is set to 1 here instead of staying
    // at 4 after the test.
    foundation::SetStatusBarOrientation(1);
}

TEST_F(ShellRun, AScriptsQuitRunsTheQuitHandlerOnceAndStopsFrames)
{
    GetKnobs().quitAfterFrames = 5;
    BilmAppController controller;
    int quits = 0;
    controller.SetQuitHandler([&] { ++quits; });
    Run(controller, 10);
    EXPECT_EQ(quits, 1);
    // Ten frames are asked for but the script quits after 5, so a sixth PlayerFrame would mean the
    // loop outlived the quit.
    EXPECT_EQ(recording_engine::CallsStartingWith("PlayerFrame").size(), 5u);
}

TEST_F(ShellRun, NotificationsAndURLsArePostedAndRecorded)
{
    BilmAppController controller;
    std::vector<foundation::Notification> posted;
    // The address of the vector serves as the observer's identity for both names, which lets a
    // single RemoveObserver call drop both before the vector goes out of scope.
    for (const char* name : {"kOrvexOnOpenURL", "kOrvexDidReceiveRemoteNotification"})
        foundation::NotificationCenter::Default().AddObserver(
            &posted, name, [&](const foundation::Notification& n) { posted.push_back(n); });
    int handlerCalls = 0;
    int handlerResult = -1;
    Run(controller, 2,
        {{1, [&]
          {
              foundation::Application& app = foundation::Application::Shared();
              app.InjectOpenURL(foundation::Value("bilm://store"), foundation::Value(), foundation::Value());
              app.InjectRemoteNotification(foundation::Value("payload"),
                                           [&](int result)
                                           {
                                               ++handlerCalls;
                                               handlerResult = result;
                                           });
          }}});
    foundation::NotificationCenter::Default().RemoveObserver(&posted);
    ASSERT_EQ(posted.size(), 2u);
    // Only "url" appears in the dictionary: the two empty values injected with it add no keys.
    EXPECT_EQ(posted[0].userInfo,
              foundation::Value(foundation::Dictionary{{"url", foundation::Value("bilm://store")}}));
    EXPECT_EQ(posted[0].object, &controller);
    EXPECT_EQ(posted[1].userInfo, foundation::Value("payload"));
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(handlerResult, 1);
    EXPECT_EQ(recording_engine::CallsStartingWith("RecordRemoteNotification").size(), 1u);
}
} // namespace

namespace
{
TEST_F(ShellRun, TheDelegateClassIsTheOneTheSettingNamesAndAnUnknownNameFallsBackOnce)
{
    OverrideAppDelegate();
    EXPECT_EQ(GetAppControllerClassName(), "BilmAppController");
    EXPECT_NE(dynamic_cast<BilmAppController*>(MakeAppController().get()), nullptr);

    // Drops failures reported earlier, so the count below covers only the two attempts with the
    // unknown name.
    foundation::TakeAssertionFailures();
    SetAppControllerClassName("MissingAppController");
    for (int i = 0; i < 2; ++i)
    {
        const std::unique_ptr<OrvexAppController> fallback = MakeAppController();
        ASSERT_NE(fallback, nullptr);
        // The fallback is a working controller but not a BilmAppController. Both attempts get one,
        // while the failure is reported only for one of them.
        EXPECT_EQ(dynamic_cast<BilmAppController*>(fallback.get()), nullptr);
    }
    const std::vector<std::string> reported = foundation::TakeAssertionFailures();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("\"MissingAppController\""), std::string::npos) << reported[0];
    // Puts the class name setting back, since it would otherwise still name the missing class
    // after this test.
    OverrideAppDelegate();
}
} // namespace
