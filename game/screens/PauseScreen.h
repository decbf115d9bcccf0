#pragma once

// PauseScreen: the pause screen. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class PauseScreen : public GameScreen
{
    BRISOL_CLASS(PauseScreen, GameScreen)

public:
    // Which pause the screen shows, and whether the revive prompt opened it.
    int32_t mode = 0;
    bool fromRevivePrompt = false;
};
} // namespace Game
