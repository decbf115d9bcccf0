/*
 * Feeds JSON texts to the records' ListFromJson methods and checks the members that come out, the
 * defaults kept for missing keys and the texts that must fail. Reading is all or nothing: one
 * member that does not read raises an exception for the whole list. CatchRaised turns that into an
 * exception class, which is null when nothing was raised. Text and Utf8 carry strings between the
 * test and the script side, with null and empty kept apart.
 */
#include "game/pluginbridges/gamecentre/GameCenterRecords.h"

#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::DateTime;
using Game::GameCenterAchievement;
using Game::GameCenterAchievementMetadata;
using Game::GameCenterLeaderboard;
using Game::GameCenterPlayer;
using Game::GameCenterScore;

brisol::Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// Shows a null string as "(null)", so an expectation can tell a member that was not set from one
// set to the empty text.
std::string Utf8(const brisol::Ref<brisol::String>& text)
{
    return text.IsNull() ? "(null)" : brisol::StringToUTF8(text.Get());
}

// Reads a list that must hold exactly one record and returns that record. The count uses EXPECT
// because gtest's ASSERT macros need a function that returns void.
brisol::Ref<GameCenterScore> OneScore(const std::string& json)
{
    const brisol::Ref<GameCenterScore::RecordList> scores = GameCenterScore::ListFromJson(Text(json));
    EXPECT_EQ(scores->get_Count(), 1);
    return scores->get_Item(0);
}

// There are 719,162 days from the first day of year 1 to the start of 1970, and each has
// 864,000,000,000 ticks of 100 nanoseconds; their product is this number.
constexpr int64_t kTicksAt1970 = 621355968000000000;

TEST(GameCenterRecordsTests, ScoreMembersReadFromNumbersOrTheirTexts)
{
    // Integers are accepted as numbers or as texts, with spaces around them ignored: "7" gives 7
    // and " 30 " gives 30. formattedValue is a text already and keeps its comma.
    const brisol::Ref<GameCenterScore> score =
        OneScore(R"([{"category":"","date":1.5,"formattedValue":"1,024","playerId":"G:1","rank":"7",)"
                 R"("value":1024,"maxRange":" 30 ","isFriend":true}])");
    EXPECT_EQ(Utf8(score->category), "");
    EXPECT_EQ(Utf8(score->formattedValue), "1,024");
    EXPECT_EQ(score->value, 1024);
    EXPECT_EQ(score->rank, 7);
    EXPECT_EQ(score->maxRange, 30);
    EXPECT_TRUE(score->isFriend);
    // Dates count seconds from 1970, so 1.5 adds 1.5 times 10,000,000, which is 15,000,000 ticks.
    EXPECT_EQ(score->date.get_Ticks(), kTicksAt1970 + 15000000);
    EXPECT_EQ(score->date.get_Kind(), DateTime::kUtc);
    EXPECT_EQ(Utf8(score->alias), GameCenterScore::kUnknownAlias) << "no alias: the player was not found";
    // A missing alias and an unusable one differ. Without the key the alias is kUnknownAlias,
    // while a null or a number leaves a null string and raises nothing.
    EXPECT_EQ(Utf8(OneScore(R"([{"alias":null}])")->alias), "(null)");
    EXPECT_EQ(Utf8(OneScore(R"([{"alias":5}])")->alias), "(null)");

    const brisol::Ref<GameCenterScore> empty = OneScore("[{}]");
    EXPECT_EQ(Utf8(empty->category), "(null)");
    // Without a date the member stays at tick 0 with the unspecified kind. A date of 0 is a real
    // one and gives 1970, as the check below shows, so the two can be told apart.
    EXPECT_EQ(empty->date.get_Ticks(), 0);
    EXPECT_EQ(empty->date.get_Kind(), DateTime::kUnspecified);
    EXPECT_EQ(OneScore(R"([{"date":0}])")->date.get_Ticks(), kTicksAt1970);
    // Fifteen nines still read. One step further from zero, 1000000000000000, is in the failing
    // list below.
    EXPECT_EQ(OneScore(R"([{"value":-999999999999999}])")->value, -999999999999999);
}

// Ticks are the seconds times ten million taken to the nearest tick, a tie
// going to the even one.
TEST(GameCenterRecordsTests, DatesRoundHalfToTheEvenTick)
{
    // In ticks the first four cases are 0.5, 1.5, 2.5 and -1.5, which round to 0, 2, 2 and -2. The
    // last is 1,000 seconds in exponent form, or 10,000,000,000 ticks.
    const std::pair<const char*, int64_t> cases[] = {
        {"0.00000005", 0}, {"0.00000015", 2}, {"0.00000025", 2}, {"-0.00000015", -2}, {"\"1e3\"", 10000000000}};
    for (const auto& [seconds, ticks] : cases)
    {
        // The seconds are pasted in without quotes, so the last case brings its own and reaches
        // the reader as a text.
        const std::string json = std::string(R"([{"lastReportedDate":)") + seconds + "}]";
        const auto achievements = GameCenterAchievement::ListFromJson(Text(json));
        EXPECT_EQ(achievements->get_Item(0)->lastReportedDate.get_Ticks(), kTicksAt1970 + ticks) << seconds;
    }
}

// Any one bad member fails the whole message.
TEST(GameCenterRecordsTests, AMemberThatDoesNotReadFailsTheWholeList)
{
    // The first text has a good record before the bad one, so a partly read list would be noticed.
    // Booleans are stricter than numbers: the text "true" fails although the text "7" is a valid
    // rank. A null fails for rank and isFriend, unlike for alias. The date 1e300 is a valid number
    // but far beyond what a date can hold, and the last five texts have the wrong shape or are no
    // JSON.
    const char* failing[] = {
        R"([{"rank":1},{"rank":2.5}])",
        R"([{"rank":"7x"}])",
        R"([{"rank":"+-7"}])",
        R"([{"rank":2147483648}])",
        R"([{"rank":null}])",
        R"([{"rank":true}])",
        R"([{"value":1000000000000000}])",
        R"([{"isFriend":"true"}])",
        R"([{"isFriend":null}])",
        R"([{"date":"soon"}])",
        R"([{"date":"inf"}])",
        R"([{"date":1e300}])",
        R"([5])",
        R"([null])",
        R"({"rank":1})",
        R"(not json)",
        "",
    };
    for (const char* json : failing)
        EXPECT_NE(CatchRaised([&] { GameCenterScore::ListFromJson(Text(json)); }).exceptionClass, nullptr)
            << json;
    // A null string fails like a malformed one and does not count as an empty list.
    EXPECT_NE(CatchRaised([] { GameCenterScore::ListFromJson(nullptr); }).exceptionClass, nullptr);
}

TEST(GameCenterRecordsTests, PlayersAndAchievementsKeepTheirDefaultsForMissingKeys)
{
    // An empty list is a valid answer with no records, not a failure.
    EXPECT_EQ(GameCenterPlayer::ListFromJson(Text("[]"))->get_Count(), 0);
    const auto players = GameCenterPlayer::ListFromJson(
        Text(R"([{"alias":"Ann","isFriend":false,"playerId":"G:2"},{"alias":"Bob"}])"));
    ASSERT_EQ(players->get_Count(), 2);
    EXPECT_EQ(Utf8(players->get_Item(0)->playerId), "G:2");
    EXPECT_EQ(Utf8(players->get_Item(1)->alias), "Bob");
    EXPECT_EQ(Utf8(players->get_Item(1)->playerId), "(null)");
    EXPECT_FALSE(players->get_Item(1)->isFriend);

    // The first record has just its identifier, so the other members must show their defaults. The
    // second sets two of them, which shows that values do not leak from one record to the next.
    const auto achievements = GameCenterAchievement::ListFromJson(
        Text(R"([{"identifier":"bilm.ach"},{"identifier":"x","percentComplete":33.5,"completed":true}])"));
    const auto only = achievements->get_Item(0);
    EXPECT_EQ(Utf8(only->identifier), "bilm.ach");
    EXPECT_FALSE(only->hidden);
    EXPECT_FALSE(only->completed);
    EXPECT_EQ(only->percentComplete, 0.0f);
    EXPECT_EQ(only->lastReportedDate.get_Ticks(), 0);
    EXPECT_EQ(achievements->get_Item(1)->percentComplete, 33.5f);
    EXPECT_TRUE(achievements->get_Item(1)->completed);
}

TEST(GameCenterRecordsTests, DescriptionsNeedTheirFlagAndPoints)
{
    // maximumPoints is given as a text and reads as 10. The missing achievedDescription stays null
    // without failing the list.
    const auto descriptions = GameCenterAchievementMetadata::ListFromJson(
        Text(R"([{"identifier":"a","title":"First run","hidden":false,"maximumPoints":"10"}])"));
    EXPECT_EQ(Utf8(descriptions->get_Item(0)->title), "First run");
    EXPECT_EQ(descriptions->get_Item(0)->maximumPoints, 10);
    EXPECT_EQ(Utf8(descriptions->get_Item(0)->achievedDescription), "(null)");
    // Each text leaves out one of the two required keys, maximumPoints and then hidden, so neither
    // has a default to fall back on.
    for (const char* json : {R"([{"identifier":"a","hidden":false}])", R"([{"identifier":"a","maximumPoints":5}])"})
        EXPECT_NE(CatchRaised([&] { GameCenterAchievementMetadata::ListFromJson(Text(json)); }).exceptionClass,
                  nullptr)
            << json;
}

TEST(GameCenterRecordsTests, LeaderboardsComeFromTitlesToIdsWithOneEntryPerTitle)
{
    // The titles are the keys of one object. "Best run" occurs twice and the later id wins, so
    // three pairs give two boards. The number 7 is no text and leaves a null id without failing
    // the message.
    const auto boards = GameCenterLeaderboard::ListFromJson(Text(R"({"Best run":"a","Best run":"b","Far":7})"));
    ASSERT_EQ(boards->get_Count(), 2);
    // Boards are recognised by title, so the test does not depend on their order in the list.
    for (int32_t index = 0; index < boards->get_Count(); ++index)
    {
        const auto board = boards->get_Item(index);
        if (Utf8(board->title) == "Best run")
            EXPECT_EQ(Utf8(board->categoryId), "b");
        else
            EXPECT_EQ(Utf8(board->categoryId), "(null)") << "an id that is no text";
    }
    // This reader needs an object at the top, so even an empty array fails.
    EXPECT_NE(CatchRaised([] { GameCenterLeaderboard::ListFromJson(Text("[]")); }).exceptionClass, nullptr);
}

TEST(GameCenterRecordsTests, EachRecordHasAOneLineTextForTheLog)
{
    const auto score = OneScore(R"([{"category":"b","formattedValue":"7","rank":3,"alias":"Ann","maxRange":9}])");
    const std::string line = Utf8(score->ToString());
    // The parts are only looked for, which leaves the wording and order of the line free to
    // change.
    for (const char* part : {"b", "7", "3", "Ann", "9"})
        EXPECT_NE(line.find(part), std::string::npos) << part;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The constructor takes the id first and the title second.
    const auto board = brisol::New<GameCenterLeaderboard>(Text("bilm.score"), Text("Best run"));
    EXPECT_NE(Utf8(board->ToString()).find("Best run"), std::string::npos);
}
} // namespace

namespace
{
// Long and deep answers: a list of 100,000 scores reads whole; 100,000
// nested brackets fail the message rather than the stack.
TEST(GameCenterRecordsTests, HugeListsReadAndDeepNestingFails)
{
    // Builds [{"value":0},{"value":1},...] with the last value equal to its index, 99999, so
    // checking that record shows that the end of the list was read.
    std::string many = "[";
    for (int index = 0; index < 100000; ++index)
        many += std::string(index == 0 ? "" : ",") + "{\"value\":" + std::to_string(index) + "}";
    many += "]";
    const auto scores = GameCenterScore::ListFromJson(Text(many));
    ASSERT_EQ(scores->get_Count(), 100000);
    EXPECT_EQ(scores->get_Item(99999)->value, 99999);

    // The extra outer pair makes 100,001 levels. The same text is placed under a key for the
    // leaderboards, whose reader needs an object at the top, so that the nesting is what fails and
    // not the shape.
    const std::string deep = "[" + std::string(100000, '[') + std::string(100000, ']') + "]";
    EXPECT_NE(CatchRaised([&] { GameCenterScore::ListFromJson(Text(deep)); }).exceptionClass, nullptr);
    EXPECT_NE(CatchRaised([&] { GameCenterLeaderboard::ListFromJson(Text("{\"a\":" + deep + "}")); }).exceptionClass,
              nullptr);
}
} // namespace
