#pragma once

// BasicScreen: a screen prefabs name for a page that needs nothing beyond
// the screen base's showing and hiding.

#include "game/screens/GameScreen.h"

namespace Game
{
class BasicScreen : public GameScreen
{
    BRISOL_CLASS(BasicScreen, GameScreen)
};
} // namespace Game
