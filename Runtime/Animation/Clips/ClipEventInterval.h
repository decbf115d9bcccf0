#pragma once

#include "Runtime/Animation/Clips/AnimationEvent.h"

#include <vector>

// Calls `fire` with each event of a clip's list (ascending by time) inside
// the interval from `from` to `to` in clip time, in playback order. The near
// end is always exclusive; the far end is inclusive unless the interval wraps
// past the clip's end (forwards) or start (backwards). Equal ends fire nothing.
template <class Fire>
void FireEventsInInterval(std::vector<AnimationEvent>& events, float from, float to, bool backwards, Fire&& fire)
{
    if (from == to)
        return;
    const int count = static_cast<int>(events.size());
    if (!backwards)
    {
        if (from < to)
        {
            for (int i = 0; i < count && events[i].time <= to; ++i)
                if (events[i].time > from)
                    fire(events[i]);
            return;
        }
        for (int i = 0; i < count; ++i)
            if (events[i].time > from)
                fire(events[i]);
        for (int i = 0; i < count; ++i)
            if (events[i].time < to)
                fire(events[i]);
        return;
    }
    if (to < from)
    {
        for (int i = count - 1; i >= 0; --i)
        {
            if (events[i].time < from && events[i].time >= to)
                fire(events[i]);
            if (events[i].time <= to)
                break;
        }
        return;
    }
    for (int i = count - 1; i >= 0; --i)
        if (events[i].time < from)
            fire(events[i]);
    for (int i = count - 1; i >= 0; --i)
        if (events[i].time > to)
            fire(events[i]);
}
