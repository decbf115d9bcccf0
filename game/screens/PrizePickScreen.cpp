#include "game/screens/PrizePickScreen.h"

namespace Game
{
BRISOL_REGISTER(PrizePickScreen, "Bilm", "Game")
void PrizePickScreen::Bind(brisol::ClassBuilder<PrizePickScreen>& c)
{
    c.Field("freePicks", &PrizePickScreen::freePicks);
}
} // namespace Game
