/*
 * Checks how a challenge is built from JSON, in the current layout and in older ones, and how it
 * is written out again. Read parses the text into a record and hands it to the constructor;
 * ToDictionary and JsonOf lead back to text, which can be read once more. Some odd values fall
 * back to a default while others raise an exception, and the tests fix which does which.
 */
#include "game/data/ChallengeDefinition.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ChallengeDefinition;

using ChallengeDefinitionTest = GameDataTest;

// Exceptions from the constructor pass through, so a case expected to fail calls this inside a
// lambda given to ClassRaisedBy.
Ref<ChallengeDefinition> Read(const std::string& json)
{
    return brisol::New<ChallengeDefinition>(RecordOf(json));
}

TEST_F(ChallengeDefinitionTest, CodesOnTheFirstGoalReplaceTheCategoryAndEnvironment)
{
    Ref<ChallengeDefinition> challenge =
        Read("{\"category\": \"Category2\", \"environment\": 5, \"goals\": [{\"categoryCode\": 4, "
             "\"environmentCode\": 2, \"target\": 10}, {\"categoryCode\": 1, \"environmentCode\": 3}]}");
    // The first goal's codes 4 and 2 become category 7 and environment 1, replacing Category2 and
    // 5. The second goal's codes, which would give category 3 and environment 3, are not used.
    EXPECT_EQ(static_cast<int32_t>(challenge->Category), 7);
    EXPECT_EQ(challenge->EnvironmentKey, 1);
    ASSERT_EQ(challenge->Goals->get_Count(), 2);
    EXPECT_EQ(challenge->Goals->get_Item(0)->targetId, 10);

    struct Case
    {
        const char* code;
        int32_t category;
        int32_t environment;
    };
    // The codes are looked up, not computed: environment code 3 stays 3, while 4 becomes 2 and 9
    // becomes 8. The two kinds are mapped apart, so 9 has an environment but no category; a code
    // without a match gives category 0 or environment -1.
    for (const Case& c :
         {Case{"1", 3, -1}, Case{"3", 1, 3}, Case{"4", 7, 2}, Case{"9", 0, 8}, Case{"0", 0, -1}})
    {
        // The same digits are written as a string for the category and as a number for the
        // environment, so both forms are covered.
        const std::string json = std::string("{\"goals\": [{\"categoryCode\": \"") + c.code +
                                 "\", \"environmentCode\": " + c.code + "}]}";
        Ref<ChallengeDefinition> coded = Read(json);
        EXPECT_EQ(static_cast<int32_t>(coded->Category), c.category) << json;
        EXPECT_EQ(coded->EnvironmentKey, c.environment) << json;
    }
    // A goal that is a plain number is not skipped: it makes the whole read fail.
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"goals\": [7]}"); }), brisol::NullReferenceException::StaticClass());
}

TEST_F(ChallengeDefinitionTest, LevelsRewardsPointsAndNamesFromOlderLayouts)
{
    struct LevelCase
    {
        const char* json;
        int32_t level;
    };
    // Tier 2 gives level 4 and tier 3 gives level 7, as a number or as a string; tier 5 falls back
    // to 1. In the last case the unknown level name also gives 1: once a level is present, the
    // tier, which alone would give 7, is not consulted.
    for (const LevelCase& c :
         {LevelCase{"{\"tier\": 2}", 4}, LevelCase{"{\"tier\": \"3\"}", 7}, LevelCase{"{\"tier\": 5}", 1},
          LevelCase{"{\"level\": \"Level6\"}", 6}, LevelCase{"{\"level\": \"Level9\", \"tier\": 3}", 1}})
        EXPECT_EQ(static_cast<int32_t>(Read(c.json)->MinLevel), c.level) << c.json;

    struct RewardCase
    {
        const char* json;
        Game::ChallengeReward reward;
    };
    // A reward may be a number or a name. 3.5 matches neither and falls back to coins, but a null
    // raises an exception.
    for (const RewardCase& c :
         {RewardCase{"{\"reward\": 3}", Game::ChallengeReward::Gems},
          RewardCase{"{\"reward\": 1}", Game::ChallengeReward::Multiplier},
          RewardCase{"{\"reward\": 3.5}", Game::ChallengeReward::Coins},
          RewardCase{"{\"reward\": \"Multiplier\"}", Game::ChallengeReward::Multiplier}})
        EXPECT_EQ(Read(c.json)->RewardKind, c.reward) << c.json;
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"reward\": null}"); }),
              brisol::NullReferenceException::StaticClass());

    // The sign is dropped, so -5 counts as 5. Unlike the tier, points given as a string are
    // refused.
    EXPECT_EQ(Read("{\"points\": -5}")->AchievementPoints, 5);
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"points\": \"5\"}"); }),
              brisol::InvalidCastException::StaticClass());
    // One old label fills both the name and the title, the hint goes to TextC, and challengeId
    // stands in for id.
    Ref<ChallengeDefinition> legacy =
        Read("{\"label\": \"run.far\", \"hint\": \"tip\", \"challengeId\": 31}");
    EXPECT_EQ(brisol::StringToUTF8(legacy->Name.Get()), "run.far");
    EXPECT_EQ(brisol::StringToUTF8(legacy->Title.Get()), "run.far");
    EXPECT_EQ(brisol::StringToUTF8(legacy->TextC.Get()), "tip");
    EXPECT_EQ(legacy->ChallengeId, 31);
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"end\": \"tomorrow\"}"); }), brisol::FormatException::StaticClass());
}

TEST_F(ChallengeDefinitionTest, WrittenAndReadBackEveryFieldIsKept)
{
    Ref<ChallengeDefinition> original = Read(
        "{\"name\": \"c.one\", \"title\": \"One\", \"textA\": \"a\", \"textB\": null, \"textC\": \"c\", "
        "\"textD\": \"d\", \"points\": 20, \"flagA\": true, \"environment\": 2, \"id\": 77, \"category\": "
        "\"Category5\", \"goals\": [{\"value\": 3, \"goalStat\": \"Stat41\", \"goalKind\": \"Cumulative\", "
        "\"target\": 1000, \"count\": 700, \"serverProgress\": 50}], \"level\": \"Level2\", \"reward\": "
        "\"Gems\", "
        "\"rewardAmount\": 15, \"event\": true, \"end\": \"12/31/2026 23:59:59\", \"start\": \"12/01/2026 "
        "08:00:00\"}");
    const std::string json = JsonOf(original->ToDictionary());
    // The searched text is 8 characters long, so finding it at size minus 8 means the id is
    // written last, just before the closing brace.
    EXPECT_EQ(json.rfind("\"id\":77}"), json.size() - 8) << json;
    Ref<ChallengeDefinition> back = Read(json);
    // Comparing the two texts catches whatever the reading loses. A field lost by the first
    // writing would be missing from both, which is why single fields are checked below.
    EXPECT_EQ(JsonOf(back->ToDictionary()), json);
    EXPECT_TRUE(back->TextB.IsNull());
    EXPECT_TRUE(back->FlagA);
    EXPECT_EQ(back->EndDate.get_Ticks(), brisol::DateTime::FromParts(2026, 12, 31, 23, 59, 59).get_Ticks());
    EXPECT_EQ(back->StartDate.get_Hour(), 8);
    EXPECT_EQ(back->RewardKind, Game::ChallengeReward::Gems);
    EXPECT_EQ(static_cast<int32_t>(back->MinLevel), 2);
    EXPECT_EQ(back->Goals->get_Item(0)->count, 700);
    // The short goal form leaves the goal's id and server progress behind;
    // the download caches' form 1 keeps both.
    EXPECT_EQ(back->Goals->get_Item(0)->savedValue, 0);
    // The original has to be written again here, since the copy read back has already lost the
    // server progress of 50.
    Ref<ChallengeDefinition> downloaded = Read(JsonOf(original->ToDictionaryFor(1)));
    EXPECT_EQ(downloaded->Goals->get_Item(0)->savedValue, 50);
    EXPECT_EQ(downloaded->Goals->get_Item(0)->value, 3);
    // Form 0 leaves the server progress out, just as plain ToDictionary does.
    EXPECT_EQ(Read(JsonOf(original->ToDictionaryFor(0)))->Goals->get_Item(0)->savedValue, 0);
}
} // namespace
