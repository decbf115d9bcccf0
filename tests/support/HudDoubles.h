#pragma once

// What the run HUD hands a run over to, recording: the game-over screen and
// the prize board it shows at a run's end.

#include "game/screens/GameOverScreen.h"
#include "game/screens/PrizePickScreen.h"

#include <string>
#include <vector>

namespace HudDoubles
{
class RecordingGameOverScreen : public Game::GameOverScreen
{
    BRISOL_CLASS(RecordingGameOverScreen, Game::GameOverScreen)

public:
    void Show() override
    {
        calls.push_back("Show");
        Game::GameOverScreen::Show();
    }
    void ShowChallengePage() override { calls.push_back("ShowChallengePage"); }
    void ShowLevelPage() override { calls.push_back("ShowLevelPage"); }

    std::vector<std::string> calls;
};

class RecordingPrizeBoard : public Game::PrizePickScreen
{
    BRISOL_CLASS(RecordingPrizeBoard, Game::PrizePickScreen)

public:
    void Show() override
    {
        shownWithPicks.push_back(freePicks);
        Game::PrizePickScreen::Show();
    }

    std::vector<int32_t> shownWithPicks;
};
} // namespace HudDoubles
