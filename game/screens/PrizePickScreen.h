#pragma once

// PrizePickScreen: the prize pick board. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class PrizePickScreen : public GameScreen
{
    BRISOL_CLASS(PrizePickScreen, GameScreen)

public:
    // The free picks the board opens with, set by the run HUD.
    int32_t freePicks = 0;
};
} // namespace Game
