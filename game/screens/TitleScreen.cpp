#include "game/screens/TitleScreen.h"

namespace Game
{
BRISOL_REGISTER(TitleScreen, "Bilm", "Game")
void TitleScreen::Bind(brisol::ClassBuilder<TitleScreen>&) {}
} // namespace Game
