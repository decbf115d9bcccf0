#include "game/screens/PauseScreen.h"

namespace Game
{
BRISOL_REGISTER(PauseScreen, "Bilm", "Game")
void PauseScreen::Bind(brisol::ClassBuilder<PauseScreen>& c)
{
    c.Field("mode", &PauseScreen::mode);
    c.Field("fromRevivePrompt", &PauseScreen::fromRevivePrompt);
}
} // namespace Game
