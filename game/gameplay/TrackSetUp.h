#pragma once

// The rules of a run's track set-up: the piece each environment's track
// begins with, the statistics a passed piece counts and when the HUD's
// power-up button may be used on a piece.

#include <cstdint>
#include <vector>

namespace Game::TrackSetUp
{
// The piece every run's track starts from, placed at the origin.
constexpr int32_t kStartPieceId = 10;

// The first planned piece of an environment's track; -1 where it has none.
int32_t FirstPieceForEnvironment(int32_t environment);

// What a passed piece is, as its statistics ask.
struct PassedPiece
{
    int32_t definitionId = -1;
    bool jumpGap = false;
    bool slide = false;
    bool pillars = false;
    bool jumpedPillars = false;
    bool junction = false;
};

// The statistics (each +1) a piece counts once the runner has passed it;
// two of them only while the runner is not stumbling.
std::vector<int32_t> PassedPieceStatistics(const PassedPiece& piece, bool stumbling);

// The power-up button works on a piece that allows power-ups, except on
// piece 70.
bool PowerUpButtonAvailable(bool hasPiece, bool restrictsPowerUps, int32_t definitionId);
} // namespace Game::TrackSetUp
