#pragma once

// GameOverScreen: the end-of-run screen with its challenge, level and summary pages. The manager loads, hides
// and hands it around; its own behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class GameOverScreen : public GameScreen
{
    BRISOL_CLASS(GameOverScreen, GameScreen)
};
} // namespace Game
