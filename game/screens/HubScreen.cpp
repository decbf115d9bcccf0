#include "game/screens/HubScreen.h"

namespace Game
{
BRISOL_REGISTER(HubScreen, "Bilm", "Game")
void HubScreen::Bind(brisol::ClassBuilder<HubScreen>&) {}
} // namespace Game
