#pragma once

// TitleScreen: the first screen shown, whose intro leads to the menus. The manager loads, hides and hands it
// around; its own behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class TitleScreen : public GameScreen
{
    BRISOL_CLASS(TitleScreen, GameScreen)
};
} // namespace Game
