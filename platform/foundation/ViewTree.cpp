/*
 * Keeps a tree of views, finds the view under a point, and drives view controllers through
 * presentation, dismissal and rotation. Parents own subviews by shared pointer while the way back
 * up is a raw pointer, so code that detaches a view clears that pointer and holds the view alive
 * while hooks run. Presenting and dismissing record their intent at once and do the visible work
 * in a later turn of the main queue. The status bar orientation is shared state: rotation and a
 * new root controller set it, and presented controllers take it over.
 */
#include "platform/foundation/ViewTree.h"

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Screen.h"

#include <algorithm>
#include <cmath>

namespace foundation
{
namespace
{
bool g_AnimationsEnabled = true;
int g_StatusBarOrientation = 1;
bool g_StatusBarHidden = false;

// Quarter turns clockwise from portrait, in the order the device passes
// through the interface orientations.
int QuarterTurns(int orientation)
{
    // Clockwise from portrait the codes run 1, 3, 2, 4. Code 1 and unknown codes count as no turn.
    switch (orientation)
    {
    case 3:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}
} // namespace

Rect IntersectionRect(const Rect& a, const Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch share nothing: {0,0,10,10} and {10,0,5,5} give left 10 and right
    // 10, hence the empty result.
    if (right <= left || bottom <= top)
        return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

bool RectsIntersect(const Rect& a, const Rect& b)
{
    const Rect shared = IntersectionRect(a, b);
    return shared.width > 0 && shared.height > 0;
}

Rect View::ConvertRectToAncestor(const Rect& rect, const View* ancestor) const
{
    // A view that is not above this one cannot end the walk, so the conversion goes to the root
    // instead.
    if (ancestor != nullptr && !IsDescendantOf(ancestor))
        ancestor = nullptr;
    Rect converted = rect;
    // Stops at the root without adding the root's own frame: the result is in the root's
    // coordinates.
    for (const View* view = this; view != ancestor && view->m_Superview != nullptr; view = view->m_Superview)
    {
        // The bounds origin is the view's inner coordinate at its top left corner. With frame x 20
        // and bounds x 5, an inner x of 8 becomes 23 in the parent.
        converted.x += view->m_Frame.x - view->m_Bounds.x;
        converted.y += view->m_Frame.y - view->m_Bounds.y;
    }
    return converted;
}

Rect View::ConvertRectToView(const Rect& rect, const View* view) const
{
    Rect converted = ConvertRectToAncestor(rect, nullptr);
    if (view != nullptr)
    {
        // An empty rectangle converted this way gives the spot where the view's inner point (0,0)
        // lies in root coordinates. Subtracting it is enough, because views here only shift and
        // never scale.
        const Rect origin = view->ConvertRectToAncestor(Rect{}, nullptr);
        converted.x -= origin.x;
        converted.y -= origin.y;
    }
    return converted;
}

Rect UnionRect(const Rect& a, const Rect& b)
{
    if (a.width <= 0 && a.height <= 0)
        return b;
    if (b.width <= 0 && b.height <= 0)
        return a;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

AffineTransform AffineTransform::Rotation(double radians)
{
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty, so a quarter turn takes (1,0)
    // to (0,1).
    return {cosine, sine, -sine, cosine, 0, 0};
}

AffineTransform AffineTransform::Concat(const AffineTransform& then) const
{
    // This transform applies first and the argument second, so the order matters: a shift by 10
    // followed by a scale of 2 gives tx 20, the reverse gives 10.
    return {a * then.a + b * then.c,
            a * then.b + b * then.d,
            c * then.a + d * then.c,
            c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx,
            tx * then.b + ty * then.d + then.ty};
}

AffineTransform AffineTransform::Inverted() const
{
    const double determinant = a * d - b * c;
    // Such a transform has no inverse; it comes back unchanged instead of dividing by zero.
    if (determinant == 0)
        return *this;
    // For a scale of 2 with tx 10 the determinant is 4, which gives a scale of 0.5 with tx -5 and
    // takes 10 back to 0.
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

View::View(Rect frame)
{
    SetFrame(frame);
}

View::~View()
{
    // Subviews whose last owner is this view are released here one by one,
    // so a deep hierarchy does not recurse through every level. One that
    // lives on leaves the window with this view.
    for (const auto& recognizer : m_GestureRecognizers)
        recognizer->m_View = nullptr;
    std::vector<std::shared_ptr<View>> pending;
    pending.swap(m_Subviews);
    while (!pending.empty())
    {
        std::shared_ptr<View> view = std::move(pending.back());
        pending.pop_back();
        view->m_Superview = nullptr;
        // A count of 1 means the local pointer is the last owner. Its children move to the work
        // list first, so its own destructor finds none to descend into.
        if (view.use_count() == 1)
        {
            for (auto& child : view->m_Subviews)
                pending.push_back(std::move(child));
            view->m_Subviews.clear();
        }
        else
        {
            // Someone else still owns this view: it keeps its own subviews and, with them, loses
            // the window.
            view->MoveToWindow(nullptr);
        }
    }
}

bool View::PointInside(float x, float y) const
{
    // The left and top edges belong to the view, the right and bottom edges do not, so of two
    // views side by side just one claims the shared edge.
    return x >= m_Bounds.x && y >= m_Bounds.y && x < m_Bounds.x + m_Bounds.width &&
           y < m_Bounds.y + m_Bounds.height;
}

View* View::HitTest(float x, float y)
{
    // Below this the platform takes a view for invisible to touches.
    constexpr float kVisibleAlpha = 0.01f;
    // A refusal here covers the whole subtree: a subview that sticks out of its parent gets no
    // touch on the part outside.
    if (hidden || !userInteractionEnabled || alpha < kVisibleAlpha || !PointInside(x, y))
        return nullptr;
    // The last subview is the front one, so the search runs backwards and the first hit wins.
    for (auto child = m_Subviews.rbegin(); child != m_Subviews.rend(); ++child)
    {
        View& view = **child;
        // The reverse of the step in ConvertRectToAncestor: with frame x 20 and bounds x 5, a
        // point at 30 becomes 15 in the subview.
        const float inX = x - view.m_Frame.x + view.m_Bounds.x;
        const float inY = y - view.m_Frame.y + view.m_Bounds.y;
        if (View* hit = view.HitTest(inX, inY))
            return hit;
    }
    return this;
}

void View::AddGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer || recognizer->m_View == this)
        return;
    // The argument may refer to the very entry in the old view's list that the removal below
    // empties, so the rest works on this copy.
    const std::shared_ptr<GestureRecognizer> keep = recognizer;
    if (recognizer->m_View != nullptr)
        recognizer->m_View->RemoveGestureRecognizer(recognizer.get());
    keep->m_View = this;
    m_GestureRecognizers.push_back(keep);
}

void View::RemoveGestureRecognizer(const GestureRecognizer* recognizer)
{
    const auto found = std::find_if(m_GestureRecognizers.begin(), m_GestureRecognizers.end(),
                                    [recognizer](const auto& held) { return held.get() == recognizer; });
    if (found == m_GestureRecognizers.end())
        return;
    // Removed inside its own action it may have no other owner: it lives
    // until this call is done with it.
    const std::shared_ptr<GestureRecognizer> removed = std::move(*found);
    m_GestureRecognizers.erase(found);
    // The link, touches and state are cleared before Reset, so an override sees a detached
    // recognizer in its starting state.
    removed->m_View = nullptr;
    removed->m_Touches.clear();
    removed->m_State = kGestureStatePossible;
    removed->Reset();
}

void View::BecomeWindow()
{
    // The cast is unchecked, so this may be called only on a view that is the base of a Window. A
    // window is thereby its own window, which RemoveFromSuperview tests for.
    m_Window = static_cast<Window*>(this);
}

void View::MoveToWindow(Window* window)
{
    if (m_Window == window)
        return;
    // A work list instead of recursion, so a deep tree does not use up the call stack.
    std::vector<View*> pending{this};
    while (!pending.empty())
    {
        View* view = pending.back();
        pending.pop_back();
        view->m_Window = window;
        for (const auto& child : view->m_Subviews)
            pending.push_back(child.get());
    }
    // The calls come once the whole hierarchy is in place, so each view sees
    // the window of every other; the moved view first. A call may change the
    // tree: the views are kept alive and told about the window they reached.
    std::vector<std::shared_ptr<View>> told;
    std::vector<View*> walk{this};
    while (!walk.empty())
    {
        View* view = walk.back();
        walk.pop_back();
        // Collects every descendant before the first hook runs, each parent ahead of its own
        // subviews.
        for (auto child = view->m_Subviews.rbegin(); child != view->m_Subviews.rend(); ++child)
        {
            told.push_back(*child);
            walk.push_back(child->get());
        }
    }
    // Nothing here keeps this view itself alive during the hook; the callers in this file hold a
    // shared pointer to it.
    DidMoveToWindow();
    for (const auto& view : told)
    {
        // A hook that ran earlier may have moved this view to another window; that move made its
        // own calls.
        if (view->m_Window == window)
            view->DidMoveToWindow();
    }
}

void View::SetFrame(const Rect& frame)
{
    m_Frame = frame;
    // The bounds origin goes back to zero too, so an offset set before is lost.
    m_Bounds = {0, 0, frame.width, frame.height};
}

void View::AddSubview(const std::shared_ptr<View>& view)
{
    // Only a view with subviews can be an ancestor of this one: adding a
    // leaf, as a tree is built, skips the walk up this view's whole chain.
    if (!view || view.get() == this || (!view->m_Subviews.empty() && IsDescendantOf(view.get())))
        return;
    // Keep the view alive while it moves from one parent to the other.
    const std::shared_ptr<View> keep = view;
    // Told while the old link still stands. The old parent is read only afterwards, since the hook
    // may change it.
    keep->WillMoveToSuperview(this);
    View* oldParent = keep->m_Superview;
    if (oldParent != nullptr)
    {
        // With the same parent as before, the view leaves the list and is appended again: it comes
        // to the front and is not listed twice.
        keep->m_Superview = nullptr;
        oldParent->ForgetSubview(keep.get());
    }
    keep->m_Superview = this;
    m_Subviews.push_back(keep);
    // Comes last, so the window hooks find the view already linked into its new place.
    keep->MoveToWindow(m_Window);
}

void View::RemoveFromSuperview()
{
    View* parent = m_Superview;
    if (parent == nullptr)
        return;
    {
        // Telling it may release the parent's last hold on it elsewhere.
        const auto held = std::find_if(parent->m_Subviews.begin(), parent->m_Subviews.end(),
                                       [this](const std::shared_ptr<View>& child) { return child.get() == this; });
        const std::shared_ptr<View> alive = held != parent->m_Subviews.end() ? *held : nullptr;
        WillMoveToSuperview(nullptr);
        // Told, the view may have moved on already.
        if (m_Superview != parent)
            return;
    }
    m_Superview = nullptr;
    // The view may have no other owner: it stays alive while it is told.
    std::shared_ptr<View> keep = parent->ForgetSubview(this);
    // A view that is its own window keeps it when taken out of a parent, and one without a window
    // has nothing to be told.
    if (keep && keep->m_Window != nullptr && keep->m_Window != static_cast<const View*>(keep.get()))
        keep->MoveToWindow(nullptr);
}

std::shared_ptr<View> View::ForgetSubview(const View* view)
{
    const auto found = std::find_if(m_Subviews.begin(), m_Subviews.end(),
                                    [view](const std::shared_ptr<View>& child) { return child.get() == view; });
    if (found == m_Subviews.end())
        return nullptr;
    // Takes the view off the list and nothing more: the superview link and the window are left to
    // the caller. The returned pointer may be the last owner.
    std::shared_ptr<View> removed = std::move(*found);
    m_Subviews.erase(found);
    return removed;
}

void View::BringSubviewToFront(const View* view)
{
    auto found = std::find_if(m_Subviews.begin(), m_Subviews.end(),
                              [view](const std::shared_ptr<View>& child) { return child.get() == view; });
    if (found == m_Subviews.end())
        return;
    // This copy keeps the view alive between the erase and the append.
    std::shared_ptr<View> moved = *found;
    m_Subviews.erase(found);
    m_Subviews.push_back(std::move(moved));
}

bool View::IsDescendantOf(const View* ancestor) const
{
    // A view counts as its own descendant, and a null ancestor gives false.
    for (const View* view = this; view != nullptr; view = view->m_Superview)
    {
        if (view == ancestor)
            return true;
    }
    return false;
}

void View::SetAnimationsEnabled(bool enabled)
{
    g_AnimationsEnabled = enabled;
}

bool View::AreAnimationsEnabled()
{
    return g_AnimationsEnabled;
}

void TransitionCoordinator::AnimateAlongside(std::function<void()> animation,
                                             std::function<void()> completion)
{
    // Empty functions are dropped here, so Finish can call each entry without a test.
    if (animation)
        m_Animations.push_back(std::move(animation));
    if (completion)
        m_Completions.push_back(std::move(completion));
}

void TransitionCoordinator::Finish()
{
    std::vector<std::function<void()>> animations;
    // Swapped out first, so an animation that adds another does not change the list being walked;
    // the new one waits for the next Finish. A completion added by an animation still runs in this
    // call, as that list is swapped later.
    animations.swap(m_Animations);
    for (auto& animation : animations)
        animation();
    std::vector<std::function<void()>> completions;
    completions.swap(m_Completions);
    for (auto& completion : completions)
        completion();
}

void ViewController::PresentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion)
{
    const std::weak_ptr<ViewController> presenter = weak_from_this();
    // A refused request ends without calling its completion. The presenter must be owned by a
    // shared pointer, or its weak pointer is already expired here.
    if (!controller || controller.get() == this || presenter.expired() || presentedViewController ||
        !controller->m_PresentingViewController.expired())
        return;
    // Linked at once, before anything is shown, so a second request made ahead of the queued turn
    // is refused.
    presentedViewController = controller;
    controller->m_PresentingViewController = presenter;
    // The queued work holds the presenter only weakly and so does not prolong its life, while the
    // presented controller is held until the turn has run.
    RunLoop::Main().PerformOnMainQueue(
        [presenter, controller = std::move(controller), animated, completion = std::move(completion)]
        {
            const std::shared_ptr<ViewController> from = presenter.lock();
            // Gone, or its link was cut by hand before the turn: nothing is shown.
            if (!from || from->presentedViewController != controller)
                return;
            from->FinishPresenting(controller, animated);
            if (completion)
                completion();
        });
}

void ViewController::FinishPresenting(const std::shared_ptr<ViewController>& presented, bool animated)
{
    Window* window = view ? view->GetWindow() : nullptr;
    ViewWillDisappear(animated);
    presented->interfaceOrientation = g_StatusBarOrientation;
    presented->ViewWillAppear(animated);
    // Without a window the controllers still get all four calls, but no view is placed.
    if (window != nullptr && presented->view)
    {
        presented->view->SetFrame(window->GetBounds());
        window->AddSubview(presented->view);
    }
    ViewDidDisappear(animated);
    presented->ViewDidAppear(animated);
}

void ViewController::DismissViewController(bool animated, std::function<void()> completion)
{
    std::shared_ptr<ViewController> owner;
    ViewController* dismisser = this;
    // A controller that presents something dismisses that; otherwise its presenter dismisses it.
    // If A presents B and B presents C, a call on B or C removes C, and a call on A removes both B
    // and C.
    if (!presentedViewController)
    {
        owner = m_PresentingViewController.lock();
        dismisser = owner.get();
    }
    // The flag stays up until the queued turn runs, so a repeated request is dropped along with
    // its completion.
    if (dismisser == nullptr || !dismisser->presentedViewController || dismisser->m_Dismissing)
        return;
    dismisser->m_Dismissing = true;
    RunLoop::Main().PerformOnMainQueue(
        [weakDismisser = dismisser->weak_from_this(), animated, completion = std::move(completion)]
        {
            const std::shared_ptr<ViewController> from = weakDismisser.lock();
            if (!from)
                return;
            from->FinishDismissing(animated);
            if (completion)
                completion();
        });
}

void ViewController::FinishDismissing(bool animated)
{
    // Lowered before the early return below, or a link cut in the meantime would block later
    // dismissals.
    m_Dismissing = false;
    // The presented controllers from the top down: each leaves the screen.
    std::vector<std::shared_ptr<ViewController>> chain;
    // Holds strong pointers, since the links that own these controllers are reset further down
    // while calls to them are still due.
    for (std::shared_ptr<ViewController> presented = presentedViewController; presented;
         presented = presented->presentedViewController)
        chain.push_back(presented);
    if (chain.empty())
        return;
    std::reverse(chain.begin(), chain.end());
    for (const auto& leaving : chain)
        leaving->ViewWillDisappear(animated);
    ViewWillAppear(animated);
    for (const auto& leaving : chain)
    {
        if (leaving->view)
            leaving->view->RemoveFromSuperview();
    }
    // The links go before the last calls, so a did-appear or a completion
    // may present again.
    for (const auto& leaving : chain)
    {
        leaving->presentedViewController.reset();
        leaving->m_PresentingViewController.reset();
        leaving->m_Dismissing = false;
    }
    presentedViewController.reset();
    for (const auto& leaving : chain)
        leaving->ViewDidDisappear(animated);
    ViewDidAppear(animated);
}

void Window::SetRootViewController(const std::shared_ptr<ViewController>& controller)
{
    if (controller == m_RootViewController)
        return;
    // Keeps the old controller alive for its last call, after the member has let go of it.
    const std::shared_ptr<ViewController> old = m_RootViewController;
    if (old)
        old->ViewWillDisappear(false);
    if (controller)
    {
        // The interface keeps its orientation when the new controller allows
        // it, else turns to the first orientation the controller allows.
        const int mask = controller->SupportedInterfaceOrientations();
        int orientation = g_StatusBarOrientation;
        // Bit n of the mask allows orientation n. With mask 24 (bits 3 and 4) and a current
        // orientation of 1, the loop tries 1 and 2 in vain and stops at 3.
        for (int candidate = 1; candidate <= 4 && (mask & (1 << orientation)) == 0; ++candidate)
            orientation = candidate;
        // If the mask allows none of the four, the loop ends on a refused orientation and the
        // interface stays as it was.
        if ((mask & (1 << orientation)) != 0)
            g_StatusBarOrientation = orientation;
        controller->interfaceOrientation = g_StatusBarOrientation;
        controller->ViewWillAppear(false);
    }
    m_RootViewController = controller;
    if (old)
        old->ViewDidDisappear(false);
    if (controller)
        controller->ViewDidAppear(false);
}

AffineTransform RotationBetweenOrientations(int from, int to)
{
    // Adding 4 keeps the remainder from going negative: from 4 to 1 is 0 - 3 + 4 = 1, a single
    // turn. Three turns one way become one turn the other way, so from 1 to 4 gives -90 degrees.
    int turns = (QuarterTurns(to) - QuarterTurns(from) + 4) % 4;
    if (turns == 3)
        turns = -1;
    return AffineTransform::Rotation(turns * M_PI / 2.0);
}

void Window::RotateToDeviceOrientation(int orientation, bool osAtLeast80)
{
    const bool changed = orientation != m_DeviceOrientation;
    m_DeviceOrientation = orientation;
    // The interface turns before the notification goes out, so observers find the new orientation
    // in place. The attempt is made even when the device orientation is the same, as the
    // controller may allow now what it refused before.
    AttemptRotationToDeviceOrientation(osAtLeast80);
    if (changed)
        NotificationCenter::Default().Post(kDeviceOrientationDidChangeNotification);
}

void Window::SetDeviceOrientation(int orientation)
{
    if (orientation == m_DeviceOrientation)
        return;
    m_DeviceOrientation = orientation;
    // Records and announces the orientation without turning the interface.
    NotificationCenter::Default().Post(kDeviceOrientationDidChangeNotification);
}

void Window::AttemptRotationToDeviceOrientation(bool osAtLeast80)
{
    // A strong copy, since the controller's own callbacks may replace the root controller.
    const std::shared_ptr<ViewController> controller = m_RootViewController;
    const int orientation = m_DeviceOrientation;
    // Device orientations outside 1 to 4 leave the interface as it is, and the test also keeps the
    // shift below in range.
    if (!controller || orientation < 1 || orientation > 4 || !controller->ShouldAutorotate())
        return;
    if ((controller->SupportedInterfaceOrientations() & (1 << orientation)) == 0)
        return;
    const int old = controller->interfaceOrientation;
    if (old == orientation)
        return;
    if (osAtLeast80)
    {
        TransitionCoordinator coordinator(RotationBetweenOrientations(old, orientation));
        const Rect bounds = GetBounds();
        controller->ViewWillTransitionToSize(bounds.height, bounds.width, &coordinator);
        controller->interfaceOrientation = orientation;
        g_StatusBarOrientation = orientation;
        // Runs after the new orientation is stored, so the animations and completions queued by
        // the controller see it.
        coordinator.Finish();
    }
    else
    {
        controller->WillRotateToInterfaceOrientation(orientation, 0.3);
        controller->interfaceOrientation = orientation;
        g_StatusBarOrientation = orientation;
        controller->DidRotateFromInterfaceOrientation(old);
    }
}

void SetStatusBarOrientation(int orientation)
{
    g_StatusBarOrientation = orientation;
}

int GetStatusBarOrientation()
{
    return g_StatusBarOrientation;
}
void SetStatusBarHidden(bool hidden)
{
    g_StatusBarHidden = hidden;
}

bool IsStatusBarHidden()
{
    return g_StatusBarHidden;
}

Rect GetStatusBarFrame()
{
    if (g_StatusBarHidden)
        return Rect{};
    const std::shared_ptr<Screen> screen = GetMainScreen();
    // With no screen the bounds are empty, and the bar keeps its thickness but has no length.
    const Rect bounds = screen ? screen->GetBounds() : Rect{};
    const bool landscape = g_StatusBarOrientation == 3 || g_StatusBarOrientation == 4;
    // The frame stays in portrait coordinates, so in landscape the thickness is the width. Taking
    // the longer or shorter side makes the result independent of how the screen reports its
    // bounds: for 320 by 480 the bar is 480 long in landscape and 320 in portrait.
    if (landscape)
        return Rect{0, 0, kStatusBarThickness, std::max(bounds.width, bounds.height)};
    return Rect{0, 0, std::min(bounds.width, bounds.height), kStatusBarThickness};
}
} // namespace foundation
