#pragma once

// LeaderboardScreen: the leaderboard screen. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class LeaderboardScreen : public GameScreen
{
    BRISOL_CLASS(LeaderboardScreen, GameScreen)

public:
    // Gives back the rows the screen took for its lists; it has none until
    // its lists are built.
    void ReleaseAllRows();
    // The rows a board list shows at most.
    int32_t MaxRows() const { return 99; }
};
} // namespace Game
