#include "game/screens/StatsScreen.h"

namespace Game
{
BRISOL_REGISTER(StatsScreen, "Bilm", "Game")
void StatsScreen::Bind(brisol::ClassBuilder<StatsScreen>&) {}
} // namespace Game
