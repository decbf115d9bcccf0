#pragma once

// What the run HUD hands a run over to, recording: the game-over screen and
// the prize board it shows at a run's end, and a runner that a revive can
// (or cannot) place on a piece.

#include "game/data/StateRecord.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/PrizePickScreen.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"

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

// The record's free picks, which the prize board's work keeps on it.
class RecordWithPicks : public Game::StateRecord
{
    BRISOL_CLASS(RecordWithPicks, Game::StateRecord)

public:
    int32_t get_FreePicks() { return freePicks; }

    int32_t freePicks = 0;
};

class RevivingRunner : public Game::PlayerCharacter
{
    BRISOL_CLASS(RevivingRunner, Game::PlayerCharacter)

public:
    // Where a revive walks from: the runner's piece, with two points 2 apart
    // along +z, or none.
    void StandOnPiece(bool pieceAhead)
    {
        piece.points = {OrvexEngine::Vector3(0.0f, 0.0f, 10.0f), OrvexEngine::Vector3(0.0f, 0.0f, 12.0f)};
        CurrentPiece = pieceAhead ? &piece : nullptr;
    }

    FixturePiece piece;
};
} // namespace HudDoubles
