#include "game/screens/ContentListScreen.h"

namespace Game
{
BRISOL_REGISTER(ContentListScreen, "Bilm", "Game")
void ContentListScreen::Bind(brisol::ClassBuilder<ContentListScreen>&) {}
} // namespace Game
