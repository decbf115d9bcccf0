#include "game/screens/ChallengeScreen.h"

namespace Game
{
BRISOL_REGISTER(ChallengeScreen, "Bilm", "Game")
void ChallengeScreen::Bind(brisol::ClassBuilder<ChallengeScreen>& c)
{
    c.Field("currentTab", &ChallengeScreen::currentTab);
}
} // namespace Game
