#include "game/screens/PrizePickScreen.h"

namespace Game
{
BRISOL_REGISTER(PrizePickScreen, "Bilm", "Game")
void PrizePickScreen::Bind(brisol::ClassBuilder<PrizePickScreen>&) {}
} // namespace Game
