#pragma once

// StatsScreen: the statistics screen. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class StatsScreen : public GameScreen
{
    BRISOL_CLASS(StatsScreen, GameScreen)
};
} // namespace Game
