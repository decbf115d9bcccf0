#pragma once

// PlainScreen: a screen that shows and hides with nothing of its own.

#include "game/screens/GameScreen.h"

namespace Game
{
class PlainScreen : public GameScreen
{
    BRISOL_CLASS(PlainScreen, GameScreen)
};
} // namespace Game
