#include "game/screens/ChallengeScreen.h"

namespace Game
{
BRISOL_REGISTER(ChallengeScreen, "Bilm", "Game")
void ChallengeScreen::Bind(brisol::ClassBuilder<ChallengeScreen>&) {}
} // namespace Game
