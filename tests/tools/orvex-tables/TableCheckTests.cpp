/*
 * Tests the check of data tables from single rows up to the finished tool. A table's text is
 * parsed into rows, which are checked for ids, number ranges, names and resources, and good rows
 * are then wrapped in an envelope with a digest. The wrapped text is handed to the game's own JSON
 * reader and digest check, so the two sides have to agree on how values are written and how deep
 * they nest. Other tests cover which resources a content folder provides and which of them it must
 * provide. The last one runs the tool as a program and looks at its exit status and output.
 */
#include "game/common/FixedResources.h"
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"
#include "tools/orvex-tables/TableCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using ::testing::HasSubstr;

// Runs the table check under the fixed name "t.table" that the expected messages begin with, and
// drops the parsed rows. The tests whose rows name no resource pass a null set of resources.
std::string Check(const std::string& text, const std::set<std::string>* resources, bool& ok)
{
    nlohmann::ordered_json rows;
    std::ostringstream messages;
    ok = tables::CheckTable("t.table", text, resources, rows, messages);
    return messages.str();
}

TEST(TableCheck, RowsAreCheckedAgainstTheGamesNumbersNamesAndResources)
{
    const std::set<std::string> resources = {"Sprites/Hero"};
    struct Case
    {
        const char* text;
        const char* message; // empty: the table is good
    };
    const Case cases[] = {
        {"[{\"id\":1,\"piece\":289,\"pickup\":-1,\"sound\":59,\"effectMode\":\"Replace\",\"resource\":"
         "\"Sprites/Hero\"}]",
         ""},
        {"[\n{\"id\":1},\n{\"id\":2,\"piece\":290}]",
         "t.table:3: row 1 (id 2): \"piece\" 290 is not within 0 to 289"},
        {"[{\"id\":1,\"sound\":60}]", "\"sound\" 60 is not within 0 to 59"},
        // Past the 64-bit range, not wrapped round into it.
        {"[{\"id\":1,\"pickup\":18446744073709551615}]",
         "\"pickup\" 18446744073709551615 is not within -1 to 10"},
        {"[{\"id\":18446744073709551615}]", "row 0: no integer \"id\""},
        {"[{\"id\":1,\"statistic\":\"7\"}]", "\"statistic\" \"7\""},
        {"[{\"id\":1,\"effectMode\":\"Multiply\"}]", "\"effectMode\" \"Multiply\" names no member"},
        {"[{\"id\":4,\"resource\":\"Sprites/Villain\"}]",
         "row 0 (id 4): resource \"Sprites/Villain\" is not in the content"},
        {"[{\"id\":1},{\"id\":1}]", "row 1 (id 1): id repeated"},
        {"[{\"name\":\"no id\"}]", "row 0: no integer \"id\""},
        // Tables of texts write their ids as decimal texts.
        {"[{\"id\":\"-4\"},{\"id\":\"5\"}]", ""},
        {"[{\"id\":\"4\"},{\"id\":4}]", "row 1 (id 4): id repeated"},
        {"[{\"id\":\"4 \"}]", "row 0: no integer \"id\""},
        {"[{\"id\":\"0x4\"}]", "row 0: no integer \"id\""},
        // Prices from -1 (not for sale) up, rewards from 0 up, goal targets
        // from 1 up, as numbers or as the texts of tables of texts.
        {"[{\"id\":1,\"price\":0,\"price5\":\"-1\",\"rewardAmount\":0,\"amount\":\"5\","
         "\"goals\":[{\"target\":1},{\"goal\":\"2\"}]}]",
         ""},
        {"[\n{\"id\":1},\n{\"id\":2,\"price\":-500}]",
         "t.table:3: row 1 (id 2): \"price\" -500 is a price below -1 (not for sale)"},
        {"[{\"id\":1,\"price3\":\"-2\"}]", "\"price3\" \"-2\" is a price below -1"},
        {"[{\"id\":1,\"price\":\"cheap\"}]", "\"price\" \"cheap\" is no whole number"},
        {"[{\"id\":1,\"rewardAmount\":-1}]", "row 0 (id 1): \"rewardAmount\" -1 is a negative reward"},
        {"[{\"id\":1,\"amount\":\"-1000000\"}]", "\"amount\" \"-1000000\" is a negative reward"},
        {"[{\"id\":1,\"goals\":[{\"target\":5},{\"target\":0}]}]",
         "row 0 (id 1): goal 1: \"target\" 0 is a goal target below 1"},
        {"[{\"id\":1,\"goals\":[{\"goal\":-4}]}]", "goal 0: \"goal\" -4 is a goal target below 1"},
        {"[{\"id\":1,\"goals\":[{\"goalStat\":\"Stat1\"}]}]", "goal 0: no \"target\""},
        {"{\"id\":1}", "t.table:1: a table is a list of rows"},
        {"[\n{\"id\":1,}\n]", "t.table:2: not JSON"},
    };
    for (const Case& item : cases)
    {
        bool ok = false;
        const std::string messages = Check(item.text, &resources, ok);
        // The empty message doubles as the mark of a good table. Every string contains the empty
        // one, so for those cases the line below checks nothing and this comparison carries the
        // test.
        EXPECT_EQ(ok, item.message[0] == '\0') << item.text << "\n" << messages;
        EXPECT_THAT(messages, HasSubstr(item.message)) << item.text;
    }
}

// Rows nested deeper than the game follows inside its envelope fail the
// check with the line of the deepest bracket; the deepest it takes wraps
// into an envelope the game reads and verifies.
TEST(TableCheck, RowsNestedPastTheGamesLimitFailAndTheDeepestAllowedVerifies)
{
    // The list and the row object are two levels already, so depth 5 adds three pairs of brackets
    // inside the row. The depth must be at least 2, or the count given to the string would go
    // below zero.
    const auto nested = [](int depth)
    { return "[\n{\"id\":1,\"deep\":" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}]"; };
    // Rows exactly at the game's limit already fail, since the envelope puts one more level around
    // them. The depth of 100000 shows that rows far past the limit get the same plain message and
    // do not exhaust the stack.
    for (const int depth : {Game::kJsonMaxDepth, 100000})
    {
        // Starts as true so that the expectation below holds only if the check has really set it
        // to false.
        bool ok = true;
        const std::string messages = Check(nested(depth), nullptr, ok);
        EXPECT_FALSE(ok) << depth;
        EXPECT_THAT(messages, HasSubstr("t.table:2: nested " + std::to_string(depth) + " deep")) << depth;
    }
    nlohmann::ordered_json rows;
    std::ostringstream messages;
    // One level below the limit is the deepest that passes: with the envelope's object around them
    // the rows reach the limit and do not cross it.
    ASSERT_TRUE(tables::CheckTable("t.table", nested(Game::kJsonMaxDepth - 1), nullptr, rows, messages))
        << messages.str();
    const std::string wrapped = tables::WrapRows(rows);
    const auto envelope =
        Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(wrapped.c_str()).Get()));
    // Must stop the test here when the text was not read as an object, because the digest check
    // below works on that object.
    ASSERT_FALSE(envelope.IsNull());
    EXPECT_TRUE(Game::SaveDigest::Verify(envelope));
}

TEST(TableCheck, WrappedRowsVerifyAsTheGameReadsThem)
{
    nlohmann::ordered_json rows;
    std::ostringstream messages;
    // The row mixes forms that can be written in more than one way: a real number with a whole
    // value, an exponent and a character outside ASCII.
    ASSERT_TRUE(tables::CheckTable("t.table", "[{\"id\":1,\"ratio\":2.0,\"name\":\"\\u00e9\",\"big\":1e3}]",
                                   nullptr, rows, messages));
    const std::string wrapped = tables::WrapRows(rows);
    // Values come out in one settled form, with 2.0 as 2, 1e3 as 1000 and the accented letter as
    // an escape, and the keys keep the order they had in the table.
    EXPECT_THAT(wrapped, HasSubstr("\"data\":[{\"id\":1,\"ratio\":2,\"name\":\"\\u00e9\",\"big\":1000}]"));
    const auto envelope =
        Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(wrapped.c_str()).Get()));
    // The envelope has been through text and the game's reader by now, so this holds only if the
    // game arrives at the same digest from what it read.
    EXPECT_TRUE(Game::SaveDigest::Verify(envelope));
}

// A resources description holding the given objects and, after them, every
// resource the game loads by a fixed path.
void WriteObjects(const std::string& path, const std::string& objects)
{
    std::ofstream file(path);
    file << objects;
    // Ids count up from 1000 to stay clear of the small ids that callers give to their own
    // objects.
    int64_t id = 1000;
    for (const char* fixed : Game::kFixedResources)
        file << "object GameObject " << id++ << " resource \"" << fixed << "\"\n";
}

// The check needs every fixed resource in the content, matched regardless
// of case as the player looks resources up; a missing one is named.
TEST(TableCheck, EveryResourceTheGameLoadsByAFixedPathMustBeInTheContent)
{
    std::set<std::string> resources;
    for (const char* fixed : Game::kFixedResources)
        resources.insert(fixed);
    // Swaps one path for the same path in other case, so the check passes only if it compares
    // without regard to case.
    resources.erase("ui/parts/MessagePopup");
    resources.insert("UI/Parts/messagepopup");
    std::ostringstream messages;
    EXPECT_TRUE(tables::CheckFixedResources("content", resources, messages)) << messages.str();

    // Two paths are taken out and both must be named, so the check may not stop at the first one
    // missing. The stream is still empty from the passing check above.
    resources.erase("ui/backdrop");
    resources.erase("ui/parts/NotifyPanel");
    EXPECT_FALSE(tables::CheckFixedResources("content", resources, messages));
    EXPECT_THAT(messages.str(), HasSubstr("content:0: resource \"ui/backdrop\", which the game loads"));
    EXPECT_THAT(messages.str(), HasSubstr("resource \"ui/parts/NotifyPanel\""));
}

// Prefabs a ".pieces" file generates anywhere in the content are resources
// too, except a path that a template's parameter completes; a ".objects"
// file below the top describes no data file.
TEST(TableCheck, ResourcesAreMarkedByTheDataFilesAndByThePiecesFilesAnywhere)
{
    TemporaryFolder content;
    std::filesystem::create_directories(content / "ui");
    std::ofstream(content / "resources.assets.objects") << "object GameObject 1 resource \"ui/parts/Top\"\n";
    std::ofstream(content / "ui/cards.objects") << "object GameObject 2 resource \"ui/Nested\"\n";
    // The screen template is never used by a line of this file, yet its path counts, since it is
    // complete as written. The card template's path still holds $name and cannot be known from the
    // template alone.
    std::ofstream(content / "ui/cards.pieces") << "into \"resources.assets\" ids 100\n"
                                                  "template card\n"
                                                  "object GameObject ~0 resource \"ui/cards/$name\"\n"
                                                  "end\n"
                                                  "template screen\n"
                                                  "object GameObject ~0 resource \"ui/Screen\"\n"
                                                  "end\n";
    // Comparing whole sets also proves what is left out: ui/Nested from the ".objects" file below
    // the top, and the unfinished card path.
    EXPECT_EQ(tables::ContentResources(content.Path()), (std::set<std::string>{"ui/Screen", "ui/parts/Top"}));
}

TEST(OrvexTablesTool, CheckFailsOnABadTableOfTheContentAndWrapPrintsTheEnvelope)
{
    TemporaryFolder content;
    // The fixed resources are written too, because the check would otherwise fail for them and not
    // for the table under test.
    WriteObjects(content / "resources.assets.objects", "object Texture2D 5 resource \"Sprites/Hero\"\n");
    std::ofstream(content / "good.table") << "[{\"id\":1,\"resource\":\"Sprites/Hero\"}]";
    // This is JSON but no list of rows. The check still ends with status 0, so a file is held to
    // the rules of a table by its ".table" ending and not by its content.
    std::ofstream(content / "plain.json") << "{\"any\":[1,2]}";
    // The tool's error output goes to a folder of its own, to keep it out of the content being
    // checked.
    TemporaryFolder errors;
    EXPECT_EQ(RunToolProgram(ORVEX_TABLES_TOOL, {"check", content.Path()}, errors / "e").status, 0);
    const ToolRun wrap = RunToolProgram(ORVEX_TABLES_TOOL, {"wrap", content / "good.table"}, errors / "w");
    EXPECT_EQ(wrap.status, 0);
    EXPECT_THAT(wrap.output, HasSubstr("{\"digest\":\""));

    // Added only after the passing run, so the failure that follows can come from nothing but this
    // table.
    std::ofstream(content / "bad.table") << "[{\"id\":1,\"resource\":\"Sprites/Gone\"}]";
    const ToolRun failed = RunToolProgram(ORVEX_TABLES_TOOL, {"check", content.Path()}, errors / "f");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.errors, HasSubstr("bad.table:1: row 0 (id 1): resource \"Sprites/Gone\""));
}
} // namespace
