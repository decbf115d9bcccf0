/*
 * Registers the delegate type; Bind is empty because it adds no members of its own.
 */
#include "game/gameplay/TurnTakenHandler.h"

namespace Game
{
BRISOL_REGISTER(TurnTakenHandler, "Bilm", "Game")
void TurnTakenHandler::Bind(brisol::ClassBuilder<TurnTakenHandler>&) {}
} // namespace Game
