#include "game/screens/GameOverScreen.h"

namespace Game
{
BRISOL_REGISTER(GameOverScreen, "Bilm", "Game")
void GameOverScreen::Bind(brisol::ClassBuilder<GameOverScreen>&) {}
} // namespace Game
