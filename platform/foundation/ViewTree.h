#pragma once
// Stands in for UIKit's view hierarchy: views with frames, bounds and
// transforms, the window, view controllers with their appearance and rotation
// callbacks, and the status-bar orientation. Plain objects on the main thread;
// nothing is drawn (the rendering surface of a view is the graphics layer's).
//
// Interface orientations are the platform's numbers: 1 portrait, 2 portrait
// upside down, 3 landscape right, 4 landscape left (0 unknown); orientation
// masks have bit (1 << orientation) set for each allowed one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation
{
class Screen;
struct Touch;
struct TouchEvent;

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect& other) const = default;
};
Rect UnionRect(const Rect& a, const Rect& b);
// The part both share; a zero rectangle when they do not overlap.
Rect IntersectionRect(const Rect& a, const Rect& b);
bool RectsIntersect(const Rect& a, const Rect& b);

// (a b c d tx ty) as the platform writes it: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform Rotation(double radians);
    AffineTransform Concat(const AffineTransform& then) const;
    AffineTransform Inverted() const;
    bool operator==(const AffineTransform& other) const = default;
};

class View
{
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Setting the frame also sets the bounds to its size.
    void SetFrame(const Rect& frame);
    const Rect& GetFrame() const { return m_Frame; }
    void SetBounds(const Rect& bounds) { m_Bounds = bounds; }
    const Rect& GetBounds() const { return m_Bounds; }

    // Adding a view that has a superview moves it.
    void AddSubview(const std::shared_ptr<View>& view);
    void RemoveFromSuperview();
    void BringSubviewToFront(const View* view);
    const std::vector<std::shared_ptr<View>>& GetSubviews() const { return m_Subviews; }
    View* GetSuperview() const { return m_Superview; }
    bool IsDescendantOf(const View* ancestor) const;

    // `rect`, given in this view's coordinates, in the coordinates of
    // `ancestor` (an ancestor, or null for the top of the hierarchy, usually
    // its window): each view on the way adds its frame's origin less its
    // bounds' origin. Transforms are not applied; no view here is drawn
    // turned. A view that is no ancestor is taken as the top.
    Rect ConvertRectToAncestor(const Rect& rect, const View* ancestor) const;

    virtual void LayoutSubviews() {}

    // The touches of one phase that an event brings to this view (Touch.h
    // delivers them); a plain view ignores them.
    virtual void TouchesBegan(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesMoved(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesEnded(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesCancelled(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}

    AffineTransform transform;
    bool hidden = false;
    int autoresizingMask = 0;
    float contentScaleFactor = 1.0f;
    std::string name;

    // Views animate property changes only while this is on.
    static void SetAnimationsEnabled(bool enabled);
    static bool AreAnimationsEnabled();

private:
    Rect m_Frame;
    Rect m_Bounds;
    View* m_Superview = nullptr;
    std::vector<std::shared_ptr<View>> m_Subviews;
};

// What a rotation from 8.0 on hands the controller: the rotation that takes
// the old interface to the new one, and the completions to run once it ends.
class TransitionCoordinator
{
public:
    explicit TransitionCoordinator(AffineTransform target) : m_Target(target) {}
    const AffineTransform& GetTargetTransform() const { return m_Target; }
    void AnimateAlongside(std::function<void()> animation, std::function<void()> completion);
    // Runs the animations, then the completions, each once.
    void Finish();

private:
    AffineTransform m_Target;
    std::vector<std::function<void()>> m_Animations;
    std::vector<std::function<void()>> m_Completions;
};

class ViewController
{
public:
    virtual ~ViewController() = default;

    std::shared_ptr<View> view;
    int interfaceOrientation = 1;
    bool wantsFullScreenLayout = false;
    std::shared_ptr<ViewController> presentedViewController;

    virtual bool ShouldAutorotate() { return true; }
    virtual int SupportedInterfaceOrientations() { return 30; }
    virtual bool PrefersStatusBarHidden() { return false; }
    virtual int PreferredStatusBarStyle() { return 0; }

    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}
    virtual void ViewDidLayoutSubviews() {}

    // Rotation before 8.0.
    virtual void WillRotateToInterfaceOrientation(int /*orientation*/, double /*duration*/) {}
    virtual void DidRotateFromInterfaceOrientation(int /*orientation*/) {}
    // Rotation from 8.0; a null coordinator means no transition is animated.
    virtual void ViewWillTransitionToSize(float /*width*/, float /*height*/,
                                          TransitionCoordinator* /*coordinator*/)
    {
    }
};

class Window : public View
{
public:
    using View::View;

    // The old controller disappears and the new one appears (their
    // appearance callbacks run); the interface keeps its orientation when the
    // new controller allows it, else turns to the first one it allows.
    void SetRootViewController(const std::shared_ptr<ViewController>& controller);
    const std::shared_ptr<ViewController>& GetRootViewController() const { return m_RootViewController; }

    // The screen the window shows on; null: none (the main screen's windows
    // need not say).
    const Screen* screen = nullptr;

    void MakeKeyAndVisible() { m_KeyAndVisible = true; }
    bool IsKeyAndVisible() const { return m_KeyAndVisible; }

    // The device turned to `orientation`: when the root controller autorotates
    // to it, the controller is rotated the way the OS version does (from 8.0
    // a transition with a coordinator, before it will/did-rotate).
    void RotateToDeviceOrientation(int orientation, bool osAtLeast80);

    // Asks the root controller again whether it allows the device orientation.
    void AttemptRotationToDeviceOrientation(bool osAtLeast80);

    void SetDeviceOrientation(int orientation) { m_DeviceOrientation = orientation; }
    int GetDeviceOrientation() const { return m_DeviceOrientation; }

private:
    std::shared_ptr<ViewController> m_RootViewController;
    bool m_KeyAndVisible = false;
    int m_DeviceOrientation = 1;
};

// The rotation that turns the interface in orientation `from` into `to`.
AffineTransform RotationBetweenOrientations(int from, int to);

// The status bar's orientation, which the shell sets with the interface.
void SetStatusBarOrientation(int orientation);
int GetStatusBarOrientation();
// Whether the status bar is hidden; shown at start.
void SetStatusBarHidden(bool hidden);
bool IsStatusBarHidden();
// The status bar's frame in screen coordinates: 20 points along the top of
// the main screen, the screen's long edge in landscape (the bar then runs
// down the side, tall and narrow); a zero rectangle while hidden.
inline constexpr float kStatusBarThickness = 20.0f;
Rect GetStatusBarFrame();
} // namespace foundation
