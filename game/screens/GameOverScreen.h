#pragma once

// GameOverScreen: the end-of-run screen with its challenge, level and summary pages. The manager loads, hides
// and hands it around; its own behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class GameOverScreen : public GameScreen
{
    BRISOL_CLASS(GameOverScreen, GameScreen)

public:
    // The page the screen opens on after a run: the run HUD picks it.
    virtual void ShowChallengePage() { openPage = kChallengePage; }
    virtual void ShowLevelPage() { openPage = kLevelPage; }

    static constexpr int32_t kChallengePage = 0;
    static constexpr int32_t kLevelPage = 1;
    int32_t openPage = kChallengePage;
};
} // namespace Game
