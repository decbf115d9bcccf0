#pragma once

// The handler of the run controller's junction-turn event: true for a left
// turn. Its own file, so that a program with a controller of its own (a
// test's double) links it without the real controller.

#include "platform/brisol/Delegate.h"

namespace Game
{
class TurnTakenHandler : public brisol::DelegateType<void, bool>
{
    BRISOL_CLASS(TurnTakenHandler, brisol::MulticastDelegate)
};
} // namespace Game
