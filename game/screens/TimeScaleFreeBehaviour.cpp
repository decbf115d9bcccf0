/*
 * Registers the component, which binds no fields or methods of its own.
 */
#include "game/screens/TimeScaleFreeBehaviour.h"

namespace Game
{
BRISOL_REGISTER(TimeScaleFreeBehaviour, "Bilm", "Game")
void TimeScaleFreeBehaviour::Bind(brisol::ClassBuilder<TimeScaleFreeBehaviour>&) {}
} // namespace Game
