#pragma once

// A run controller whose runner starts on a fixture track's piece instead
// of the track generator's start piece (registered by FixtureStartController.cpp).

#include "game/gameplay/RunController.h"

class FixtureStartController : public Game::GameController
{
    BRISOL_CLASS(FixtureStartController, Game::GameController)

public:
    Game::RunnerTrackPiece* get_startPiece() override { return start; }

    Game::RunnerTrackPiece* start = nullptr;
};
