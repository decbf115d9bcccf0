#include "game/screens/LeaderboardScreen.h"

namespace Game
{
BRISOL_REGISTER(LeaderboardScreen, "Bilm", "Game")
void LeaderboardScreen::Bind(brisol::ClassBuilder<LeaderboardScreen>& c)
{
    c.Method<&LeaderboardScreen::ReleaseAllRows>("ReleaseAllRows");
}

void LeaderboardScreen::ReleaseAllRows() {}
} // namespace Game
