#include "game/screens/ContentListScreen.h"

namespace Game
{
BRISOL_REGISTER(ContentListScreen, "Bilm", "Game")
void ContentListScreen::Bind(brisol::ClassBuilder<ContentListScreen>& c)
{
    c.Field("selectedTab", &ContentListScreen::selectedTab);
}
} // namespace Game
