#include "game/screens/GameOverScreen.h"

namespace Game
{
BRISOL_REGISTER(GameOverScreen, "Bilm", "Game")
void GameOverScreen::Bind(brisol::ClassBuilder<GameOverScreen>& c)
{
    c.Field("openPage", &GameOverScreen::openPage);
    c.Method<&GameOverScreen::ShowChallengePage>("ShowChallengePage");
    c.Method<&GameOverScreen::ShowLevelPage>("ShowLevelPage");
}
} // namespace Game
