#pragma once

// The platform leaderboards the finished runs are reported to.

namespace Game::LeaderboardIds
{
inline constexpr char kScoreBoardId[] = "bilm.score";
inline constexpr char kDistanceBoardId[] = "bilm.distance";
} // namespace Game::LeaderboardIds
