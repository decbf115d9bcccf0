#include "game/screens/StoreTabScreen.h"

namespace Game
{
BRISOL_REGISTER(StoreTabScreen, "Bilm", "Game")
void StoreTabScreen::Bind(brisol::ClassBuilder<StoreTabScreen>&) {}
} // namespace Game
