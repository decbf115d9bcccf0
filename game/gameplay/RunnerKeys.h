#pragma once

// The configuration switches the runner reads.

namespace Game
{
// Boosts and protection go on through fixed-speed sections, and a boost
// leaves the run speed alone.
inline constexpr char kEndlessBoostKey[] = "run.endlessBoost";
} // namespace Game
