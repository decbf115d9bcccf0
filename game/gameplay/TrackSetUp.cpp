/*
 * Answers a run's set-up questions with pure functions: results depend on the arguments alone, so
 * they can be called at any time and in any order.
 */
#include "game/gameplay/TrackSetUp.h"

#include <algorithm>
#include <initializer_list>

namespace Game::TrackSetUp
{
namespace
{
constexpr int32_t kNoPowerUpPiece = 70;

bool OneOf(int32_t id, std::initializer_list<int32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

int32_t FirstPieceForEnvironment(int32_t environment)
{
    // Environments 1 to 4 begin with pieces 6 to 9.
    return environment >= 1 && environment <= 4 ? environment + 5 : -1;
}

std::vector<int32_t> PassedPieceStatistics(const PassedPiece& piece, bool stumbling)
{
    // The tests are independent, so one piece can count several statistics: a jump gap with id 52
    // gives 32 and 35, but only 32 while stumbling.
    std::vector<int32_t> statistics;
    const int32_t id = piece.definitionId;
    if (piece.jumpGap)
        statistics.push_back(32);
    if (piece.slide)
        statistics.push_back(51);
    if (piece.pillars)
        statistics.push_back(52);
    if (piece.jumpedPillars)
        statistics.push_back(62);
    // One test joined by "or", so a listed piece that is also a junction counts 34 once.
    if (OneOf(id, {50, 200, 218, 217}) || piece.junction)
        statistics.push_back(34);
    if (!stumbling && id >= 51 && id <= 53)
        statistics.push_back(35);
    if (!stumbling && id == 161)
        statistics.push_back(36);
    if (OneOf(id, {194, 207, 224, 225, 249}))
        statistics.push_back(37);
    return statistics;
}

bool PowerUpButtonAvailable(bool hasPiece, bool restrictsPowerUps, int32_t definitionId)
{
    return hasPiece && !restrictsPowerUps && definitionId != kNoPowerUpPiece;
}
} // namespace Game::TrackSetUp
