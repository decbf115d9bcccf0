/*
 * Decides which recogniser wins a shared touch, and implements the tap on top of that. The touch
 * handlers of a recogniser judge the fingers and call SetState, which on leaving possible collects
 * the rivals tracking the same touches, yields to one already holding the gesture or fails those
 * still waiting, then withholds the touches from the views and runs the actions. End states stick
 * until GestureArena resets them.
 */
#include "platform/foundation/GestureRecognizer.h"

#include "platform/foundation/GestureArena.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <cmath>

namespace foundation
{
namespace
{
// How far a tapping finger may wander before it is no tap.
constexpr float kTapSlopPoints = 10.0f;

bool Holds(GestureRecognizerState state)
{
    return state == kGestureStateBegan || state == kGestureStateChanged;
}

// `point` in `from`'s coordinates, in `to`'s.
Point ConvertPoint(Point point, const View* from, const View* to)
{
    if (from == to || from == nullptr || to == nullptr)
        return point;
    // An empty rectangle carries the point through the view conversion; its origin is the answer.
    const Rect converted = from->ConvertRectToView(Rect{point.x, point.y, 0, 0}, to);
    return Point{converted.x, converted.y};
}
} // namespace

void GestureRecognizer::AddAction(const void* target, Action action)
{
    if (action)
        m_Actions.push_back({target, std::move(action)});
}

void GestureRecognizer::RemoveTarget(const void* target)
{
    std::erase_if(m_Actions, [target](const TargetAction& entry) { return entry.target == target; });
}

Point GestureRecognizer::LocationOfTouch(const Touch& touch) const
{
    return ConvertPoint(touch.location, touch.view, m_View);
}

Point GestureRecognizer::PreviousLocationOfTouch(const Touch& touch) const
{
    return ConvertPoint(touch.previousLocation, touch.view, m_View);
}

// One consent is enough: the other's delegate is asked only when this one's is missing or refuses.
bool GestureRecognizer::MayRecognizeWith(GestureRecognizer& other)
{
    const std::shared_ptr<GestureRecognizerDelegate> mine = delegate.lock();
    if (mine && mine->GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other))
        return true;
    const std::shared_ptr<GestureRecognizerDelegate> theirs = other.delegate.lock();
    return theirs && theirs->GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this);
}

void GestureRecognizer::SetState(GestureRecognizerState state)
{
    // Only a reset leaves an end state: a gesture ends once.
    if (m_State == kGestureStateEnded || m_State == kGestureStateCancelled || m_State == kGestureStateFailed)
        return;
    // An action may drop the last other owner of this recogniser.
    const std::shared_ptr<GestureRecognizer> keep = weak_from_this().lock();
    // True just for the step out of possible, so a move from began to changed or ended does not
    // settle the rivals again.
    const bool taking = m_State == kGestureStatePossible &&
                        (state == kGestureStateBegan || state == kGestureStateRecognized);
    if (taking)
    {
        std::vector<std::shared_ptr<GestureRecognizer>> rivals;
        for (const Touch* touch : m_Touches)
        {
            for (const auto& weak : touch->gestureRecognizers)
            {
                std::shared_ptr<GestureRecognizer> other = weak.lock();
                // A rival sharing two fingers with this one is listed once.
                if (other && other.get() != this && other->m_View != nullptr &&
                    std::find(rivals.begin(), rivals.end(), other) == rivals.end() && !MayRecognizeWith(*other))
                    rivals.push_back(std::move(other));
            }
        }
        // A discrete gesture already recognised holds nothing: it is over.
        const bool heldByRival =
            std::any_of(rivals.begin(), rivals.end(), [](const auto& rival) { return Holds(rival->m_State); });
        if (heldByRival)
        {
            // Set directly and returned from, so losing runs no action and takes no touch from the
            // views.
            m_State = kGestureStateFailed;
            return;
        }
        for (const auto& rival : rivals)
        {
            // Rivals fail silently too; no longer in play, they hear nothing more until their
            // reset.
            if (rival->m_State == kGestureStatePossible)
                rival->m_State = kGestureStateFailed;
        }
    }
    // Stored before the actions run, so that they read the new state.
    m_State = state;
    if (taking && cancelsTouchesInView)
        GestureArena::WithholdFromViews(m_Touches);
    if (state != kGestureStatePossible && state != kGestureStateFailed)
        RunActions();
}

void GestureRecognizer::RunActions()
{
    // An action may add or remove actions; those present now run.
    const std::vector<TargetAction> actions = m_Actions;
    for (const TargetAction& action : actions)
        action.run(*this);
}

void TapGestureRecognizer::TouchesBegan(const std::vector<Touch*>& touches, const TouchEvent& /*event*/)
{
    // The arena has already added the new touches to this list, so a second finger counts here
    // whether it lands together with the first or later.
    if (GetTouches().size() > 1)
    {
        SetState(kGestureStateFailed);
        return;
    }
    m_Start = LocationOfTouch(*touches.front());
}

void TapGestureRecognizer::TouchesMoved(const std::vector<Touch*>& touches, const TouchEvent& /*event*/)
{
    const Point at = LocationOfTouch(*touches.front());
    // Measured from the start and per axis: 9 points right and 9 down is still a tap, 11 points
    // right alone is not.
    if (std::fabs(at.x - m_Start.x) > kTapSlopPoints || std::fabs(at.y - m_Start.y) > kTapSlopPoints)
        SetState(kGestureStateFailed);
}

void TapGestureRecognizer::TouchesEnded(const std::vector<Touch*>& touches, const TouchEvent& /*event*/)
{
    // With two taps required, the first lift has a count of 1 and fails; the reset that follows
    // lets the second, with a count of 2, be recognised.
    SetState(touches.front()->tapCount >= numberOfTapsRequired ? kGestureStateRecognized : kGestureStateFailed);
}

void TapGestureRecognizer::TouchesCancelled(const std::vector<Touch*>& /*touches*/, const TouchEvent& /*event*/)
{
    SetState(kGestureStateFailed);
}
} // namespace foundation
