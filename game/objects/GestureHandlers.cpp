/*
 * Registers the delegate types under their class names; the Bind bodies are empty because the
 * types add no fields or methods of their own.
 */
#include "game/objects/GestureHandlers.h"

namespace Game
{
BRISOL_REGISTER(GestureHandler, "Bilm", "Game")
void GestureHandler::Bind(brisol::ClassBuilder<GestureHandler>&) {}

BRISOL_REGISTER(PinchHandler, "Bilm", "Game")
void PinchHandler::Bind(brisol::ClassBuilder<PinchHandler>&) {}

BRISOL_REGISTER(PositionHandler, "Bilm", "Game")
void PositionHandler::Bind(brisol::ClassBuilder<PositionHandler>&) {}

BRISOL_REGISTER(SwipeHandler, "Bilm", "Game")
void SwipeHandler::Bind(brisol::ClassBuilder<SwipeHandler>&) {}
} // namespace Game
