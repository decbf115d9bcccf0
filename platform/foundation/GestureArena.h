#pragma once
// The part of touch delivery that serves gesture recognisers
// (GestureRecognizer.h): Touch.cpp hands each event here before the views
// get it. Main thread only.

#include <vector>

namespace foundation
{
struct Touch;
struct TouchEvent;

class GestureArena
{
public:
    // Gives the event's began touches to the recognisers that take them,
    // feeds every recogniser its touches of the event, resets those whose
    // sequence is over and tells the views of the touches taken from them.
    static void Deliver(const TouchEvent& event);

    // A recogniser that cancels touches in its view has recognised: the views
    // get these touches cancelled, now or, during a delivery, once the
    // recognisers have had the event, and nothing more of them.
    static void WithholdFromViews(const std::vector<Touch*>& touches);

private:
    // The recognisers of the touch's view and its ancestors, deepest first,
    // that their delegates let receive it, take the touch as it begins.
    static void Offer(Touch& touch);
};
} // namespace foundation
