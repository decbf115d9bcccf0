#include "game/screens/StatusBar.h"

namespace Game
{
BRISOL_REGISTER(StatusBar, "Bilm", "Game")
void StatusBar::Bind(brisol::ClassBuilder<StatusBar>& c)
{
    c.Field("inMenus", &StatusBar::inMenus);
    c.Method<&StatusBar::SetTitle>("SetTitle");
}

void StatusBar::SetTitle(brisol::Ref<brisol::String> title, brisol::Ref<brisol::String> subtitle)
{
    titleKey = title;
    subtitleKey = subtitle;
}
} // namespace Game
