/*
 * Recognizes a one-finger zig-zag: strokes to the right and to the left in turn, each long enough,
 * within a narrow horizontal band. TouchesMoved hands each movement to zigRight or zagLeft
 * according to m_State, the recognizer's own progress, which is separate from the gesture state
 * kept by the base class. m_InflectionPoint marks where the current stroke began, and
 * m_ThresholdReached whether it is long enough yet. Success is announced only when the finger
 * lifts.
 */
#include "publisher/AdnexaSDK/Internal/MPAdAlertGestureRecognizer.h"

#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <cmath>

namespace adnexa
{
void MPAdAlertGestureRecognizer::setMinTrackedDistanceForZigZag(float distance)
{
    // Only the upper side is limited: a larger distance is cut to the maximum, a smaller one is
    // taken as it is.
    m_MinTrackedDistanceForZigZag = std::min(distance, kMPAdAlertMaxZigZagDistance);
}

void MPAdAlertGestureRecognizer::resetToInitialState()
{
    // Resets the progress only; the base class's gesture state stays as it was, which TouchesEnded
    // relies on.
    m_State = MPAdAlertGestureRecognizerState_ZigRight1;
    m_InflectionPoint = {};
    m_StartingPoint = {};
    m_ThresholdReached = false;
    m_CurNumZigZags = 0;
}

void MPAdAlertGestureRecognizer::TouchesBegan(const std::vector<foundation::Touch*>& touches,
                                              const foundation::TouchEvent& /*event*/)
{
    // The second test catches a finger that lands later: it arrives as a single new touch while
    // another is already tracked.
    if (touches.size() != 1 || GetTouches().size() > 1)
    {
        SetState(foundation::kGestureStateFailed);
        return;
    }
    m_StartingPoint = LocationOfTouch(*touches.front());
    m_InflectionPoint = m_StartingPoint;
}

bool MPAdAlertGestureRecognizer::isInsideBand(foundation::Point location) const
{
    const foundation::View* view = GetView();
    if (view == nullptr)
        return false;
    const foundation::Rect& bounds = view->GetBounds();
    const bool inBounds = location.x >= bounds.x && location.y >= bounds.y &&
                          location.x <= bounds.x + bounds.width && location.y <= bounds.y + bounds.height;
    // Drift is measured from where the touch began, not from the previous position, so a slow
    // slant adds up and leaves the band. The edges count as inside.
    return inBounds && std::fabs(location.y - m_StartingPoint.y) <= kMPAdAlertMaxVerticalDrift;
}

void MPAdAlertGestureRecognizer::TouchesMoved(const std::vector<foundation::Touch*>& touches,
                                              const foundation::TouchEvent& /*event*/)
{
    if (GetState() == foundation::kGestureStateFailed || touches.empty())
        return;
    const foundation::Point location = LocationOfTouch(*touches.front());
    const foundation::Point previous = PreviousLocationOfTouch(*touches.front());
    if (!isInsideBand(location))
    {
        // Once enough strokes are made, leaving the band no longer spoils the gesture.
        if (m_State != MPAdAlertGestureRecognizerState_Recognized)
            SetState(foundation::kGestureStateFailed);
        return;
    }
    if (m_State == MPAdAlertGestureRecognizerState_ZigRight1)
        zigRight(location, previous);
    else if (m_State == MPAdAlertGestureRecognizerState_ZagLeft2)
        zagLeft(location, previous);
}

void MPAdAlertGestureRecognizer::zigRight(foundation::Point location, foundation::Point previous)
{
    if (location.x > previous.x)
    {
        // The distance runs from the start of the stroke, so small moves add up: with a minimum of
        // 50 and a start at x = 100, 130 is not enough but 150 is. Movement with unchanged x takes
        // neither branch.
        if (location.x - m_InflectionPoint.x >= m_MinTrackedDistanceForZigZag)
            m_ThresholdReached = true;
    }
    else if (location.x < previous.x)
    {
        // Turning back before the stroke is long enough fails the gesture, however small the step
        // back.
        if (!m_ThresholdReached)
        {
            SetState(foundation::kGestureStateFailed);
            return;
        }
        // The new stroke is measured from the first position after the turn, not from the extreme:
        // after 160 and then 157, it starts at 157.
        m_InflectionPoint = location;
        m_State = MPAdAlertGestureRecognizerState_ZagLeft2;
        m_ThresholdReached = false;
    }
}

void MPAdAlertGestureRecognizer::zagLeft(foundation::Point location, foundation::Point previous)
{
    if (location.x < previous.x)
    {
        if (m_InflectionPoint.x - location.x >= m_MinTrackedDistanceForZigZag)
        {
            // The flag makes each left stroke count once, however far it goes on. Counting at the
            // threshold, not at the turn, means the last stroke needs no turn back.
            if (!m_ThresholdReached)
                ++m_CurNumZigZags;
            m_ThresholdReached = true;
            // In this state TouchesMoved calls neither stroke method, so further changes of
            // direction have no effect.
            if (m_CurNumZigZags >= numZigZagsForRecognition)
                m_State = MPAdAlertGestureRecognizerState_Recognized;
        }
    }
    else if (location.x > previous.x)
    {
        if (!m_ThresholdReached)
        {
            SetState(foundation::kGestureStateFailed);
            return;
        }
        m_InflectionPoint = location;
        m_State = MPAdAlertGestureRecognizerState_ZigRight1;
        m_ThresholdReached = false;
    }
}

void MPAdAlertGestureRecognizer::TouchesEnded(const std::vector<foundation::Touch*>& /*touches*/,
                                              const foundation::TouchEvent& /*event*/)
{
    // Saved first, because the reset clears m_State.
    const bool complete = m_State == MPAdAlertGestureRecognizerState_Recognized;
    resetToInitialState();
    // A gesture that failed on the way is no longer in the possible state, so lifting the finger
    // cannot turn it into a success.
    if (GetState() == foundation::kGestureStatePossible && complete)
        SetState(foundation::kGestureStateRecognized);
}

void MPAdAlertGestureRecognizer::TouchesCancelled(const std::vector<foundation::Touch*>& /*touches*/,
                                                  const foundation::TouchEvent& /*event*/)
{
    resetToInitialState();
    SetState(foundation::kGestureStateFailed);
}
} // namespace adnexa
