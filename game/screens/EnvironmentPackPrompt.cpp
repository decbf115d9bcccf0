#include "game/screens/EnvironmentPackPrompt.h"

namespace Game
{
BRISOL_REGISTER(EnvironmentPackPrompt, "Bilm", "Game")
void EnvironmentPackPrompt::Bind(brisol::ClassBuilder<EnvironmentPackPrompt>&) {}
} // namespace Game
