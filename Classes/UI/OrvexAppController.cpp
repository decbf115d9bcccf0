/*
 * Drives the engine from the application's life-cycle callbacks. Launch sets up the engine without
 * graphics, then the window, content view and display; the first activation schedules the engine
 * start on the main run loop, and later resigns and activations pause and resume the player. A
 * small set of process-wide flags carries the state between these callbacks. Notifications and
 * URLs are posted to observers, and most are also recorded for the engine. The free functions at
 * the end reach the controller through the application's delegate and cope with there being none.
 */
#include "Classes/UI/OrvexAppController.h"

#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MotionSensors.h"
#include "Classes/UI/ShellPlatform.h"
#include "Classes/UI/TerminationDeadline.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Shared by the callbacks below and read elsewhere through IsEngineReady and IsAppInactive.
struct ShellFlags
{
    bool engineReady = false;
    // Keeps a second activation that comes before the engine is ready from scheduling another
    // start.
    bool startScheduled = false;
    bool appInactive = false;
    // Whether the player was already paused when the application resigned; the next activation
    // then leaves it paused.
    bool pausedBeforeResign = false;
};
ShellFlags g_ShellFlags;

// How long a termination signal may wait for the run loop to take it up.
constexpr unsigned kTerminationGraceSeconds = 5;

// Flushed at once so that the line is not lost in the buffer if the process ends abruptly.
void Trace(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A value that holds no string gives an empty one, so the caller need not check the type.
std::string TextOf(const foundation::Value& value)
{
    const std::string* text = value.As<std::string>();
    return text != nullptr ? *text : std::string();
}
} // namespace

bool IsEngineReady()
{
    return g_ShellFlags.engineReady;
}

bool IsAppInactive()
{
    return g_ShellFlags.appInactive;
}

void SetEngineReady()
{
    g_ShellFlags.engineReady = true;
}

OrvexAppController::OrvexAppController() = default;
OrvexAppController::~OrvexAppController()
{
    // The display link calls this object: it must not outlive it in the loop.
    if (m_DisplayLink)
        foundation::RunLoop::Main().RemoveDisplayLink(m_DisplayLink.get());
}

bool OrvexAppController::WillFinishLaunching(const foundation::Dictionary&)
{
    // The start loads the first scene on the main thread, and a later load
    // may take as long: a termination asked for meanwhile must still come.
    ArmTerminationDeadline(kTerminationGraceSeconds);
    return true;
}

bool OrvexAppController::DidFinishLaunching(const foundation::Dictionary& options)
{
    Trace("-> applicationDidFinishLaunching()");
    if (auto local = options.find("UIApplicationLaunchOptionsLocalNotificationKey"); local != options.end())
        RecordLocalNotification(local->second);
    if (auto remote = options.find("UIApplicationLaunchOptionsRemoteNotificationKey");
        remote != options.end())
        RecordRemoteNotification(remote->second);

    // The order matters from here on: the API choice decides the layer class, the layer class must
    // be set before the content view is made, and the display takes both the window and that view.
    InitApplicationNoGraphics(foundation::GetMainBundlePath().c_str());
    SelectRenderingAPI();
    // Views made from here on have the layer the chosen API draws into.
    OrvexRenderingView::InitializeForAPI(GetSelectedRenderingAPI());

    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    m_Window = std::make_shared<foundation::Window>(foundation::Rect{
        0, 0, static_cast<float>(profile.screenWidth), static_cast<float>(profile.screenHeight)});
    m_Window->screen = foundation::GetMainScreen().get();
    foundation::Application::Shared().SetKeyWindow(m_Window);
    m_OrvexView = CreateOrvexView();

    DisplayManager::Initialize();
    m_MainDisplay = DisplayManager::Instance()->MainDisplay();
    m_MainDisplay->CreateWithWindowAndView(m_Window, m_OrvexView);

    CreateUI();
    // A hook for subclasses, empty here. It runs during launch, so before the first activation can
    // schedule StartOrvex.
    PreStartOrvex();
    KeyboardDelegate::Initialize();
    return true;
}

void OrvexAppController::DidBecomeActive()
{
    Trace("-> applicationDidBecomeActive()");
    // The picture put over the root view at resign has done its work once the application is
    // active again.
    if (m_SnapshotView)
    {
        m_SnapshotView->RemoveFromSuperview();
        m_SnapshotView.reset();
    }
    if (g_ShellFlags.engineReady)
    {
        // Undoes only the pause made by WillResignActive. If the game had paused itself before the
        // resign, pausedBeforeResign is true and it stays paused, though it still gets the focus
        // back.
        if (IsPlayerPaused() && !g_ShellFlags.pausedBeforeResign)
        {
            SetPlayerPaused(false);
            NotifyWillResume();
        }
        SetPlayerFocus(true);
    }
    else if (!g_ShellFlags.startScheduled)
    {
        g_ShellFlags.startScheduled = true;
        // The start runs on a later turn, after this callback has returned.
        foundation::RunLoop::Main().AddTimer(0, 0,
                                             []
                                             {
                                                 // The controller is looked up when the timer fires
                                                 // rather than captured, so nothing happens if it has
                                                 // gone by then.
                                                 if (OrvexAppController* controller = GetAppController())
                                                     controller->StartOrvex();
                                             });
    }
    g_ShellFlags.appInactive = false;
}

// Runs once, from the timer set at the first activation. Graphics come first, as the display list
// and the first scene build on them, and the display link comes last, so that no frame is asked
// for before there is a scene and a UI to show.
void OrvexAppController::StartOrvex()
{
    if (g_ShellFlags.engineReady)
        ReportShellAssertionFailure(
            "[OrvexAppController startOrvex:] called after Orvex has been initialized");
    InitApplicationGraphics();
    DisplayManager::Instance()->UpdateDisplayListInOrvex();
    LoadApplicationFirstScene();
    ShowGameUI();
    CreateDisplayLink();
    // The activation that scheduled this start skipped its own focus call because the engine was
    // not ready.
    SetPlayerFocus(true);
}

void OrvexAppController::WillResignActive()
{
    Trace("-> applicationWillResignActive()");
    if (g_ShellFlags.engineReady)
    {
        SetPlayerFocus(false);
        // Must be read before the pause below; afterwards it would be true each time and the
        // player would never be resumed.
        g_ShellFlags.pausedBeforeResign = IsPlayerPaused();
        // In modes 2 and up the player runs on: it loses the focus but is neither paused nor
        // covered by a snapshot.
        if (!IsPlayerPaused() && GetBackgroundBehaviourMode() < 2)
        {
            NotifyWillPause();
            // Draws once more between the notice and the pause, so a change made in answer to the
            // notice can still reach the screen.
            Repaint();
            SetPlayerPaused(true);
            // The snapshot is made on a later turn, after this callback has returned.
            // CreateSnapshotView is virtual and may give null, in which case nothing is added.
            foundation::RunLoop::Main().PerformOnMainQueue(
                []
                {
                    OrvexAppController* controller = GetAppController();
                    if (controller == nullptr)
                        return;
                    controller->m_SnapshotView = controller->CreateSnapshotView();
                    if (controller->m_SnapshotView && controller->m_RootView)
                        controller->m_RootView->AddSubview(controller->m_SnapshotView);
                });
        }
    }
    g_ShellFlags.appInactive = true;
}

void OrvexAppController::WillEnterForeground()
{
    Trace("-> applicationWillEnterForeground()");
    // An activation may follow a launch whose engine has not started yet; there is no surface to
    // renew then.
    if (g_ShellFlags.engineReady && m_OrvexView)
        m_OrvexView->RecreateGLESSurfaceIfNeeded();
}

void OrvexAppController::DidEnterBackground()
{
    Trace("-> applicationDidEnterBackground()");
}

void OrvexAppController::DidReceiveMemoryWarning()
{
    Trace("WARNING -> applicationDidReceiveMemoryWarning()");
}

void OrvexAppController::WillTerminate()
{
    Trace("-> applicationWillTerminate()");
    // The termination has reached the run loop, so the deadline armed in WillFinishLaunching is no
    // longer needed and must not cut the clean-up short.
    DisarmTerminationDeadline();
    CleanupApplication();
    StopMotionSensors();
}

void OrvexAppController::DidReceiveLocalNotification(const foundation::Value& notification)
{
    PostAppNotification("kOrvexDidReceiveLocalNotification", notification);
    RecordLocalNotification(notification);
}

void OrvexAppController::DidReceiveRemoteNotification(const foundation::Value& payload)
{
    PostAppNotification("kOrvexDidReceiveRemoteNotification", payload);
    RecordRemoteNotification(payload);
}

void OrvexAppController::DidReceiveRemoteNotificationWithHandler(const foundation::Value& payload,
                                                                 std::function<void(int)> handler)
{
    // Takes the same path as a payload without a handler. The platform waits for the handler to be
    // called, but an empty std::function would throw if called, hence the test.
    DidReceiveRemoteNotification(payload);
    constexpr int kBackgroundFetchResultNoData = 1;
    if (handler)
        handler(kBackgroundFetchResultNoData);
}

void OrvexAppController::DidRegisterForRemoteNotifications(const foundation::Value& token)
{
    PostAppNotification("kOrvexDidRegisterForRemoteNotificationsWithDeviceToken", token);
    RecordDeviceToken(token);
}

void OrvexAppController::DidFailToRegisterForRemoteNotifications(const foundation::Value& error)
{
    PostAppNotification("kOrvexDidFailToRegisterForRemoteNotificationsWithError", error);
    // A named local, because the pointer passed on points into it. An error without text is
    // recorded as null rather than as an empty string.
    const std::string description = TextOf(error);
    RecordRemoteNotificationError(description.empty() ? nullptr : description.c_str());
}

bool OrvexAppController::OpenURL(const foundation::Value& url, const foundation::Value& sourceApplication,
                                 const foundation::Value& annotation)
{
    // Null arguments get no key, so observers can tell a missing value by looking the key up. The
    // result is true whether or not an observer acted on the URL.
    foundation::Dictionary info;
    if (!url.IsNull())
        info["url"] = url;
    if (!sourceApplication.IsNull())
        info["sourceApplication"] = sourceApplication;
    if (!annotation.IsNull())
        info["annotation"] = annotation;
    PostAppNotification("kOrvexOnOpenURL", foundation::Value(info));
    return true;
}

void ResetShellState()
{
    // With startScheduled and engineReady false again, the next first activation schedules a start
    // as in a fresh process.
    g_ShellFlags = ShellFlags();
    ResetRenderingState();
}

OrvexAppController* GetAppController()
{
    // Null when no delegate is set or when it is of another type; callers must check.
    return dynamic_cast<OrvexAppController*>(foundation::Application::Shared().GetDelegate());
}

void QuitApplicationShell()
{
    // Set before leaving, so code that runs during the exit or in the quit handler sees the
    // application as inactive. With a handler installed this function returns to its caller;
    // without one the process ends here.
    g_ShellFlags.appInactive = true;
    OrvexAppController* controller = GetAppController();
    if (controller == nullptr || !controller->GetQuitHandler())
        std::exit(0);
    controller->GetQuitHandler()();
}

foundation::ViewController* GetAppRootViewController()
{
    OrvexAppController* controller = GetAppController();
    // A borrowed pointer: the controller keeps the ownership, so don't hold on to it across a
    // change of root controller.
    return controller != nullptr ? controller->GetRootViewController().get() : nullptr;
}

OrvexView* GetAppOrvexView()
{
    OrvexAppController* controller = GetAppController();
    return controller != nullptr ? controller->GetOrvexView().get() : nullptr;
}

int GetAppContentOrientation()
{
    OrvexView* view = GetAppOrvexView();
    // Without a view the answer is 0, the code for an unknown orientation.
    return view != nullptr ? view->GetContentOrientation() : 0;
}

RenderPluginDelegate* GetAppRenderDelegate()
{
    OrvexAppController* controller = GetAppController();
    return controller != nullptr ? controller->GetRenderDelegate() : nullptr;
}

void PostAppNotification(const char* name, const foundation::Value& userInfo)
{
    // The controller is passed as the sender, and may be null.
    foundation::NotificationCenter::Default().Post(name, GetAppController(), userInfo);
}

void PostViewControllerNotification(const char* name)
{
    // The sender here is the root view controller, not the application controller, and there is no
    // user info.
    foundation::NotificationCenter::Default().Post(name, GetAppRootViewController());
}
