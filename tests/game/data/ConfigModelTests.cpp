/*
 * Feeds JSON text to ConfigModel and checks the fields it fills, the text it writes back and the
 * exceptions it raises. Read parses the text into a record and hands that to the constructor, so
 * reading is finished, or has raised, by the time a model exists. The way back goes through
 * ToDictionary and JsonOf. Reading is more lenient than writing: older keys and numbers held as
 * text are accepted, while the output has one fixed set of keys. The last two tests cover the
 * distance messages a model holds, which have a writer of their own.
 */
#include "game/data/ConfigModel.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ConfigModel;

using ConfigModelTest = GameDataTest;

Ref<ConfigModel> Read(const std::string& json)
{
    return brisol::New<ConfigModel>(RecordOf(json));
}

TEST_F(ConfigModelTest, AnEmptyModelWritesItsRequiredMembersAndNullLists)
{
    // A null record is accepted and gives the defaults. The whole text is compared, so the order
    // of the members counts too, as does the difference between lists that start as null and the
    // three that start empty. The level is the one number that starts at 1.
    EXPECT_EQ(JsonOf(brisol::New<ConfigModel>(Ref<Game::JsonObject>())->ToDictionary()),
              "{\"id\":\"\",\"label\":\"\",\"lifetimeTally\":0,\"lifetimeCoins\":0,\"lifetimeGems\":0,"
              "\"bestScore\":0,\"bestTally\":0,\"bestCoins\":0,\"bestGems\":0,\"coins\":0,\"gems\":0,"
              "\"hints\":0,\"level\":1,\"remoteFlag\":false,\"runs\":0,\"upgrades\":null,"
              "\"boostedUpgrades\":null,\"unlockedUpgrades\":null,\"powerUps\":null,\"boostedPowerUps\":null,"
              "\"remoteNumber\":0,\"items\":null,\"objectives\":null,\"achieved\":null,\"claimed\":[],"
              "\"marked\":[],\"challengeCounters\":[],\"prefsA\":0,\"prefsB\":0,\"prefsC\":0}");
}

TEST_F(ConfigModelTest, ReadValuesComeBackUnderTheWritersKeys)
{
    Ref<ConfigModel> model =
        Read("{\"id\": \"p1\", \"gcid\": \"old\", \"altid\": \"alt\", \"serverValue\": 9, \"coins\": \"7\", "
             "\"gems\": 7.0, \"remoteFlag\": \" TRUE \", \"upgrades\": [1, \"2\"], \"achieved\": [5], "
             "\"stats\": {\"1\": {\"s0\": 2.5}, \"01\": {\"s0\": 9}}, \"progress\": {\"4\": 1.5}, "
             "\"challengeCounters\": [{\"challenge\": 3, \"second\": 4, \"progress\": 5}], "
             "\"versionBonuses\": [\"1.2\", null]}");
    // With no platformId in the text, the older key gcid supplies the value.
    EXPECT_EQ(model->PlatformPlayerId->ToUTF8(), "old");
    EXPECT_EQ(model->Coins, 7);
    // 7.0 has no fraction and passes as an integer; 7.5 raises, as the table of bad values below
    // shows.
    EXPECT_EQ(model->Gems, 7);
    EXPECT_TRUE(model->RemoteFlag);
    ASSERT_EQ(model->StatTable->get_Count(), 1) << "the first of two keys of one number";
    // The keys "1" and "01" both parse to 1. The first entry stays with its 2.5, and the 9 of the
    // second is dropped without an exception.
    EXPECT_EQ(model->StatTable->get_Item(1)->Values->get_Item(0), 2.5f);
    EXPECT_EQ(model->ChallengeCounters->get_Item(0)->ProgressValue, 5);
    // The null in versionBonuses is kept as an entry, so the count is 2 and not 1.
    EXPECT_EQ(model->Names->get_Count(), 2);
    const std::string json = JsonOf(model->ToDictionary());
    // A key may be accepted on input and still be absent from the output.
    EXPECT_EQ(json.find("serverValue"), std::string::npos);
    EXPECT_NE(json.find("\"gcid\":\"old\",\"altid\":\"alt\""), std::string::npos) << json;
    // The model's own counters are written without their progress, although 5 was read above.
    // Distance messages write theirs in full.
    EXPECT_NE(json.find("\"challengeCounters\":[{\"challenge\":3,\"second\":4}]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"progress\":{\"4\":1.5}"), std::string::npos) << json;
    // When both keys are present, platformId wins over gcid.
    EXPECT_EQ(Read("{\"platformId\": \"new\", \"gcid\": \"old\"}")->PlatformPlayerId->ToUTF8(), "new");
    // An object in place of the upgrades list reads as an empty list. The same mistake under
    // "achieved" raises.
    EXPECT_EQ(Read("{\"upgrades\": {\"a\": 1}}")->UpgradeLevels->get_Count(), 0);
}

TEST_F(ConfigModelTest, BadValuesEndTheReading)
{
    struct Case
    {
        const char* json;
        const brisol::Class* raised;
    };
    // The outcome depends on the member as well as on the value. Two progress keys of one number,
    // "1" and "01", raise an ArgumentException, whereas stats keeps the first of such a pair. A
    // flag takes " TRUE " with its spaces and capitals but not "yes".
    const Case cases[] = {
        {"{\"coins\": 7.5}", brisol::FormatException::StaticClass()},
        {"{\"coins\": \"7.5\"}", brisol::FormatException::StaticClass()},
        {"{\"coins\": null}", brisol::NullReferenceException::StaticClass()},
        {"{\"id\": 4}", brisol::InvalidCastException::StaticClass()},
        {"{\"remoteFlag\": \"yes\"}", brisol::FormatException::StaticClass()},
        {"{\"achieved\": {\"a\": 1}}", brisol::NullReferenceException::StaticClass()},
        {"{\"upgrades\": [null]}", brisol::NullReferenceException::StaticClass()},
        {"{\"progress\": {\"1\": 1, \"01\": 2}}", brisol::ArgumentException::StaticClass()},
        {"{\"stats\": {\"1\": 3}}", brisol::NullReferenceException::StaticClass()},
        {"{\"versionBonuses\": 3}", brisol::NullReferenceException::StaticClass()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassRaisedBy([&] { Read(c.json); }), c.raised) << c.json;
}

TEST_F(ConfigModelTest, ADistanceMessageIsShownOnceUntilALaterEntryOfItsIdWaitsForADistance)
{
    struct Case
    {
        const char* messages;
        // One flag for each entry in list order; the size is also the expected number of messages.
        std::vector<bool> shown;
        // Entries left in NameMarks once the whole list has been read.
        int32_t marks;
    };
    // A bestTally of 0 or none at all shows the message at once and marks its id. In the first
    // case the later "a" waits for 500, which takes the mark away again and leaves 0. In the
    // second both entries share one mark. In the third "a" is marked, "b" waits for 10 unmarked,
    // and the bare 4 still becomes a shown message with a mark, which makes 2.
    const Case cases[] = {
        {"[{\"id\": \"a\", \"bestTally\": 0}, {\"id\": \"a\", \"bestTally\": 500}]", {true, false}, 0},
        {"[{\"id\": \"a\", \"bestTally\": 0}, {\"id\": \"a\", \"bestTally\": 0}]", {true, true}, 1},
        {"[{\"id\": \"a\"}, {\"id\": \"b\", \"bestTally\": 10}, 4]", {true, false, true}, 2},
    };
    for (const Case& c : cases)
    {
        Ref<ConfigModel> model = Read(std::string("{\"distanceMessages\": ") + c.messages + "}");
        ASSERT_EQ(model->DistanceMessages->get_Count(), static_cast<int32_t>(c.shown.size())) << c.messages;
        for (size_t index = 0; index < c.shown.size(); ++index)
            EXPECT_EQ(model->DistanceMessages->get_Item(static_cast<int32_t>(index))->Shown, c.shown[index])
                << c.messages << " #" << index;
        EXPECT_EQ(model->NameMarks->get_Count(), c.marks) << c.messages;
    }
}
TEST_F(ConfigModelTest, ADistanceMessageWritesEveryFieldButShownWithItsCountersInFull)
{
    const Ref<ConfigModel> model =
        Read("{\"distanceMessages\": [{\"id\": \"m\", \"gcid\": \"g\", \"message\": \"go\", \"bestScore\": 4, "
             "\"bestTally\": 0, \"challengeCounters\": [{\"challenge\": 3, \"second\": 4, \"progress\": 5}]}]}");
    const Ref<Game::DistanceMessageRecord> message = model->DistanceMessages->get_Item(0);
    // Shown has to be true here, so that its absence from the text below is not just a false value
    // left out.
    ASSERT_TRUE(message->Shown);
    const std::string json = message->ToJson()->ToUTF8();
    // Searching for "hown" finds the key with either a small or a capital first letter.
    EXPECT_EQ(json.find("hown"), std::string::npos) << json;
    EXPECT_LT(json.find("\"id\":\"m\""), json.find("\"message\":\"go\"")) << json;
    EXPECT_NE(json.find("\"bestScore\":4,\"bestTally\":0,"), std::string::npos) << json;
    // The text is read into a second record to prove that the written keys are ones the
    // constructor understands, counters included.
    const Ref<Game::DistanceMessageRecord> back =
        brisol::New<Game::DistanceMessageRecord>(RecordOf(json));
    EXPECT_EQ(back->PlatformPlayerId->ToUTF8(), "g");
    EXPECT_EQ(back->BestScore, 4);
    ASSERT_EQ(back->Counters->get_Count(), 1) << json;
    EXPECT_EQ(back->Counters->get_Item(0)->ProgressValue, 5) << json;
}
} // namespace
