/*
 * Tests how the show rules of a ".pieces" text give each track row a kind of model, and how pieces
 * then claim those kinds for an environment or name variants outright. The texts are put together
 * in memory, read into models with a list of reading errors, and checked for variants that no
 * piece or more than one piece shows. The last test goes through the content check over a folder
 * instead, where the rules and claims may be spread over several files. Expected messages hold
 * line numbers, so the order in which the texts are joined matters.
 */
#include "game/track/EnvironmentRows.h"
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-tables/PieceModelRules.h"
#include "tools/orvex-tables/TableCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace
{
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every environment's claim of every kind the rules name.
std::string ClaimsOf(std::initializer_list<const char*> kinds, int skipEnvironment = -1)
{
    // Gives one line for each pair of environment and kind, ten for two kinds, or eight when one
    // environment is skipped. The default of -1 equals no environment, so nothing is skipped.
    // Expected line numbers count on exactly one line per claim.
    std::string lines;
    for (int environment = 0; environment < 5; ++environment)
        for (const char* kind : kinds)
            if (environment != skipEnvironment)
                lines += std::string("piece name=x env=") + std::to_string(environment) + " shows=" + kind + "\n";
    return lines;
}

// Joins the two stages a text can fail in: errors from reading come first in the result, then
// those from checking the models. The check stands left of the && so that it runs even when
// reading has already failed, and ok is true only when both stages found nothing.
std::string Check(const std::string& text, bool& ok)
{
    std::vector<std::string> errors;
    const tables::PieceModels models = tables::ReadPieceModels(text, "t.pieces", errors);
    std::ostringstream messages;
    for (const std::string& error : errors)
        messages << error << "\n";
    ok = tables::CheckPieceModels(models, messages) && errors.empty();
    return messages.str();
}

// Finds a row by its id, not by its place in the list. An unknown id fails the test without ending
// it, since a function that returns a value can't use the ASSERT macros; the first row is returned
// only to have something to refer to, so the list must not be empty.
const Game::PieceRow& Row(const std::vector<Game::PieceRow>& rows, int32_t id)
{
    for (const Game::PieceRow& row : rows)
        if (row.Id == id)
            return row;
    ADD_FAILURE() << "no row " << id;
    return rows.front();
}

TEST(PieceModelRules, ARowTakesTheFirstRuleWhoseConditionsItMeets)
{
    std::vector<std::string> errors;
    // Conditions on one rule must all hold: row 42 has role 6 but lies in zone 1, so it passes
    // over the entry rule. The last rule has no condition and takes whatever is left, which is why
    // it has to stand at the end.
    const tables::PieceModels models = tables::ReadPieceModels(
        "show switch id=55\nshow fork Fork\nshow left TurnLeft\nshow entry role=6 zone=2\nshow rest\n", "t.pieces",
        errors);
    ASSERT_THAT(errors, IsEmpty());
    const std::vector<Game::PieceRow>& rows = Game::Environment0Rows();
    const struct
    {
        int32_t id;
        const char* kind;
    } cases[] = {
        {55, "switch"}, // a fork too, but its own rule comes first
        {14, "fork"},   // TurnLeft as well: the fork rule is met first
        {7, "left"},
        {28, "entry"},  // zone 2's entry
        {42, "rest"},   // zone 1's entry: role 6 but not zone 2
        {9, "rest"},
    };
    for (const auto& c : cases)
    {
        // The result is null when no rule takes the row, so it is tested with ASSERT before the
        // kind is read through it.
        const tables::ModelRule* rule = tables::RuleForRow(models.rules, Row(rows, c.id));
        ASSERT_NE(rule, nullptr) << c.id;
        EXPECT_EQ(rule->kind, c.kind) << c.id;
    }
}

TEST(PieceModelRules, EveryTableVariantMustResolveToExactlyOneShowingPiece)
{
    const std::string rules = "show fork Fork\nshow plain\n";
    const struct
    {
        std::string text;
        const char* message; // empty: the content is good
    } cases[] = {
        {rules + ClaimsOf({"fork", "plain"}), ""},
        // Without the catch-all rule, a plain row of environment 0 has no model.
        {"show fork Fork\n" + ClaimsOf({"fork"}),
         "t.pieces:1: the variant t0_9a of environment 0's row 9 resolves to no prefab: no show rule takes the row"},
        {rules + ClaimsOf({"fork", "plain"}, 3),
         "t.pieces:1: the variant t3_68a of environment 3's row 68 resolves to no prefab: no piece shows=fork env=3"},
        {rules + ClaimsOf({"fork", "plain"}) + "piece name=y env=2 shows=plain\n",
         "t.pieces:13: another piece already shows plain in environment 2"},
        {rules + ClaimsOf({"fork", "plain"}) + "piece name=y env=2 shows=ramp\n",
         "t.pieces:13: no show rule gives the kind ramp"},
        {rules + ClaimsOf({"fork", "plain"}) + "piece name=y variants=\"ts_281a t1_9a\"\n",
         "t.pieces:13: the variant t1_9a of environment 1's row 9 is named outright and shown by its rule"},
        {rules + ClaimsOf({"fork", "plain"}) + "piece name=y variants=ts_1a\npiece name=z variants=ts_1a\n",
         "t.pieces:14: the variant ts_1a is named by another piece"},
        {rules + "piece name=y shows=plain\n", "t.pieces:3: shows=plain needs env= an environment 0 to 4"},
        {rules + "piece name=y env=5 shows=plain\n", "t.pieces:3: shows=plain needs env="},
        {"piece name=y env=1 shows=plain\n" + rules, "t.pieces:1: shows=plain needs the show rules above it"},
        {"show\n", "t.pieces:1: expected: show KIND"},
        {"show plain zone=x\n", "t.pieces:1: not a condition: zone=x"},
        {"show plain depth=2\n", "t.pieces:1: not a condition: depth=2"},
    };
    for (const auto& c : cases)
    {
        bool ok = false;
        const std::string messages = Check(c.text, ok);
        // Good content must leave the output wholly empty, while bad content need only contain the
        // expected message, so further messages beside it do not fail the case.
        if (*c.message == '\0')
        {
            EXPECT_TRUE(ok) << messages;
            EXPECT_EQ(messages, "");
        }
        else
        {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_THAT(messages, HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(PieceModelRules, ClaimsGiveEachTableVariantOneLoadPathAndSkipTemplates)
{
    std::vector<std::string> errors;
    // The template's m_Name holds the text "shows=plain" on purpose, to prove that lines inside a
    // template are not read as claims. What counts is ten claims by kind and one piece naming two
    // variants outright, eleven in all.
    const tables::PieceModels models = tables::ReadPieceModels(
        "template piece\nobject GameObject ~0\n  m_Name: \"shows=plain\"\nend\nshow fork Fork\nshow plain\n" +
            ClaimsOf({"fork", "plain"}) + "piece name=s variants=\"ts_281a ts_69a\"\n",
        "t.pieces", errors);
    ASSERT_THAT(errors, IsEmpty());
    ASSERT_EQ(models.claims.size(), 11u) << "the template's text is no claim";
    // A multiset keeps a path that is claimed twice, which a plain set would hide.
    std::multiset<std::string> paths;
    for (const tables::ModelClaim& claim : models.claims)
        for (const std::string& path : tables::ClaimedPaths(models, claim))
            paths.insert(path);
    // The two paths beyond the table's variants are ts_281a and ts_69a, named outright by the last
    // claim. Together with the count of one for each variant below, this leaves no room for a
    // stray path.
    EXPECT_EQ(paths.size(), tables::TableVariants().size() + 2);
    for (const tables::TableVariant& variant : tables::TableVariants())
        EXPECT_EQ(paths.count(tables::VariantModelPath(variant.name)), 1u) << variant.name;
    // The folders the game's model lookup tries first for these names.
    EXPECT_EQ(tables::VariantModelPath("t0_9a"), "Track/Env0/t0_9a");
    // Environment 3 has no folder of its own in these paths, unlike 0 and 2, and the ts names
    // share the Special folder.
    EXPECT_EQ(tables::VariantModelPath("t2_9a"), "Track/Env2/t2_9a");
    EXPECT_EQ(tables::VariantModelPath("t3_9a"), "Track/t3_9a");
    EXPECT_EQ(tables::VariantModelPath("ts_69a"), "Track/Special/ts_69a");
}

// The check over a content folder: the tables' check runs the models' too.
TEST(PieceModelRules, TheContentCheckFailsOnAVariantNoPieceShows)
{
    TemporaryFolder content;
    // Environment 4 is left without its claim, so its first plain row is the one to be named.
    std::ofstream(content / "track.pieces") << "show plain\n" << ClaimsOf({"plain"}, 4);
    std::ostringstream messages;
    EXPECT_FALSE(tables::CheckContent(content.Path(), messages));
    EXPECT_THAT(messages.str(), HasSubstr("track.pieces:1: the variant t4_1a of environment 4's row 1 resolves to "
                                          "no prefab: no piece shows=plain env=4"));

    // Opening the file again replaces its text, so the missing claim is now there and the second
    // set of rules is the fault under test.
    std::ofstream(content / "track.pieces") << "show plain\n" << ClaimsOf({"plain"});
    // The complaint lands on track.pieces and not on this file, because more.pieces is read first
    // and its rules are the ones that stand.
    std::ofstream(content / "more.pieces") << "show other\n";
    std::ostringstream twice;
    EXPECT_FALSE(tables::CheckContent(content.Path(), twice));
    EXPECT_THAT(twice.str(), HasSubstr("track.pieces:1: the show rules are already given in"));
}
} // namespace
