/*
 * Turns the first touch-down into a recognition and every later phase of the touch into a failure.
 * Each override passes the event to the base class before it sets its own state.
 */
#include "publisher/AdnexaSDK/Internal/MPUserInteractionGestureRecognizer.h"

namespace adnexa
{
void MPUserInteractionGestureRecognizer::TouchesBegan(const std::vector<foundation::Touch*>& touches,
                                                      const foundation::TouchEvent& event)
{
    GestureRecognizer::TouchesBegan(touches, event);
    // Recognises only from the possible state, so another finger coming down after recognition
    // does not trigger it again.
    if (GetState() == foundation::kGestureStatePossible)
        SetState(foundation::kGestureStateRecognized);
}

void MPUserInteractionGestureRecognizer::TouchesMoved(const std::vector<foundation::Touch*>& touches,
                                                      const foundation::TouchEvent& event)
{
    GestureRecognizer::TouchesMoved(touches, event);
    // Set without looking at the current state, so a move ends the attempt whether or not it was
    // recognised before.
    SetState(foundation::kGestureStateFailed);
}

void MPUserInteractionGestureRecognizer::TouchesEnded(const std::vector<foundation::Touch*>& touches,
                                                      const foundation::TouchEvent& event)
{
    GestureRecognizer::TouchesEnded(touches, event);
    SetState(foundation::kGestureStateFailed);
}

void MPUserInteractionGestureRecognizer::TouchesCancelled(const std::vector<foundation::Touch*>& touches,
                                                          const foundation::TouchEvent& event)
{
    GestureRecognizer::TouchesCancelled(touches, event);
    SetState(foundation::kGestureStateFailed);
}
} // namespace adnexa
