#pragma once

// The trait block of a piece definition: how many traits it holds and the
// index of each trait the game reads by its meaning. The piece tables set the
// traits by these numbers ("Trait<N>"), so an index never changes.

#include <cstdint>

namespace Game
{
inline constexpr int32_t kTraitCount = 21;

// Obstacles: the one the runner slides under, the pillars, and those it
// jumps, over which the coin line arcs (the gap across the road, the jumped
// pillars and the block).
inline constexpr int32_t kTraitSlide = 0;
inline constexpr int32_t kTraitJumpGap = 1;
inline constexpr int32_t kTraitPillars = 2;
inline constexpr int32_t kTraitJumpedPillars = 3;
inline constexpr int32_t kTraitBlock = 4;
// Only the left (respectively right) lane stays open.
inline constexpr int32_t kTraitLeftLaneOnly = 5;
inline constexpr int32_t kTraitRightLaneOnly = 6;

// The pieces of the passage between two environments: they belong to
// neither environment, the runner may not act on them, and their
// first two renderer groups follow the layer switch.
inline constexpr int32_t kTraitTransition = 7;
// The runner keeps level across the piece rather than following its slope.
inline constexpr int32_t kTraitLevelFacing = 8;
// Two of these in a row hide the road beyond them, as a turn does.
inline constexpr int32_t kTraitBlocksSight = 9;
// The special zone's pieces.
inline constexpr int32_t kTraitSpecialZone = 11;
// A fork whose main successor is the special branch; not held to the
// live-fork limit.
inline constexpr int32_t kTraitSpecialFork = 12;
// Continues into the special branch piece.
inline constexpr int32_t kTraitSpecialContinuation = 13;
inline constexpr int32_t kTraitNoCoins = 18;
// The selection may draw the piece at all, and may draw it while the
// runner's distance multiplier or long boost is on.
inline constexpr int32_t kTraitDrawable = 19;
inline constexpr int32_t kTraitDrawableWhileBoosted = 20;
} // namespace Game
