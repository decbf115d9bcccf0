#pragma once

// OptionsScreen: the options screen. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class OptionsScreen : public GameScreen
{
    BRISOL_CLASS(OptionsScreen, GameScreen)
};
} // namespace Game
