#pragma once
// Stands in for UIKit's gesture recognisers: objects attached to a view that
// watch the touches going to it and its subviews, and fire their actions when
// they make out their gesture.
//
// The touch delivery of Touch.h feeds them: a touch that begins is handed to
// the recognisers of its view and of the view's ancestors (deepest first, each
// view's in the order they were added) that their delegates let receive it,
// before the views get it. A recogniser recognising (began, or recognised for
// a discrete gesture) fails or cancels the others sharing its touches, unless
// a delegate of either lets the two recognise together; one that cancels
// touches in its view then takes its touches from the views, which get them
// cancelled. Once its touches have ended, a recogniser that reached an end
// state (or never left possible) is reset to possible for the next sequence.
//
// A view owns the recognisers added to it. Main thread only.

#include "platform/foundation/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace foundation
{
class GestureRecognizer;

// The platform's states; a discrete gesture goes from possible to recognised
// (the same value as ended) or failed.
enum GestureRecognizerState : int
{
    kGestureStatePossible = 0,
    kGestureStateBegan = 1,
    kGestureStateChanged = 2,
    kGestureStateEnded = 3,
    kGestureStateCancelled = 4,
    kGestureStateFailed = 5,
    kGestureStateRecognized = kGestureStateEnded,
};

class GestureRecognizerDelegate
{
public:
    virtual ~GestureRecognizerDelegate() = default;
    // Asked as a touch begins: refusing keeps the recogniser from seeing it.
    virtual bool GestureRecognizerShouldReceiveTouch(GestureRecognizer& /*recognizer*/, const Touch& /*touch*/)
    {
        return true;
    }
    // Asked when one of the two recognises while the other is still in play.
    virtual bool GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer& /*recognizer*/,
                                                                                    GestureRecognizer& /*other*/)
    {
        return false;
    }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer>
{
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // Runs `action` whenever the state becomes began, changed, ended or
    // cancelled; `target` names it for RemoveTarget (null: removed with none).
    void AddAction(const void* target, Action action);
    // `action` runs on `target` while it lives; the recogniser does not keep it.
    template <class Target>
    void AddTarget(const std::shared_ptr<Target>& target, void (Target::*action)(GestureRecognizer&))
    {
        AddAction(target.get(), [weak = std::weak_ptr<Target>(target), action](GestureRecognizer& recognizer) {
            if (const std::shared_ptr<Target> live = weak.lock())
                ((*live).*action)(recognizer);
        });
    }
    void RemoveTarget(const void* target);

    GestureRecognizerState GetState() const { return m_State; }
    // Moves to `state`; setting began or recognised first settles which of
    // the recognisers sharing the touches go on (see above), and this one
    // fails instead when another already holds the gesture alone. From an
    // end state (ended, cancelled, failed) nothing moves it until its reset.
    void SetState(GestureRecognizerState state);

    // The view it is attached to; null once removed from it.
    View* GetView() const { return m_View; }
    // Where the touch is (or was, before its last move) in this recogniser's view.
    Point LocationOfTouch(const Touch& touch) const;
    Point PreviousLocationOfTouch(const Touch& touch) const;
    // The touches of the current sequence that have not ended.
    const std::vector<Touch*>& GetTouches() const { return m_Touches; }

    std::weak_ptr<GestureRecognizerDelegate> delegate;
    bool enabled = true;
    bool cancelsTouchesInView = true;

    // What a kind of recogniser makes of the touches; it sets the state.
    virtual void TouchesBegan(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesMoved(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesEnded(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    virtual void TouchesCancelled(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/) {}
    // Back to possible: a kind's own progress returns to its start.
    virtual void Reset() {}

private:
    friend class View;
    friend class GestureArena;

    bool MayRecognizeWith(GestureRecognizer& other);
    void RunActions();

    struct TargetAction
    {
        const void* target;
        Action run;
    };
    View* m_View = nullptr;
    GestureRecognizerState m_State = kGestureStatePossible;
    std::vector<TargetAction> m_Actions;
    std::vector<Touch*> m_Touches;
};

// A discrete recogniser: the required number of taps of one finger, each
// lifted within 10 points of where it went down.
class TapGestureRecognizer : public GestureRecognizer
{
public:
    int numberOfTapsRequired = 1;

    void TouchesBegan(const std::vector<Touch*>& touches, const TouchEvent& event) override;
    void TouchesMoved(const std::vector<Touch*>& touches, const TouchEvent& event) override;
    void TouchesEnded(const std::vector<Touch*>& touches, const TouchEvent& event) override;
    void TouchesCancelled(const std::vector<Touch*>& touches, const TouchEvent& event) override;
    void Reset() override { m_Start = {}; }

private:
    Point m_Start;
};
} // namespace foundation
