#pragma once

// PrizePickScreen: the prize pick board. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class PrizePickScreen : public GameScreen
{
    BRISOL_CLASS(PrizePickScreen, GameScreen)
};
} // namespace Game
