#pragma once
// The shell's view controllers: the base posts the appearance notifications
// and handles rotation for the application delegate; the default controller
// autorotates to what the engine enables; the four locked controllers keep one
// orientation each.

#include "platform/foundation/ViewTree.h"

class OrvexViewControllerBase : public foundation::ViewController
{
public:
    bool ShouldAutorotate() override { return true; }
    bool PrefersStatusBarHidden() override;
    int PreferredStatusBarStyle() override;

    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;
    void ViewDidLayoutSubviews() override;

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int orientation) override;
    void ViewWillTransitionToSize(float width, float height,
                                  foundation::TransitionCoordinator* coordinator) override;

private:
    // The end of a rotation, however it was started: lay out again, tell the
    // application, let the keyboard settle and turn animations back on.
    void FinishRotationFrom(int orientation);
};

class OrvexDefaultViewController : public OrvexViewControllerBase
{
public:
    int SupportedInterfaceOrientations() override;
};

// A controller locked to `Orientation` (1..4), whose mask is 1 << Orientation.
template <int Orientation>
class OrvexLockedViewController : public OrvexViewControllerBase
{
public:
    static constexpr int kOrientation = Orientation;
    int SupportedInterfaceOrientations() override { return 1 << Orientation; }
    void ViewWillAppear(bool animated) override;
};

using OrvexPortraitOnlyViewController = OrvexLockedViewController<1>;
using OrvexPortraitUpsideDownOnlyViewController = OrvexLockedViewController<2>;
using OrvexLandscapeRightOnlyViewController = OrvexLockedViewController<3>;
using OrvexLandscapeLeftOnlyViewController = OrvexLockedViewController<4>;

// "UIStatusBarHidden" (true when missing) and the style from
// "UIStatusBarStyle" (1 for the black styles), read once from the bundle's Info.
bool StatusBarHiddenSetting();
int StatusBarStyleSetting();
