#pragma once
// Stands in for UIKit's view hierarchy: views with frames, bounds and
// transforms, colour and opacity, hit tests and gesture recognisers; the
// window; view controllers with their appearance and rotation callbacks and
// modal presentation; and the status-bar orientation. Plain objects on the
// main thread; nothing is drawn (the rendering surface of a view is the
// graphics layer's, and the colours are only recorded).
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
class GestureRecognizer;
class Screen;
class Window;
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

// Insets of a rectangle's edges, the platform's order.
struct EdgeInsets
{
    float top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets& other) const = default;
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
    // The window at the top of this view's hierarchy, or null while the
    // hierarchy hangs in no window.
    Window* GetWindow() const { return m_Window; }

    // `rect`, given in this view's coordinates, in the coordinates of
    // `ancestor` (an ancestor, or null for the top of the hierarchy, usually
    // its window): each view on the way adds its frame's origin less its
    // bounds' origin. Transforms are not applied; no view here is drawn
    // turned. A view that is no ancestor is taken as the top.
    Rect ConvertRectToAncestor(const Rect& rect, const View* ancestor) const;
    // `rect`, given in this view's coordinates, in the coordinates of any
    // other `view` (null: the top of this hierarchy), through the top of the
    // hierarchy: as though both hung in one, under the same rules.
    Rect ConvertRectToView(const Rect& rect, const View* view) const;

    virtual void LayoutSubviews() {}

    // Whether (x, y), in this view's coordinates, lies within it: its bounds,
    // the far edges excluded.
    virtual bool PointInside(float x, float y) const;
    // The frontmost, deepest view of this hierarchy the point (in this view's
    // coordinates) lies in; hidden views, nearly transparent ones and what
    // they hold are passed over. Null when the point misses this view.
    View* HitTest(float x, float y);
    // The view has joined a window or left it (GetWindow says which): called
    // on every view of a hierarchy that moves into or out of a window, the
    // moved view first.
    virtual void DidMoveToWindow() {}
    // The view is about to be added to `superview`, or taken out of its
    // superview (null).
    virtual void WillMoveToSuperview(View* /*superview*/) {}

    // The touches of one phase that an event brings to this view (Touch.h
    // delivers them); a plain view ignores them.
    virtual void TouchesBegan(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesMoved(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesEnded(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesCancelled(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}

    // The view owns its recognisers (GestureRecognizer.h); adding one that is
    // on another view moves it. A removed one is reset and sees no more of
    // the touches it had.
    void AddGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void RemoveGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& GetGestureRecognizers() const
    {
        return m_GestureRecognizers;
    }

    AffineTransform transform;
    bool hidden = false;
    // Off: touches pass the view and what it holds by.
    bool userInteractionEnabled = true;
    // RGBA, 0 to 1; clear by default.
    float backgroundColor[4] = {0, 0, 0, 0};
    // Whether the view promises to fill its bounds with solid colour.
    bool opaque = true;
    float alpha = 1.0f;
    bool clipsToBounds = false;
    int autoresizingMask = 0;
    float contentScaleFactor = 1.0f;
    std::string name;

    // Views animate property changes only while this is on.
    static void SetAnimationsEnabled(bool enabled);
    static bool AreAnimationsEnabled();

protected:
    // A window is the top of its own hierarchy.
    void BecomeWindow();

private:
    // Sets the window of this view and its descendants, telling each that
    // changes; no recursion, however deep the hierarchy.
    void MoveToWindow(Window* window);
    // Drops `view` from the subviews, handing back the reference they held.
    std::shared_ptr<View> ForgetSubview(const View* view);

    Rect m_Frame;
    Rect m_Bounds;
    View* m_Superview = nullptr;
    Window* m_Window = nullptr;
    std::vector<std::shared_ptr<View>> m_Subviews;
    std::vector<std::shared_ptr<GestureRecognizer>> m_GestureRecognizers;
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

// Modal presentation: a controller presents at most one other at a time, and
// the presented one knows its presenter (held weakly: presenting does not keep
// it alive). Presenting and dismissing take effect a turn of the main run loop
// later, as the platform's animations end: the appearance calls, the
// presented view joining or leaving the presenter's window, then the
// completion. Only a controller owned by a shared pointer presents.
class ViewController : public std::enable_shared_from_this<ViewController>
{
public:
    virtual ~ViewController() = default;

    std::shared_ptr<View> view;
    int interfaceOrientation = 1;
    bool wantsFullScreenLayout = false;
    // The platform's transition styles: 0 cover vertical, 1 flip horizontal,
    // 2 cross dissolve, 3 partial curl. Only recorded: nothing is animated.
    int modalTransitionStyle = 0;

    // Shows `controller` over this one, its view filling the presenter's
    // window. Refused (no completion) when this controller already presents
    // one or is owned by no shared pointer, or `controller` is already
    // presented or is this one. The links hold at once; the rest a turn later.
    void PresentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion);
    // Takes away what this controller presents, with everything that one
    // presents in turn; on a controller that presents nothing, asks its
    // presenter to. The links hold until the dismissal is done, a turn later.
    // Nothing to dismiss: nothing happens.
    void DismissViewController(bool animated, std::function<void()> completion);
    std::shared_ptr<ViewController> PresentedViewController() const { return presentedViewController; }
    std::shared_ptr<ViewController> PresentingViewController() const { return m_PresentingViewController.lock(); }

    // What this controller presents. Recorders that show a sheet at once set
    // it directly; PresentViewController sets it with the presenter link.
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

protected:
    // This controller as the subclass it is, for a subclass's own callbacks
    // (this base holds the one enable_shared_from_this of the hierarchy).
    template <class Derived>
    std::shared_ptr<Derived> SharedFromDerived()
    {
        return std::static_pointer_cast<Derived>(shared_from_this());
    }
    template <class Derived>
    std::weak_ptr<Derived> WeakFromDerived()
    {
        return std::static_pointer_cast<Derived>(weak_from_this().lock());
    }

private:
    void FinishPresenting(const std::shared_ptr<ViewController>& presented, bool animated);
    void FinishDismissing(bool animated);

    std::weak_ptr<ViewController> m_PresentingViewController;
    // Set from the dismissal's request to its turn, so a second request in
    // between does not dismiss twice.
    bool m_Dismissing = false;
};

// The platform's window levels: windows of a higher level show above.
inline constexpr float kWindowLevelNormal = 0.0f;
inline constexpr float kWindowLevelStatusBar = 1000.0f;
inline constexpr float kWindowLevelAlert = 2000.0f;

class Window : public View
{
public:
    explicit Window(Rect frame = {}) : View(frame) { BecomeWindow(); }

    // The old controller disappears and the new one appears (their
    // appearance callbacks run); the interface keeps its orientation when the
    // new controller allows it, else turns to the first one it allows.
    void SetRootViewController(const std::shared_ptr<ViewController>& controller);
    const std::shared_ptr<ViewController>& GetRootViewController() const { return m_RootViewController; }

    // The screen the window shows on; null: none (the main screen's windows
    // need not say).
    const Screen* screen = nullptr;
    float windowLevel = kWindowLevelNormal;

    void MakeKeyAndVisible() { m_KeyAndVisible = true; }
    bool IsKeyAndVisible() const { return m_KeyAndVisible; }

    // The device turned to `orientation`: when the root controller autorotates
    // to it, the controller is rotated the way the OS version does (from 8.0
    // a transition with a coordinator, before it will/did-rotate). Then, when
    // the device's orientation changed, the device-orientation-change
    // notification goes out, so its observers see the interface turned.
    void RotateToDeviceOrientation(int orientation, bool osAtLeast80);

    // Asks the root controller again whether it allows the device orientation.
    void AttemptRotationToDeviceOrientation(bool osAtLeast80);

    // Posts the device-orientation-change notification when it changes.
    void SetDeviceOrientation(int orientation);
    int GetDeviceOrientation() const { return m_DeviceOrientation; }

private:
    std::shared_ptr<ViewController> m_RootViewController;
    bool m_KeyAndVisible = false;
    int m_DeviceOrientation = 1;
};

// Posted on the default notification centre (NotificationCenter.h), with no
// object, when the device's orientation changes.
inline const std::string kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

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
