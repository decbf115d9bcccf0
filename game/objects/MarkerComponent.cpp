/*
 * Registers a component that binds no fields or methods.
 */
#include "game/objects/MarkerComponent.h"

namespace Game
{
BRISOL_REGISTER(MarkerComponent, "Bilm", "Game")
void MarkerComponent::Bind(brisol::ClassBuilder<MarkerComponent>&) {}
} // namespace Game
