/*
 * Plays finger sequences into a small tree of window, parent and child, and checks what the
 * touched view and the recognisers on it or its parent get to hear. A recogniser follows the
 * touches and reports through SetState, which runs its actions; the tests log the state seen by
 * each action. Once a recogniser takes a touch, the view gets a cancel in place of the rest. The
 * fixture's clock runs on between gestures, so each press starts a new sequence.
 */
#include "platform/foundation/GestureRecognizer.h"

#include "platform/foundation/Button.h"
#include "platform/foundation/Touch.h"
#include "platform/foundation/ViewTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace foundation;

// Records the phases it is handed, as a page or a control would react.
class TouchLoggingView : public View
{
public:
    using View::View;
    void TouchesBegan(const std::vector<Touch*>&, const TouchEvent&) override { phases.push_back("began"); }
    void TouchesMoved(const std::vector<Touch*>&, const TouchEvent&) override { phases.push_back("moved"); }
    void TouchesEnded(const std::vector<Touch*>&, const TouchEvent&) override { phases.push_back("ended"); }
    void TouchesCancelled(const std::vector<Touch*>&, const TouchEvent&) override { phases.push_back("cancelled"); }
    std::vector<std::string> phases;
};

// A continuous gesture: begins on the first move, changes on every other, ends
// with the finger.
class DragRecognizer : public GestureRecognizer
{
public:
    void TouchesMoved(const std::vector<Touch*>&, const TouchEvent&) override
    {
        // With the three moves that Drag makes, this gives began, changed, changed, and the
        // release adds ended.
        SetState(GetState() == kGestureStatePossible ? kGestureStateBegan : kGestureStateChanged);
    }
    void TouchesEnded(const std::vector<Touch*>&, const TouchEvent&) override
    {
        // A press released without a move never began, so it can only fail; ended is kept for a
        // drag that did begin.
        if (GetState() == kGestureStatePossible)
            SetState(kGestureStateFailed);
        else
            SetState(kGestureStateEnded);
    }
    void Reset() override { ++resets; }
    int resets = 0;
};

class Delegate : public GestureRecognizerDelegate
{
public:
    bool GestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override
    {
        // The touch keeps the view it was pressed on, even when the recogniser sits further up the
        // tree, so the cast finds a button below the recogniser's own view.
        return dynamic_cast<Button*>(touch.view) == nullptr;
    }
    bool GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                            GestureRecognizer&) override
    {
        // One answer for whichever pair is asked about; the test flips it to compare both
        // outcomes.
        return together;
    }
    bool together = false;
};

class Gestures : public ::testing::Test
{
protected:
    // The parent fills the window from its origin, so a point in the child differs from the same
    // point in the parent only by the child's offset of (10, 20).
    Gestures()
    {
        window.AddSubview(parent);
        parent->AddSubview(child);
    }
    // Counts the actions of `recognizer` by the state it was in.
    template <class Recognizer>
    std::shared_ptr<Recognizer> Attach(View& view, std::vector<int>& states)
    {
        auto recognizer = std::make_shared<Recognizer>();
        // The action holds a reference to the caller's vector, which must live as long as touches
        // can still reach the recogniser. Tests that attach inside a loop therefore remove it
        // before the vector goes out of scope.
        recognizer->AddAction(nullptr, [&states](GestureRecognizer& r) { states.push_back(r.GetState()); });
        view.AddGestureRecognizer(recognizer);
        return recognizer;
    }
    // Press and release share one point, given in the coordinates of `view`.
    void Tap(View* view, Point at)
    {
        finger.Press(view, at, clock);
        finger.Release(at, clock + 0.05);
        clock += 1.0;
    }
    void Drag(View* view, Point from, float by)
    {
        finger.Press(view, from, clock);
        // Three equal steps along x: from 5 by 30 the finger passes 15, 25 and 35, and is released
        // at 35. `by` is a float, so the division loses no fraction.
        for (int step = 1; step <= 3; ++step)
            finger.Move(Point{from.x + by * step / 3, from.y}, clock + 0.01 * step);
        finger.Release(Point{from.x + by, from.y}, clock + 0.1);
        clock += 1.0;
    }

    Window window{Rect{0, 0, 320, 480}};
    std::shared_ptr<View> parent = std::make_shared<View>(Rect{0, 0, 320, 480});
    std::shared_ptr<TouchLoggingView> child = std::make_shared<TouchLoggingView>(Rect{10, 20, 100, 100});
    PointerFinger finger;
    double clock = 0;
};

TEST_F(Gestures, ARecognisedTapTakesTheTouchFromTheViewOnlyWhenItCancelsTouches)
{
    const struct
    {
        bool cancels;
        std::vector<std::string> viewSees;
    } cases[] = {{true, {"began", "cancelled"}}, {false, {"began", "ended"}}};
    for (const auto& c : cases)
    {
        std::vector<int> states;
        // The tap sits on the parent while the child is touched, so this also shows that a
        // recogniser higher up can cancel the child's touch.
        auto tap = Attach<TapGestureRecognizer>(*parent, states);
        tap->cancelsTouchesInView = c.cancels;
        child->phases.clear();
        Tap(child.get(), {5, 5});
        EXPECT_EQ(states, std::vector<int>{kGestureStateRecognized}) << c.cancels;
        EXPECT_EQ(child->phases, c.viewSees) << c.cancels;
        EXPECT_EQ(tap->GetState(), kGestureStatePossible) << "reset once the touch has ended";
        // Left attached, the cancelling tap of the first case would still act in the second one
        // and write to a vector that is gone.
        parent->RemoveGestureRecognizer(tap.get());
    }
}

TEST_F(Gestures, ATapFailsWhenTheFingerWandersOrASecondFingerComes)
{
    std::vector<int> states;
    Attach<TapGestureRecognizer>(*child, states);
    Drag(child.get(), {5, 5}, 11);
    EXPECT_TRUE(states.empty()) << "11 points is no tap";
    EXPECT_EQ(child->phases.back(), "ended") << "a failed recogniser leaves the touch to the view";

    // Two touches are made by hand so that they overlap in one sequence. The second one's event
    // names it alone in the first list and both fingers in the second.
    Touch first;
    Touch second;
    first.view = second.view = child.get();
    second.location = {50, 50};
    SendTouchEvent(TouchEvent{{&first}, {&first}});
    SendTouchEvent(TouchEvent{{&second}, {&first, &second}});
    // Both fingers lift in one event, which finishes the sequence; the tap that follows can then
    // start from a clean state.
    first.phase = second.phase = kTouchPhaseEnded;
    SendTouchEvent(TouchEvent{{&first, &second}, {&first, &second}});
    EXPECT_TRUE(states.empty());

    Tap(child.get(), {5, 5});
    EXPECT_EQ(states, std::vector<int>{kGestureStateRecognized}) << "each sequence starts afresh";
}

TEST_F(Gestures, TouchLocationsAreGivenInTheRecognisersView)
{
    class Where : public GestureRecognizer
    {
    public:
        void TouchesMoved(const std::vector<Touch*>& touches, const TouchEvent&) override
        {
            now = LocationOfTouch(*touches.front());
            before = PreviousLocationOfTouch(*touches.front());
        }
        Point now, before;
    };
    auto where = std::make_shared<Where>();
    parent->AddGestureRecognizer(where);
    finger.Press(child.get(), {5, 5}, 0);
    finger.Move({7, 9}, 0.1);
    // The finger is moved in the child's coordinates but read in the parent's: (5, 5) plus the
    // child's origin (10, 20) is (15, 25), and (7, 9) becomes (17, 29).
    EXPECT_EQ(where->before, (Point{15, 25}));
    EXPECT_EQ(where->now, (Point{17, 29}));
    finger.Release({7, 9}, 0.2);
}

TEST_F(Gestures, TheDelegateKeepsTouchesOnButtonsAwayFromTheRecogniser)
{
    auto button = std::make_shared<Button>(0, Rect{0, 0, 30, 30});
    child->AddSubview(button);
    auto delegate = std::make_shared<Delegate>();
    std::vector<int> states;
    auto tap = Attach<TapGestureRecognizer>(*parent, states);
    tap->delegate = delegate;
    // (3, 3) lies on the button. The next tap at (50, 50) is outside its 30 by 30 area and lands
    // on the child, which shows that the recogniser still works and only the button's touch was
    // withheld.
    Tap(button.get(), {3, 3});
    EXPECT_TRUE(states.empty());
    Tap(child.get(), {50, 50});
    EXPECT_EQ(states, std::vector<int>{kGestureStateRecognized});
}

TEST_F(Gestures, RecognisersSharingTouchesRecogniseTogetherOnlyWhenADelegateLetsThem)
{
    const struct
    {
        bool together;
        std::vector<int> dragStates;
        std::vector<int> outerDragStates;
    } cases[] = {
        {false, {kGestureStateBegan, kGestureStateChanged, kGestureStateChanged, kGestureStateEnded}, {}},
        {true,
         {kGestureStateBegan, kGestureStateChanged, kGestureStateChanged, kGestureStateEnded},
         {kGestureStateBegan, kGestureStateChanged, kGestureStateChanged, kGestureStateEnded}},
    };
    for (const auto& c : cases)
    {
        auto delegate = std::make_shared<Delegate>();
        delegate->together = c.together;
        std::vector<int> dragStates, outerStates, tapStates;
        auto drag = Attach<DragRecognizer>(*child, dragStates);
        auto outer = Attach<DragRecognizer>(*parent, outerStates);
        auto tap = Attach<TapGestureRecognizer>(*parent, tapStates);
        // Only the outer drag has a delegate, so a yes from one of the two sides is enough to let
        // both run.
        outer->delegate = delegate;
        Drag(child.get(), {5, 5}, 30);
        EXPECT_EQ(dragStates, c.dragStates) << c.together;
        EXPECT_EQ(outerStates, c.outerDragStates) << "the deeper one took the gesture first; " << c.together;
        EXPECT_TRUE(tapStates.empty());
        EXPECT_EQ(outer->GetState(), kGestureStatePossible);
        EXPECT_EQ(outer->resets, 1) << "the loser is reset after its sequence too";
        child->RemoveGestureRecognizer(drag.get());
        parent->RemoveGestureRecognizer(outer.get());
        parent->RemoveGestureRecognizer(tap.get());
    }
}

TEST_F(Gestures, ARecogniserRemovedAndReleasedInItsOwnActionHearsNoMore)
{
    std::vector<int> states;
    std::shared_ptr<DragRecognizer> drag = Attach<DragRecognizer>(*child, states);
    std::weak_ptr<DragRecognizer> watched = drag;
    // The view and `drag` are the two owners, and both let go while the recogniser is still inside
    // SetState. Whoever delivers the touch has to hold it until the call returns, and drop it
    // afterwards for `watched` to expire.
    drag->AddAction(nullptr, [this, &drag](GestureRecognizer& self) {
        child->RemoveGestureRecognizer(&self);
        drag.reset();
    });
    Drag(child.get(), {5, 5}, 30);
    // The two later moves and the release must not reach it, so the first state stays the only
    // one.
    EXPECT_EQ(states, std::vector<int>{kGestureStateBegan});
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(child->phases, (std::vector<std::string>{"began", "cancelled"}))
        << "the touch it took stays taken for the rest of its sequence";
}

TEST_F(Gestures, AViewTakenOutOfTheTreeInTheActionStillHearsItsTouchCancelled)
{
    std::vector<int> states;
    auto tap = Attach<TapGestureRecognizer>(*child, states);
    // The fixture's own pointer keeps the child alive after the removal. The cancel has to follow
    // the view stored in the touch, as a walk down from the window would no longer find it.
    tap->AddAction(nullptr, [this](GestureRecognizer&) { child->RemoveFromSuperview(); });
    Tap(child.get(), {5, 5});
    EXPECT_EQ(states, std::vector<int>{kGestureStateRecognized});
    EXPECT_EQ(child->GetSuperview(), nullptr);
    EXPECT_EQ(child->phases, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_EQ(tap->GetView(), child.get()) << "a recogniser belongs to its view, not to the window";
}

TEST_F(Gestures, TargetsAreNotKeptAliveAndCanBeRemoved)
{
    struct Target
    {
        void Handle(GestureRecognizer&) { ++calls; }
        int calls = 0;
    };
    auto target = std::make_shared<Target>();
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->AddTarget(target, &Target::Handle);
    child->AddGestureRecognizer(tap);
    Tap(child.get(), {5, 5});
    EXPECT_EQ(target->calls, 1);
    tap->RemoveTarget(target.get());
    Tap(child.get(), {5, 5});
    EXPECT_EQ(target->calls, 1);

    tap->AddTarget(target, &Target::Handle);
    std::weak_ptr<Target> watched = target;
    // This was the test's only owning pointer, so expiry proves that the recogniser holds the
    // target weakly.
    target.reset();
    EXPECT_TRUE(watched.expired());
    Tap(child.get(), {5, 5}); // must not reach the released target
}
} // namespace
