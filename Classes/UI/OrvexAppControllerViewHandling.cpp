// The window's content, the root view controllers and the interface orientation.
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexViewControllers.h"
#include "Classes/UI/ShellPlatform.h"
#include "Classes/UI/SplashScreen.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"

std::shared_ptr<OrvexView> OrvexAppController::CreateOrvexView()
{
    return OrvexView::InitFromMainScreen();
}

std::shared_ptr<foundation::ViewController> OrvexAppController::CreateAutorotatingOrvexViewController()
{
    return std::make_shared<OrvexDefaultViewController>();
}

std::shared_ptr<foundation::ViewController>
OrvexAppController::CreateOrvexViewControllerForOrientation(int orientation)
{
    // Each value from 1 to 4 has its own controller class, locked to one orientation. Anything
    // else is reported and gives null.
    switch (orientation)
    {
    case 1:
        return std::make_shared<OrvexPortraitOnlyViewController>();
    case 2:
        return std::make_shared<OrvexPortraitUpsideDownOnlyViewController>();
    case 3:
        return std::make_shared<OrvexLandscapeRightOnlyViewController>();
    case 4:
        return std::make_shared<OrvexLandscapeLeftOnlyViewController>();
    default:
        ReportShellAssertionFailure("bad UIInterfaceOrientation provided");
        return nullptr;
    }
}

std::shared_ptr<foundation::ViewController>
OrvexAppController::CreateRootViewControllerForOrientation(int orientation)
{
    // Tested before the array is indexed. Slot 0 is ruled out too, because it holds the
    // autorotating controller that CreateRootViewController makes.
    if (orientation < 1 || orientation > 4)
    {
        ReportShellAssertionFailure("Bad UIInterfaceOrientation provided");
        return nullptr;
    }
    // A reference, so the controller made below stays in the array. Turning from 1 to 3 and back
    // to 1 returns the first controller again.
    std::shared_ptr<foundation::ViewController>& slot = m_ViewControllerForOrientation[orientation];
    if (!slot)
        slot = CreateOrvexViewControllerForOrientation(orientation);
    return slot;
}

std::shared_ptr<foundation::ViewController> OrvexAppController::CreateRootViewController()
{
    std::shared_ptr<foundation::ViewController> controller;
    // Both branches hand out a kept controller, so repeated calls under the same settings return
    // the same object. CheckOrientationRequest and OrientInterface rely on this when they compare
    // m_RootController with slot 0.
    if (::ShouldAutorotate())
    {
        if (!m_ViewControllerForOrientation[0])
            m_ViewControllerForOrientation[0] = CreateAutorotatingOrvexViewController();
        controller = m_ViewControllerForOrientation[0];
    }
    else
    {
        controller =
            CreateRootViewControllerForOrientation(ClampInterfaceOrientation(GetRequestedOrientation()));
    }
    // Zero means no orientation has been set yet, so the first root controller supplies it.
    // UpdateAppOrientation works on m_OrvexView, which must exist by then.
    if (m_CurOrientation == 0 && controller)
        UpdateAppOrientation(ControllerInterfaceOrientation(*controller));
    return controller;
}

foundation::ViewController* OrvexAppController::TopMostController() const
{
    // Without a window or a root controller the result is null.
    foundation::ViewController* top = m_Window ? m_Window->GetRootViewController().get() : nullptr;
    // A chain of presented controllers is walked, never recursed through.
    while (top != nullptr && top->presentedViewController)
        top = top->presentedViewController.get();
    return top;
}

void OrvexAppController::WillStartWithViewController(const std::shared_ptr<foundation::ViewController>&)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    m_OrvexView->contentScaleFactor = profile.screenScale;
    m_OrvexView->autoresizingMask = 18;
    // The game view doubles as the root view. From here on it is passed from one root controller
    // to the next, not made anew.
    m_RootView = m_OrvexView;
    m_RootController->view = m_RootView;
    m_RootController->wantsFullScreenLayout = true;
}

void OrvexAppController::WillTransitionToViewController(
    const std::shared_ptr<foundation::ViewController>& toController,
    const std::shared_ptr<foundation::ViewController>& fromController)
{
    // The view is taken from the old controller before the new one gets it, so two controllers
    // don't hold it at once. The order also covers a transition from a controller to itself, which
    // would otherwise end with no view.
    if (fromController)
        fromController->view.reset();
    if (toController)
        toController->view = m_RootView;
}

void OrvexAppController::TransitionToViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    // Has to run while m_RootController still names the old controller, which is how that one
    // gives up the view.
    WillTransitionToViewController(controller, m_RootController);
    m_RootController = controller;
    m_Window->SetRootViewController(controller);
    // The layout passes the current size on to the engine and marks the surface for rebuilding if
    // the size changed.
    if (m_RootView)
        m_RootView->LayoutSubviews();
}

void OrvexAppController::TurnContentViewTo(int orientation)
{
    // The content view fills the window, whose long side follows the
    // interface: landscape content is wide. Its layout then sees the new size.
    const foundation::Rect bounds = m_OrvexView->GetBounds();
    const bool wantLandscape = orientation == 3 || orientation == 4;
    // Bounds of 320 by 480 with orientation 3 are swapped to 480 by 320, while a turn from 3 to 4
    // swaps nothing. A square is left alone: it never counts as wide, so landscape would otherwise
    // swap it each time.
    if (wantLandscape != (bounds.width > bounds.height) && bounds.width != bounds.height)
        m_OrvexView->SetBounds({0, 0, bounds.height, bounds.width});
    m_OrvexView->LayoutSubviews();
}

void OrvexAppController::InterfaceWillChangeOrientationTo(int orientation)
{
    // Kept because the next line overwrites it and the view needs both values to work out the
    // rotation.
    const int old = m_CurOrientation;
    m_CurOrientation = orientation;
    // Before the turn, because the layout inside TurnContentViewTo reports the view's content
    // orientation to the engine along with the size.
    m_OrvexView->WillRotateToOrientation(orientation, old);
    TurnContentViewTo(orientation);
}

void OrvexAppController::InterfaceDidChangeOrientationFrom(int)
{
    // Rebuilds the surface if the layout during the turn found a new size. The old orientation
    // isn't needed for that.
    m_OrvexView->DidRotate();
}

void OrvexAppController::UpdateAppOrientation(int orientation)
{
    m_CurOrientation = orientation;
    // The 0 stands for no earlier orientation: the content takes the new one directly instead of
    // being rotated from a previous one.
    m_OrvexView->WillRotateToOrientation(orientation, 0);
    TurnContentViewTo(orientation);
    m_OrvexView->DidRotate();
}

std::shared_ptr<foundation::View> OrvexAppController::CreateSnapshotView()
{
    // A null result is normal on older systems and before the root view is set, so callers must
    // expect it.
    if (!GetShellPlatformFlags().osAtLeast80 || !m_RootView)
        return nullptr;
    auto snapshot = std::make_shared<foundation::View>(m_RootView->GetFrame());
    snapshot->name = "snapshot";
    return snapshot;
}

void OrvexAppController::CreateUI()
{
    if (!m_OrvexView)
        ReportShellAssertionFailure("_orvexView should be inited at this point");
    if (!m_Window)
        ReportShellAssertionFailure("_window should be inited at this point");
    // WillStartWithViewController writes to this controller and sets m_RootView, so the controller
    // has to come first and the root view can be checked only afterwards.
    m_RootController = CreateRootViewController();
    WillStartWithViewController(m_RootController);
    if (!m_RootView)
        ReportShellAssertionFailure("_rootView  should be inited at this point");
    if (!m_RootController)
        ReportShellAssertionFailure("_rootController should be inited at this point");
    m_Window->MakeKeyAndVisible();
    // Stays off through the splash screen until the last line of ShowGameUI.
    foundation::View::SetAnimationsEnabled(false);
    ShowSplashScreen(m_Window);
    // A missing key gives -1.
    const int style =
        foundation::GetInfoInt(foundation::GetMainBundleInfo(), "Orvex_LoadingActivityIndicatorStyle", -1);
    if (std::shared_ptr<SplashScreen> splash = SplashScreen::Shared())
        ShowActivityIndicator(splash, style);
}

void OrvexAppController::ShowGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    // The surface is rebuilt before the view enters the window.
    m_OrvexView->RecreateGLESSurface();
    m_Window->AddSubview(m_RootView);
    m_Window->SetRootViewController(m_RootController);
    m_Window->BringSubviewToFront(m_RootView.get());
    SetEngineReady();
    // The first frame is drawn but not presented. The flag is then cleared and Repaint goes
    // through the full path, whose frame can be shown. Leaving the flag set would keep every later
    // frame off the screen.
    SetSkipPresent(true);
    if (!IsPlayerPaused())
        RenderOneFrame();
    SetSkipPresent(false);
    Repaint();
    foundation::View::SetAnimationsEnabled(true);
}

void OrvexAppController::OrientInterface(int orientation)
{
    // The same orientation is enough to stop only when a fixed controller is in place. If the
    // autorotating one from slot 0 happens to be at 1 and 1 is asked for, the work goes on,
    // because the root must change to the controller locked to 1.
    if (orientation == m_CurOrientation && m_RootController != m_ViewControllerForOrientation[0])
        return;
    if (IsEngineReady())
        NotifyOrientationChanged();
    // The keyboard is told before the first change and again after the status bar has moved, so
    // the whole turn lies between the two calls.
    KeyboardDelegate::StartReorientation();
    const int old = m_CurOrientation;
    InterfaceWillChangeOrientationTo(orientation);
    // Runs between the "will" and "did" steps: the layout it triggers can still mark the surface,
    // and the "did" step then rebuilds it once.
    TransitionToViewController(CreateRootViewControllerForOrientation(orientation));
    InterfaceDidChangeOrientationFrom(old);
    foundation::SetStatusBarOrientation(orientation);
    KeyboardDelegate::FinishReorientation();
}

void OrvexAppController::CheckOrientationRequest()
{
    if (::ShouldAutorotate())
    {
        // Repaint calls this for every frame, so the usual case, with the autorotating controller
        // already in place, leaves at once.
        if (m_RootController && m_RootController == m_ViewControllerForOrientation[0])
            return;
        TransitionToViewController(CreateRootViewController());
        // The new root controller may allow the way the device is held now, so the window is asked
        // to turn to it right after the switch.
        m_Window->AttemptRotationToDeviceOrientation(GetShellPlatformFlags().osAtLeast80);
        return;
    }
    OrientOrvex(ClampInterfaceOrientation(GetRequestedOrientation()));
}

void AttemptRotationToDeviceOrientation()
{
    OrvexAppController* controller = GetAppController();
    // Does nothing before there is a controller with a window.
    if (controller != nullptr && controller->GetWindow())
        controller->GetWindow()->AttemptRotationToDeviceOrientation(GetShellPlatformFlags().osAtLeast80);
}
