#pragma once

// The handler types of the gesture recognizer's events: none, a pinch's
// distance change in pixels, a screen position in pixels, and a swipe's
// position with its offset from where the finger came down.

#include "platform/brisol/Delegate.h"
#include "scriptapi/Vector2.h"

namespace Game
{
class GestureHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(GestureHandler, brisol::MulticastDelegate)
};

class PinchHandler : public brisol::DelegateType<void, float>
{
    BRISOL_CLASS(PinchHandler, brisol::MulticastDelegate)
};

class PositionHandler : public brisol::DelegateType<void, OrvexEngine::Vector2>
{
    BRISOL_CLASS(PositionHandler, brisol::MulticastDelegate)
};

class SwipeHandler : public brisol::DelegateType<void, OrvexEngine::Vector2, OrvexEngine::Vector2>
{
    BRISOL_CLASS(SwipeHandler, brisol::MulticastDelegate)
};
} // namespace Game
