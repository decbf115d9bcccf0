/*
 * Checks loading the level table from JSON text and picking an objective level from the counts in
 * its rows. The table is shared through static functions, so each load acts on the rows that later
 * checks read. Numbers are given as quoted text, because a bare number raises an exception.
 */
#include "game/data/LevelTable.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::LevelTable;

using LevelTableTest = GameDataTest;

// Rows of the given counts for levels 1 to 7, as text values.
std::string Rows(const std::vector<std::vector<int>>& counts)
{
    std::string json = "[";
    for (size_t row = 0; row < counts.size(); ++row)
    {
        json += row > 0 ? ", {" : "{";
        // The vector index starts at 0 and the level names at 1, so the first count becomes
        // "level1".
        for (size_t level = 0; level < counts[row].size(); ++level)
            json += (level > 0 ? ", \"level" : "\"level") + std::to_string(level + 1) + "\": \"" +
                    std::to_string(counts[row][level]) + "\"";
        json += "}";
    }
    return json + "]";
}

TEST_F(LevelTableTest, TheObjectiveLevelIsWhereTheRunningCountReachesTheThreshold)
{
    const std::vector<int> oneEach = {1, 1, 1, 0, 0, 0, 0};
    ASSERT_TRUE(LevelTable::LoadFromText(
        WrappedTable(Rows({oneEach, oneEach, {1, 1, 0, 0, 0, 0, 0}, oneEach, oneEach}))));
    ASSERT_EQ(LevelTable::Rows()->get_Count(), 5);
    // With a count of one per level the running count equals the level number, so the results 3, 2
    // and 1 show the threshold that was applied. 0 and -999 name no level, and callers have to
    // handle both.
    EXPECT_EQ(LevelTable::PickObjectiveLevel(0, 0), 3);
    EXPECT_EQ(LevelTable::PickObjectiveLevel(0, 2), 2);
    EXPECT_EQ(LevelTable::PickObjectiveLevel(1, 3), 0);
    EXPECT_EQ(LevelTable::PickObjectiveLevel(2, 0), 0);
    EXPECT_EQ(LevelTable::PickObjectiveLevel(3, 1), 1);
    EXPECT_EQ(LevelTable::PickObjectiveLevel(4, 0), -999);
}

TEST_F(LevelTableTest, RowsReadBackAndAValueThatIsNoTextEndsTheLoad)
{
    ASSERT_TRUE(LevelTable::LoadFromText(WrappedTable(
        "[{\"levelValue\": \"4\", \"level2\": \"3\", \"extraValue\": \"-2\", \"reward\": \"Multiplier\", "
        "\"rewardAmount\": \"5\", \"rewardText\": \"x5\"}]")));
    const brisol::Ref<Game::LevelRow> row = LevelTable::Rows()->get_Item(0);
    EXPECT_EQ(row->get_LevelValue(), 4);
    // Counts is indexed by level number, so level2 is found at index 2.
    EXPECT_EQ(row->Counts[2], 3);
    EXPECT_EQ(row->get_ExtraValue(), -2);
    EXPECT_EQ(row->RewardKind, Game::ChallengeReward::Multiplier);
    EXPECT_EQ(row->RewardAmount, 5);
    const std::string json = brisol::StringToUTF8(row->ToJson().Get());
    brisol::Ref<Game::LevelRow> back = brisol::New<Game::LevelRow>();
    back->FromDictionary(RecordOf(json));
    EXPECT_EQ(brisol::StringToUTF8(back->ToJson().Get()), json);

    // The second row holds a bare number, which raises. The table has one row afterwards, so this
    // failure does not leave it empty.
    EXPECT_EQ(ClassRaisedBy(
                  [] { LevelTable::LoadFromText(WrappedTable("[{\"level1\": \"1\"}, {\"level1\": 1}]")); }),
              brisol::InvalidCastException::StaticClass());
    EXPECT_EQ(LevelTable::Rows()->get_Count(), 1);
    // Wrong shapes return false without raising, both a wrapped object in place of the list and a
    // bare list without the wrapper. The table is empty afterwards.
    EXPECT_FALSE(LevelTable::LoadFromText(WrappedTable("{\"rows\": []}")));
    EXPECT_FALSE(LevelTable::LoadFromText(brisol::NewStringFromUTF8("[]")));
    EXPECT_EQ(LevelTable::Rows()->get_Count(), 0);
}
} // namespace
