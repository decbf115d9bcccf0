/*
 * Turns a device generation into a tier and a tier into settings, using fixed tables and no stored
 * state. The tier is a label rather than a ranking, so the functions list tiers case by case and
 * neighbouring numbers can differ either way. The detail values go through one shared column
 * choice, which keeps the range factor and the counts in step.
 */
#include "game/gameplay/DeviceTier.h"

#include <algorithm>
#include <cstdint>

namespace Game::DeviceTier
{
namespace
{
struct GenerationRow
{
    int32_t generation;
    int32_t tier;
    int32_t family;
};

// Searched from the top by exact match. Generation 10 gives tier 7 and family 2; the last three
// rows share tier 14 and differ only in family.
constexpr GenerationRow kGenerations[] = {
    {3, 2, 3},   {6, 1, 1},   {8, 5, 3},   {9, 3, 1},   {10, 7, 2},     {11, 6, 3},     {12, 10, 2},
    {13, 12, 3}, {14, 11, 1}, {15, 8, 2},  {16, 13, 2}, {10001, 14, 3}, {10002, 14, 2}, {10003, 14, 1},
};

const GenerationRow* FindGeneration(int32_t generation)
{
    for (const GenerationRow& row : kGenerations)
        if (row.generation == generation)
            return &row;
    return nullptr;
}

// Which column of the detail table a tier takes.
enum class DetailColumn
{
    Unchanged,
    OneAndAHalf,
    OneAndAQuarter,
    Double,
};

DetailColumn ColumnForTier(int32_t tier)
{
    switch (tier)
    {
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
        return DetailColumn::Unchanged;
    case 7:
    case 8:
    case 9:
        return DetailColumn::OneAndAQuarter;
    case 11:
    case 12:
    case 13:
    case 14:
        return DetailColumn::Double;
    // Takes tiers 1, 6 and 10, and also any number outside 0 to 14.
    default:
        return DetailColumn::OneAndAHalf;
    }
}

int32_t Scale(int32_t value, int32_t numerator, int32_t denominator)
{
    // Multiplied in 64 bits so the product cannot overflow, then cut toward zero: 5 scaled by 3/2
    // is 15 / 2 = 7. Doubling 2000000000 exceeds the 32-bit range and is clamped to its maximum.
    const int64_t scaled = static_cast<int64_t>(value) * numerator / denominator;
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}
} // namespace

int32_t TierForGeneration(int32_t generation)
{
    const GenerationRow* row = FindGeneration(generation);
    return row ? row->tier : 0;
}

int32_t FamilyForGeneration(int32_t generation)
{
    const GenerationRow* row = FindGeneration(generation);
    return row ? row->family : 0;
}

FrameRate FrameRateForTier(int32_t tier)
{
    // Not in tier order: tier 3 gets 40 frames, tier 4 only 30.
    switch (tier)
    {
    case 0:
    case 1:
    case 2:
    case 4:
        return {30, true};
    case 3:
    case 5:
    case 9:
        return {40, false};
    default:
        return {60, false};
    }
}

int32_t QualityLevelForTier(int32_t tier)
{
    if (tier >= 6 && tier <= 10)
        return 1;
    if (tier >= 11 && tier <= 14)
        return 2;
    return 0;
}

int32_t AntiAliasingForTier(int32_t tier)
{
    return tier == 7 || tier == 8 ? 2 : 0;
}

int32_t EffectsLevelForTier(int32_t tier)
{
    if (tier < 5)
        return 1;
    return tier == 5 || tier == 9 ? 2 : 3;
}

bool IsSimpleTrackTier(int32_t tier)
{
    // Includes tier 0, the answer for unknown generations, which IsLowMemoryTier leaves out.
    return tier == 0 || tier == 2 || tier == 3;
}

bool IsLowMemoryTier(int32_t tier)
{
    return tier == 2 || tier == 3;
}

int32_t TierForOverride(int32_t level)
{
    return level >= 0 && level < 3 ? level * 5 + 4 : 0;
}

float RangeFactorForTier(int32_t tier)
{
    switch (ColumnForTier(tier))
    {
    case DetailColumn::OneAndAHalf:
        return 1.5f;
    case DetailColumn::OneAndAQuarter:
        return 1.25f;
    case DetailColumn::Double:
        return 2.0f;
    case DetailColumn::Unchanged:
        break;
    }
    return 1.0f;
}

DetailValues ScaleDetailValues(const DetailValues& base, int32_t tier)
{
    DetailValues scaled = base;
    scaled.rangeB = base.rangeB * RangeFactorForTier(tier);
    switch (ColumnForTier(tier))
    {
    case DetailColumn::OneAndAHalf:
        scaled.countA = Scale(base.countA, 3, 2);
        scaled.countB = Scale(base.countB, 3, 2);
        break;
    case DetailColumn::OneAndAQuarter:
        scaled.countA = Scale(base.countA, 5, 4);
        scaled.countB = Scale(base.countB, 5, 4);
        break;
    case DetailColumn::Double:
        // This column alone changes the first range, and shrinks it while the rest grows: at tier
        // 11, rangeA 40 and countA 10 become 20 and 20.
        scaled.rangeA = base.rangeA * 0.5f;
        scaled.countA = Scale(base.countA, 2, 1);
        scaled.countB = Scale(base.countB, 2, 1);
        break;
    case DetailColumn::Unchanged:
        break;
    }
    return scaled;
}
} // namespace Game::DeviceTier
