#pragma once

// HubScreen: the menu hub that opens every destination screen. The manager loads, hides and hands it around;
// its own behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class HubScreen : public GameScreen
{
    BRISOL_CLASS(HubScreen, GameScreen)
};
} // namespace Game
