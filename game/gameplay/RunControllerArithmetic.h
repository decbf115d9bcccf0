#pragma once

// The run controller's number rules: the distance a frame of travel adds,
// the points the distance yields, the random seed taken from the device's
// tilt and the wrap of the player record's run count.

#include <cstdint>

namespace Game::RunControllerArithmetic
{
// The distance added for `travel` units covered in `deltaTime` seconds:
// it grows with the square of the speed, 4.5 for one unit in a 1/60 s
// frame; 0 when the frame time is not above the float epsilon, and 0 for a
// travel that gives no finite distance (a runner position that is not a
// number would otherwise stop the distance and score for the rest of the run).
float DistanceIncrement(float travel, float deltaTime);

// Takes the whole part out of the remainder, keeping its fraction; a
// remainder that is not finite is dropped (it could never count again).
int32_t TakeWholeDistance(float& remainder);

// The points for `whole` units of distance: two per unit times the runner's
// multiplier, held within the int range.
int32_t PointsForDistance(int32_t whole, int32_t multiplier);

// The distance as the HUD shows it: truncated, held within +-2e9, 0 when it
// is not a number.
int32_t ShownDistance(float distance);

// The seed from the accelerometer's x value, x times 2^31 saturated to the
// int range (a full tilt of 1 or more would not fit).
int32_t SeedFromTilt(float x);

// The seed when the device reports no tilt: the last eight decimal digits
// of the wall-clock tick count.
int32_t SeedFromTicks(int64_t ticks);

// The run count after one more run: past 20 it starts again at 1.
int32_t NextRunCount(int32_t runCount);
} // namespace Game::RunControllerArithmetic
