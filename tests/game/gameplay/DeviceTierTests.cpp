#include "game/gameplay/DeviceTier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using namespace Game::DeviceTier;

constexpr DetailValues kBase{80.0f, 120.0f, 20000, 15000};

struct TierCase
{
    int32_t generation;
    int32_t tier;
    int32_t family;
    int32_t frameRate;
    bool verticalSync;
    int32_t quality;
    DetailValues detail;
};

// The devices the table names, one unknown of each family and models the
// table does not list (later phones, gaps in the numbering).
TEST(DeviceTierTest, EachGenerationGetsItsTierFamilyAndProfile)
{
    const TierCase cases[] = {
        {21, 0, 0, 30, true, 0, {80.0f, 120.0f, 20000, 15000}},
        {12, 10, 2, 60, false, 1, {80.0f, 180.0f, 30000, 22500}},
        {10003, 14, 1, 60, false, 2, {40.0f, 240.0f, 40000, 30000}},
        {15, 8, 2, 60, false, 1, {80.0f, 150.0f, 25000, 18750}},
        {9, 3, 1, 40, false, 0, {80.0f, 120.0f, 20000, 15000}},
        {6, 1, 1, 30, true, 0, {80.0f, 180.0f, 30000, 22500}},
        {5, 0, 0, 30, true, 0, {80.0f, 120.0f, 20000, 15000}},
        {0, 0, 0, 30, true, 0, {80.0f, 120.0f, 20000, 15000}},
    };
    for (const TierCase& c : cases)
    {
        SCOPED_TRACE(c.generation);
        const int32_t tier = TierForGeneration(c.generation);
        EXPECT_EQ(tier, c.tier);
        EXPECT_EQ(FamilyForGeneration(c.generation), c.family);
        EXPECT_EQ(FrameRateForTier(tier).targetFrameRate, c.frameRate);
        EXPECT_EQ(FrameRateForTier(tier).setVerticalSync, c.verticalSync);
        EXPECT_EQ(QualityLevelForTier(tier), c.quality);
        const DetailValues scaled = ScaleDetailValues(kBase, tier);
        EXPECT_FLOAT_EQ(scaled.rangeA, c.detail.rangeA);
        EXPECT_FLOAT_EQ(scaled.rangeB, c.detail.rangeB);
        EXPECT_EQ(scaled.countA, c.detail.countA);
        EXPECT_EQ(scaled.countB, c.detail.countB);
    }
}

// The debug levels force tiers 4, 9 and 14, which the device table never
// produces; level 3 and above hand the choice back to the device.
TEST(DeviceTierTest, OverrideLevelsForceTheirTiers)
{
    EXPECT_EQ(TierForOverride(0), 4);
    EXPECT_EQ(TierForOverride(1), 9);
    EXPECT_EQ(TierForOverride(2), 14);
    EXPECT_EQ(TierForOverride(3), 0);
    EXPECT_EQ(TierForOverride(7), 0);
    // A level below 0 forces no tier either: none is negative, and the
    // product would leave the int range for the lowest levels.
    for (const int32_t level : {-1, -2, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
        EXPECT_EQ(TierForOverride(level), 0) << level;

    const DetailValues nine = ScaleDetailValues(kBase, 9);
    EXPECT_EQ(QualityLevelForTier(9), 1);
    EXPECT_FLOAT_EQ(nine.rangeB, 150.0f);
    EXPECT_EQ(nine.countA, 25000);
    EXPECT_EQ(FrameRateForTier(9).targetFrameRate, 40);
    EXPECT_EQ(FrameRateForTier(4).targetFrameRate, 30);
}

// The integer budgets are multiplied before they are divided, so odd bases
// lose at most the last fraction; a product past the int range saturates.
TEST(DeviceTierTest, CountsAreScaledMultiplyThenDivide)
{
    const DetailValues odd = ScaleDetailValues({0.0f, 0.0f, 3, 7}, 7);
    EXPECT_EQ(odd.countA, 3);
    EXPECT_EQ(odd.countB, 8);
    const DetailValues large = ScaleDetailValues({0.0f, 0.0f, 2000000000, 1}, 1);
    EXPECT_EQ(large.countA, INT32_MAX);
    EXPECT_EQ(large.countB, 1);
}

TEST(DeviceTierTest, YesNoQueriesFollowTheTier)
{
    struct Case
    {
        int32_t tier;
        int32_t effects;
        int32_t antiAliasing;
        bool simpleTrack;
        bool lowMemory;
    };
    const Case cases[] = {
        {0, 1, 0, true, false}, {2, 1, 0, true, true},   {3, 1, 0, true, true},    {4, 1, 0, false, false},
        {5, 2, 0, false, false}, {7, 3, 2, false, false}, {8, 3, 2, false, false}, {9, 2, 0, false, false},
        {14, 3, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(EffectsLevelForTier(c.tier), c.effects);
        EXPECT_EQ(AntiAliasingForTier(c.tier), c.antiAliasing);
        EXPECT_EQ(IsSimpleTrackTier(c.tier), c.simpleTrack);
        EXPECT_EQ(IsLowMemoryTier(c.tier), c.lowMemory);
    }
}
} // namespace
