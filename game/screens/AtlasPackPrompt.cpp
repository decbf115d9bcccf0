#include "game/screens/AtlasPackPrompt.h"

namespace Game
{
BRISOL_REGISTER(AtlasPackPrompt, "Bilm", "Game")
void AtlasPackPrompt::Bind(brisol::ClassBuilder<AtlasPackPrompt>&) {}
} // namespace Game
