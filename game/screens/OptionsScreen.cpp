#include "game/screens/OptionsScreen.h"

namespace Game
{
BRISOL_REGISTER(OptionsScreen, "Bilm", "Game")
void OptionsScreen::Bind(brisol::ClassBuilder<OptionsScreen>&) {}
} // namespace Game
