#pragma once

// StoreTabScreen: the store with its tabs. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class StoreTabScreen : public GameScreen
{
    BRISOL_CLASS(StoreTabScreen, GameScreen)
};
} // namespace Game
