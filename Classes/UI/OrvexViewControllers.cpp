/*
 * Turns view controller callbacks into calls on the application controller and the keyboard, and
 * into named notifications. A rotation arrives by one of two routes, the will/did pair or a size
 * transition, and both end in FinishRotationFrom. That closing step has to follow every opening
 * one, since it finishes the keyboard's reorientation and turns animations back on. The
 * application controller is looked up at each use and skipped when null.
 */
#include "Classes/UI/OrvexViewControllers.h"

#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/InfoDictionary.h"

bool StatusBarHiddenSetting()
{
    static const bool hidden =
        foundation::GetInfoBool(foundation::GetMainBundleInfo(), "UIStatusBarHidden", true);
    return hidden;
}

int StatusBarStyleSetting()
{
    static const int style = []
    {
        const std::string name =
            foundation::GetInfoString(foundation::GetMainBundleInfo(), "UIStatusBarStyle", std::string());
        return name == "UIStatusBarStyleBlackOpaque" || name == "UIStatusBarStyleBlackTranslucent" ? 1 : 0;
    }();
    return style;
}

bool OrvexViewControllerBase::PrefersStatusBarHidden()
{
    return StatusBarHiddenSetting();
}

int OrvexViewControllerBase::PreferredStatusBarStyle()
{
    return StatusBarStyleSetting();
}

void OrvexViewControllerBase::ViewWillAppear(bool)
{
    PostViewControllerNotification("kOrvexViewWillAppear");
}

void OrvexViewControllerBase::ViewDidAppear(bool)
{
    PostViewControllerNotification("kOrvexViewDidAppear");
}

void OrvexViewControllerBase::ViewWillDisappear(bool)
{
    PostViewControllerNotification("kOrvexViewWillDisappear");
}

void OrvexViewControllerBase::ViewDidDisappear(bool)
{
    PostViewControllerNotification("kOrvexViewDidDisappear");
}

void OrvexViewControllerBase::ViewDidLayoutSubviews()
{
    PostViewControllerNotification("kOrvexViewDidLayoutSubviews");
}

void OrvexViewControllerBase::WillRotateToInterfaceOrientation(int orientation, double)
{
    foundation::View::SetAnimationsEnabled(UseAnimatedAutorotation());
    if (OrvexAppController* app = GetAppController())
        app->InterfaceWillChangeOrientationTo(orientation);
    KeyboardDelegate::StartReorientation();
    PostViewControllerNotification("kOrvexInterfaceWillChangeOrientation");
}

void OrvexViewControllerBase::FinishRotationFrom(int orientation)
{
    // Layout runs first, so the application hears of the finished rotation after the subviews had
    // their turn.
    if (view)
        view->LayoutSubviews();
    if (OrvexAppController* app = GetAppController())
        app->InterfaceDidChangeOrientationFrom(orientation);
    KeyboardDelegate::FinishReorientation();
    foundation::View::SetAnimationsEnabled(true);
}

void OrvexViewControllerBase::DidRotateFromInterfaceOrientation(int orientation)
{
    FinishRotationFrom(orientation);
    PostViewControllerNotification("kOrvexInterfaceDidChangeOrientation");
}

void OrvexViewControllerBase::ViewWillTransitionToSize(float, float,
                                                       foundation::TransitionCoordinator* coordinator)
{
    // Read before the turn: it is the starting point for the target below and the old orientation
    // that FinishRotationFrom reports later.
    const int current = ControllerInterfaceOrientation(*this);
    const foundation::AffineTransform transform = coordinator != nullptr
                                                      ? coordinator->GetTargetTransform()
                                                      : foundation::AffineTransform{0, 0, 0, 0, 0, 0};
    const int target = ClampInterfaceOrientation(OrientationAfterTransform(current, transform));
    // Orientations are bits of the mask: target 3 tests 1 << 3, which is 8. An unsupported target
    // leaves before animations or the keyboard are touched, as no completion would follow to
    // restore them.
    if ((SupportedInterfaceOrientations() & (1 << target)) == 0)
        return;
    foundation::View::SetAnimationsEnabled(UseAnimatedAutorotation());
    KeyboardDelegate::StartReorientation();
    if (OrvexAppController* app = GetAppController())
        app->InterfaceWillChangeOrientationTo(target);
    // `current` is captured by value because the completion may run after this method has
    // returned; `this` is a plain pointer, so the controller has to outlive the transition.
    auto completion = [this, current] { FinishRotationFrom(current); };
    if (coordinator != nullptr)
        coordinator->AnimateAlongside(nullptr, completion);
    else
        completion();
}

int OrvexDefaultViewController::SupportedInterfaceOrientations()
{
    if (!::ShouldAutorotate())
        ReportShellAssertionFailure(
            "OrvexDefaultViewController should be used only if orvex is set to autorotate");
    // With orientations 1 and 3 enabled the mask becomes 2 + 8 = 10; with none enabled it stays 0.
    int mask = 0;
    for (int orientation = 1; orientation <= 4; ++orientation)
    {
        if (IsOrientationEnabledForAutorotate(orientation))
            mask |= 1 << orientation;
    }
    return mask;
}

template <int Orientation>
void OrvexLockedViewController<Orientation>::ViewWillAppear(bool animated)
{
    if (OrvexAppController* app = GetAppController())
        app->UpdateAppOrientation(Orientation);
    OrvexViewControllerBase::ViewWillAppear(animated);
}

// The template's ViewWillAppear is defined here and not in the header, so these lines supply its
// code to other users; a further orientation needs a line of its own to link.
template class OrvexLockedViewController<1>;
template class OrvexLockedViewController<2>;
template class OrvexLockedViewController<3>;
template class OrvexLockedViewController<4>;
