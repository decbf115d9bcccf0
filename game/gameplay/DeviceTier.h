#pragma once

// The device tier: a small number the game derives from the engine's device
// generation to size its frame rate, rendering quality and detail values.
// Pure rules; the run controller applies them to the engine.

#include <cstdint>

namespace Game::DeviceTier
{
// 0 for every generation the table does not know.
int32_t TierForGeneration(int32_t generation);
// 1 iPod touch, 2 iPad, 3 iPhone; 0 for an unknown generation.
int32_t FamilyForGeneration(int32_t generation);

struct FrameRate
{
    int32_t targetFrameRate;
    // Only the slowest tiers ask for vertical sync; the others leave it as is.
    bool setVerticalSync;
};
FrameRate FrameRateForTier(int32_t tier);
int32_t QualityLevelForTier(int32_t tier);
int32_t AntiAliasingForTier(int32_t tier);
int32_t EffectsLevelForTier(int32_t tier);
bool IsSimpleTrackTier(int32_t tier);
bool IsLowMemoryTier(int32_t tier);
// The tier a debug quality level forces: 4, 9 or 14 for levels 0 to 2; 0 (the
// device's own) for any other level, negative ones too (no tier is negative).
int32_t TierForOverride(int32_t level);

// The device-scaled detail values: two ranges and two spawn budgets.
struct DetailValues
{
    float rangeA;
    float rangeB;
    int32_t countA;
    int32_t countB;
};
// The base values scaled for the tier; the counts are multiplied before they
// are divided, as integers.
DetailValues ScaleDetailValues(const DetailValues& base, int32_t tier);
// The factor the tier gives the second range (and the runner's look-ahead).
float RangeFactorForTier(int32_t tier);
} // namespace Game::DeviceTier
