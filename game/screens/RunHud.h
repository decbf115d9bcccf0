#pragma once

// RunHud: the in-run screen. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class RunHud : public GameScreen
{
    BRISOL_CLASS(RunHud, GameScreen)
};
} // namespace Game
