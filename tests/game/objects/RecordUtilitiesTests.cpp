/*
 * Checks the sums that an amount table builds from lists of pairs, and the bounds of the random
 * range helpers. The table is static and keeps its totals between calls, so each check follows a
 * Rebuild with known entries.
 */
#include "game/objects/AmountTable.h"
#include "game/objects/RandomRange.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using Game::AmountEntry;
using Game::AmountTable;
using Game::RandomRange;

TEST(AmountTableTest, RebuildSumsEveryPairAndKeepsTotalsOnAnEmptyCollection)
{
    // Id 5 appears in two entries and gives 10 + 3 = 13. The entry without a list adds nothing,
    // and an id that was not listed reads as 0.
    const std::vector<AmountEntry> entries = {
        {std::vector<Game::AmountPair>{{5, 10}}},
        {std::nullopt},
        {std::vector<Game::AmountPair>{{5, 3}, {7, 1}}},
    };
    AmountTable::Rebuild(&entries);
    EXPECT_EQ(AmountTable::Get(5), 13);
    EXPECT_EQ(AmountTable::Get(7), 1);
    EXPECT_EQ(AmountTable::Get(9), 0);

    const std::vector<AmountEntry> none;
    AmountTable::Rebuild(&none);
    AmountTable::Rebuild(nullptr);
    EXPECT_EQ(AmountTable::Get(5), 13);

    const std::vector<AmountEntry> other = {{std::vector<Game::AmountPair>{{9, 2}}}};
    AmountTable::Rebuild(&other);
    EXPECT_EQ(AmountTable::Get(5), 0) << "a rebuild starts from an empty table";
    EXPECT_EQ(AmountTable::Get(9), 2);
}

// The configuration comes from outside: amounts that add up past the int
// range used to wrap round to a total of the other sign.
TEST(AmountTableTest, TotalsBeyondTheIntRangeHoldAtItsEnds)
{
    // The limit applies at each addition and not to the final sum: id 3 goes to INT32_MAX + 1, is
    // held at INT32_MAX, and then loses 5. The exact sum would have been INT32_MAX - 4.
    const std::vector<AmountEntry> entries = {
        {std::vector<Game::AmountPair>{{1, INT32_MAX}, {2, INT32_MIN}, {3, INT32_MAX}}},
        {std::vector<Game::AmountPair>{{1, INT32_MAX}, {2, -1}, {3, 1}, {3, -5}}},
    };
    AmountTable::Rebuild(&entries);
    EXPECT_EQ(AmountTable::Get(1), INT32_MAX);
    EXPECT_EQ(AmountTable::Get(2), INT32_MIN);
    EXPECT_EQ(AmountTable::Get(3), INT32_MAX - 5);
}

TEST(RandomRangeTest, RangesStayInsideTheirBounds)
{
    bool sawLow = false;
    for (int draw = 0; draw < 20000; ++draw)
    {
        const float f = RandomRange::Float(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 4.0f);
        const int32_t i = RandomRange::Int(2, 4);
        ASSERT_TRUE(i == 2 || i == 3);
        // Values below 2.1 are a twentieth of the range, so 20000 even draws should reach them.
        sawLow = sawLow || f < 2.1f;
        const double d = RandomRange::Double(-1.0, 1.0);
        ASSERT_GE(d, -1.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawLow);
    // Equal bounds give that bound, although the upper one is otherwise excluded.
    EXPECT_EQ(RandomRange::Int(5, 5), 5);
    const OrvexEngine::Vector2 v = RandomRange::Vector2(0.0f, 1.0f, 10.0f, 11.0f);
    EXPECT_LT(v.x, 1.0f);
    EXPECT_GE(v.y, 10.0f);
}

} // namespace
