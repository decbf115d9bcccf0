#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animation/StateDirection.h"

#include <cmath>
#include <vector>

// The events a state passes in one advance fire in playback order. The state
// keeps the index of the next event to consider, so an advance looks only at
// the events between its old and its new wrapped time; a jump of the time or
// a change of direction makes the next pass look the index up again.

bool AnimationState::FireEvents(float target, bool forward, AnimationEventReceiver& receiver, float offset,
                                double base, bool negate)
{
    // A target that is no number compares false with every event time, so
    // no event would ever count as beyond it.
    if (std::isnan(target))
        return true;
    const float startWrapped = m_WrappedTime;
    const int startSign = SignOf(m_Speed);
    const std::vector<AnimationEvent>& events = m_Clip->m_Events;
    const int32_t count = static_cast<int32_t>(events.size());

    if (m_EventSeek == EventSeek::Pending)
    {
        int32_t found = -1;
        if (forward)
        {
            for (int32_t i = 0; i < count && found < 0; ++i)
                if (events[i].time >= startWrapped)
                    found = i;
        }
        else
        {
            for (int32_t i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= startWrapped)
                    found = i;
        }
        if (found >= 0)
        {
            m_NextEventIndex = found;
            m_EventSeek = EventSeek::None;
        }
        else
        {
            m_EventSeek = EventSeek::FoundNothing;
        }
    }
    if (m_NextEventIndex < 0)
        return true;

    while (m_NextEventIndex < count)
    {
        // The handler may reload or destroy the clip: the event is copied.
        AnimationEvent event = m_Clip->m_Events[m_NextEventIndex];
        const float eventTime = event.time;
        if (forward ? eventTime > target : eventTime < target)
            return true;
        const uint32_t moves = m_TimeMoves;
        receiver.FireAnimationEvent(event, *this);
        if (m_Clip == nullptr)
            return false;
        if (m_EventSeek == EventSeek::Pending)
        {
            // The handler set the time, turned the speed round or stopped the state.
            if (SignOf(m_Speed) == startSign || m_TimeMoves != moves)
                return false;
            // Reversed or halted in place: the state stands exactly at the event.
            const double sinceOffset =
                negate ? -(static_cast<double>(eventTime) - offset) : static_cast<double>(eventTime) - offset;
            m_Time = base + sinceOffset;
            m_WrappedTime = eventTime;
            ++m_TimeMoves;
            if (m_Speed != 0.0f)
            {
                m_NextEventIndex += forward ? -1 : 1;
                m_EventSeek = EventSeek::None;
            }
            else
            {
                m_EventSeek = EventSeek::StoppedAtEvent;
            }
            return false;
        }
        m_NextEventIndex += forward ? 1 : -1;
        if (m_NextEventIndex <= -1)
            return true;
    }
    return true;
}

void AnimationState::SweepEvents(double previousTime, double newTime, float wrapped, bool wrappedPast,
                                 bool wrappedBelow, AnimationEventReceiver& receiver)
{
    const float start = m_RangeStart;
    const float stop = m_RangeStop;
    const float length = stop - start;
    const bool forward = m_Speed >= 0.0f;
    const double time = newTime;
    const int32_t lastEvent = static_cast<int32_t>(m_Clip->m_Events.size()) - 1;

    switch (m_WrapMode)
    {
    case WrapMode::NoWrap:
        FireEvents(wrapped, forward, receiver, start, start, false);
        return;
    case WrapMode::ClampOnce:
    case WrapMode::HoldLast:
        // Towards the unclamped time, so an event at the very end fires.
        FireEvents(static_cast<float>(time), forward, receiver, start, start, false);
        return;
    case WrapMode::Repeat:
        if (wrappedPast && length > 0.0f)
        {
            if (!FireEvents(stop, forward, receiver, start, time - (wrapped - start) - length, false))
                return;
            m_NextEventIndex = 0;
            m_EventSeek = EventSeek::None;
            FireEvents(wrapped, forward, receiver, start, time - (wrapped - start), false);
        }
        else if (wrappedBelow && length > 0.0f)
        {
            if (!FireEvents(start, forward, receiver, start, time + (stop - wrapped), false))
                return;
            m_NextEventIndex = lastEvent;
            m_EventSeek = EventSeek::None;
            FireEvents(wrapped, forward, receiver, start, time + (stop - wrapped) - length, false);
        }
        else
        {
            FireEvents(wrapped, forward, receiver, start, time - (wrapped - start), false);
        }
        return;
    case WrapMode::BackAndForth:
    {
        if (!(length > 0.0f))
        {
            FireEvents(wrapped, forward, receiver, start, time, false);
            return;
        }
        const double previousCycle = std::floor((previousTime - start) / length);
        const double cycle = std::floor((time - start) / length);
        // The direction in clip time of the new cycle.
        const bool clipForward = IsOddCycle(cycle) ? !forward : forward;
        if (cycle == previousCycle)
        {
            FireEvents(wrapped, clipForward, receiver, start, time - (wrapped - start), false);
            return;
        }
        if (clipForward)
        {
            // Turned at the start: down to it, then up from it.
            const double base = forward ? time - (wrapped - start) : time + (wrapped - start);
            if (!FireEvents(start, false, receiver, start, base, forward))
                return;
            m_NextEventIndex = m_Clip->m_Events.front().time == start ? 1 : 0;
            m_EventSeek = EventSeek::None;
            FireEvents(wrapped, true, receiver, stop, base, !forward);
        }
        else
        {
            // Turned at the end: up to it, then down from it.
            const double base = forward ? time - (stop - wrapped) : time + (stop - wrapped);
            if (!FireEvents(stop, true, receiver, stop, base, !forward))
                return;
            m_NextEventIndex = m_Clip->m_Events.back().time == stop ? lastEvent - 1 : lastEvent;
            m_EventSeek = EventSeek::None;
            FireEvents(wrapped, false, receiver, start, base, forward);
        }
        return;
    }
    default:
        return;
    }
}
