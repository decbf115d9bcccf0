#pragma once

// ChallengeScreen: the challenge screen. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class ChallengeScreen : public GameScreen
{
    BRISOL_CLASS(ChallengeScreen, GameScreen)

public:
    // The tab shown next; the hub sets it before showing the screen.
    int32_t currentTab = 0;
};
} // namespace Game
