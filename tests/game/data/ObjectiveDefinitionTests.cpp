/*
 * Checks how an objective is built from JSON and written back. Newer keys name their values as
 * text such as Stat41, while older keys hold numeric codes that are translated while reading.
 * Small helpers parse a text into a definition or straight to its stat number, and the last test
 * compares the short form, the full form and a definition read back from the full form.
 */
#include "game/data/ObjectiveDefinition.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ObjectiveDefinition;

using ObjectiveDefinitionTest = GameDataTest;

Ref<ObjectiveDefinition> Read(const std::string& json)
{
    return brisol::New<ObjectiveDefinition>(RecordOf(json));
}

int32_t StatOf(const std::string& json)
{
    return static_cast<int32_t>(Read(json)->kind);
}

TEST_F(ObjectiveDefinitionTest, OlderKeysTranslateTheirCodes)
{
    Ref<ObjectiveDefinition> older =
        Read("{\"type\": 1, \"subjectCode\": 3, \"goal\": 500, \"singleRun\": false, "
             "\"mode\": 3}");
    // Old codes differ from the values they become: subject code 3 is subject 2, and mode 3 is
    // read as 2. The goal is taken over unchanged.
    EXPECT_EQ(static_cast<int32_t>(older->subject), 2);
    EXPECT_EQ(static_cast<int32_t>(older->kind), 42);
    EXPECT_EQ(older->targetId, 500);
    EXPECT_EQ(older->flag, Game::GoalKind::Cumulative);
    EXPECT_EQ(older->mode, 2);
    EXPECT_EQ(Read("{\"singleRun\": true}")->flag, Game::GoalKind::SingleRun);

    struct Case
    {
        const char* json;
        int32_t stat;
    };
    // The subject can change the stat: Stat1 stays 1 with Subject7 but becomes 45 with Subject5.
    // When both keys are present goalStat wins, so Stat9 with type 4 gives 9, although type 4
    // alone gives 2.
    for (const Case& c :
         {Case{"{\"type\": 4}", 2}, Case{"{\"type\": 3}", 4}, Case{"{\"type\": 2}", 0},
          Case{"{\"type\": 9, \"subjectCode\": 14}", 43}, Case{"{\"type\": 7, \"subjectCode\": 8}", 1},
          Case{"{\"goalStat\": \"Stat1\", \"subject\": \"Subject7\"}", 1},
          Case{"{\"goalStat\": \"Stat1\", \"subject\": \"Subject5\"}", 45},
          Case{"{\"goalStat\": \"Stat9\", \"type\": 4}", 9}, Case{"{\"subjectCode\": 2}", 1}})
        EXPECT_EQ(StatOf(c.json), c.stat) << c.json;
    // Codes without a translation give subject 0. Code 13 stays 13 while 3 becomes 2, so the
    // translation is no fixed offset.
    for (int32_t code : {0, 1, 15, -3})
        EXPECT_EQ(static_cast<int32_t>(Read("{\"subjectCode\": " + std::to_string(code) + "}")->subject), 0)
            << code;
    EXPECT_EQ(static_cast<int32_t>(Read("{\"subjectCode\": 13}")->subject), 13);
}

TEST_F(ObjectiveDefinitionTest, UnknownNamesKeepTheFieldAndWrongTypesRaise)
{
    // An unknown name is ignored without an exception, but a known key whose value has the wrong
    // type raises.
    Ref<ObjectiveDefinition> unknown = Read("{\"goalStat\": \"Stat70\", \"goalKind\": \"Forever\"}");
    EXPECT_EQ(static_cast<int32_t>(unknown->kind), 1);
    EXPECT_EQ(unknown->flag, Game::GoalKind::SingleRun);
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"goalKind\": 1}"); }), brisol::InvalidCastException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { Read("{\"singleRun\": 1}"); }), brisol::InvalidCastException::StaticClass());
}

TEST_F(ObjectiveDefinitionTest, TheShortAndFullFormsReadBack)
{
    Ref<ObjectiveDefinition> goal =
        Read("{\"value\": 12, \"goalStat\": \"Stat41\", \"goalKind\": \"Persistent\", "
             "\"subject\": \"Subject9\", \"target\": 300, \"count\": 120, "
             "\"serverProgress\": 40, \"mode\": 4}");
    // The short form leaves out the value, the progress and the mode.
    EXPECT_EQ(JsonOf(goal->ToDictionary()),
              "{\"goalStat\":\"Stat41\",\"goalKind\":\"Persistent\",\"subject\":"
              "\"Subject9\",\"target\":300,\"count\":120}");
    EXPECT_EQ(brisol::StringToUTF8(goal->ToFullJson().Get()),
              "{\"value\":12,\"goalStat\":\"Stat41\",\"goalKind\":\"Persistent\",\"subject\":\"Subject9\","
              "\"target\":300,\"count\":120}");
    // Passing true adds the server progress, which ToFullJson above leaves out; it comes back as
    // savedValue.
    Ref<ObjectiveDefinition> back = Read(JsonOf(goal->ToFullDictionary(true)));
    EXPECT_EQ(back->value, 12);
    EXPECT_EQ(back->savedValue, 40);
    EXPECT_EQ(back->kind, goal->kind);
    EXPECT_EQ(back->flag, goal->flag);
    EXPECT_EQ(back->subject, goal->subject);
    EXPECT_EQ(back->targetId, 300);
    EXPECT_EQ(back->count, 120);
    // The mode is never written.
    EXPECT_EQ(back->mode, 0);
}
} // namespace
