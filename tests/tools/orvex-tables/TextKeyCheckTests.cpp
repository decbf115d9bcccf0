/*
 * Tests the search for text keys and the check that each has a text in the language tables. Keys
 * are gathered from prefabs, from pieces with their parameters filled in, from chosen columns of
 * tables and from a list in the code, each with the file and line that names it. The check then
 * takes such a list and a folder of languages and reports each gap at that place. One small
 * content folder serves the first two tests, so a change to its text moves the lines both of them
 * expect. The real content and code keys are checked together in a test of their own.
 */
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-tables/TextKeyCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The keys the content shipped without texts: the store's and the power-up
// cards' names, beside labels whose keys the tables hold, one of them empty.
void WriteContent(const TemporaryFolder& folder)
{
    // The folders must exist before the files are written, as an output stream creates a file but
    // not the folder it lies in.
    std::filesystem::create_directories(folder / "tables");
    std::filesystem::create_directories(folder / "lang");
    std::ofstream(folder / "ui.objects") << "object MonoBehaviour 1\n"
                                            "  key: \"menu.play\"\n"
                                            "object MonoBehaviour 2\n"
                                            "  key: \"hud.revive.question\"\n";
    std::ofstream(folder / "cards.pieces") << "into \"resources.assets\" ids 100\n"
                                              "template card\n"
                                              "object MonoBehaviour ~0\n"
                                              "  nameKey: \"$key\"\n"
                                              "  secondKey: \"$key.second\"\n"
                                              "end\n"
                                              "card key=hud.panel.item0\n";
    std::ofstream(folder / "tables/powerups.table")
        << "[\n  {\"id\": 0, \"name\": \"powerup.magnet\", \"description\": \"powerup.magnet.description\"}\n]\n";
    std::ofstream(folder / "tables/upgrades.table")
        << "[\n  {\"id\": 0, \"name\": \"upgrade.magnet\", \"description\": \"upgrade.magnet.description\",\n"
           "   \"notice\": \"upgrade.magnet.notice\"}\n]\n";
    std::ofstream(folder / "tables/items.table") << "[{\"id\": 3, \"name\": \"item.mystery\"}]\n";
    // The challenge cards show an objective's title and text, not its name.
    std::ofstream(folder / "tables/objectives.table")
        << "[{\"id\": 0, \"name\": \"objective.0\", \"title\": \"objective.0.title\", \"textA\": \"objective.0.text\"}]\n";
    std::ofstream(folder / "tables/characters.table") << "[{\"id\": 0, \"name\": \"character.runner\"}]\n";
    // A table whose screen is not built yet names keys no table holds.
    std::ofstream(folder / "tables/achievements.table") << "[{\"id\": 0, \"name\": \"achievement.0\"}]\n";
    std::ofstream(folder / "lang/English.lang") << "menu.play = Play\n"
                                                   "hud.revive.question = Keep running?\n"
                                                   "hud.panel.item0 = Head start\n"
                                                   "hud.panel.item0.second =\n"
                                                   "powerup.magnet.description = Pulls in every coin within reach.\n";
    // German holds a single key, so keys that English has in full are still missing in one
    // language.
    std::ofstream(folder / "lang/German.lang") << "menu.play = Spielen\n";
}

TEST(TextKeyCheck, KeysNamedByPrefabsPiecesAndTextColumnsAreFoundAtTheirLines)
{
    TemporaryFolder folder;
    WriteContent(folder);
    std::ostringstream found;
    // The place starts with the temporary folder's path, which differs from run to run. Cutting
    // off its length and one more character for the slash leaves a path such as "ui.objects:2".
    for (const tables::NamedKey& named : tables::ContentTextKeys(folder.Path()))
        found << named.where.substr(folder.Path().size() + 1) << " " << named.key << "\n";
    // The whole text is compared, so the order counts as well: files by path, and keys as they
    // come within a file. It also proves what is not found, namely the names in the objectives and
    // achievements tables.
    EXPECT_EQ(found.str(), "cards.pieces:7 hud.panel.item0\n"
                           "cards.pieces:7 hud.panel.item0.second\n"
                           "tables/characters.table:1 character.runner\n"
                           "tables/items.table:1 item.mystery\n"
                           "tables/objectives.table:1 objective.0.title\n"
                           "tables/objectives.table:1 objective.0.text\n"
                           "tables/powerups.table:2 powerup.magnet\n"
                           "tables/powerups.table:2 powerup.magnet.description\n"
                           "tables/upgrades.table:2 upgrade.magnet\n"
                           "tables/upgrades.table:2 upgrade.magnet.description\n"
                           "tables/upgrades.table:3 upgrade.magnet.notice\n"
                           "ui.objects:2 menu.play\n"
                           "ui.objects:4 hud.revive.question\n");
}

TEST(TextKeyCheck, AKeyWithoutATextInALanguageOrWithAnEmptyOneFailsAtItsLine)
{
    TemporaryFolder folder;
    WriteContent(folder);
    std::ostringstream messages;
    EXPECT_FALSE(tables::CheckTextKeys(tables::ContentTextKeys(folder.Path()), folder / "lang", messages));
    const std::string text = messages.str();
    // An empty text is reported twice over, once at its line in the language table and once at the
    // place that names the key, where it counts as no text at all. The revive question has a text
    // in English and is reported for German alone.
    EXPECT_THAT(text, AllOf(HasSubstr("tables/powerups.table:2: the key \"powerup.magnet\" has no text in English.lang"),
                            HasSubstr("tables/upgrades.table:3: the key \"upgrade.magnet.notice\" has no text in "
                                      "English.lang"),
                            HasSubstr("tables/items.table:1: the key \"item.mystery\" has no text in English.lang"),
                            HasSubstr("lang/English.lang:4: the key \"hud.panel.item0.second\" has an empty text"),
                            HasSubstr("cards.pieces:7: the key \"hud.panel.item0.second\" has no text in English.lang"),
                            HasSubstr("ui.objects:4: the key \"hud.revive.question\" has no text in German.lang")));
    // This key has a text in both languages, so it may not turn up for either.
    EXPECT_THAT(text, Not(HasSubstr("\"menu.play\"")));
    EXPECT_THAT(text, HasSubstr("tables/objectives.table:1: the key \"objective.0.title\" has no text in English.lang"));
    EXPECT_THAT(text, HasSubstr("tables/characters.table:1: the key \"character.runner\" has no text in English.lang"));
    // The quotes belong to the pattern: without them it would match "objective.0.title", which is
    // rightly reported.
    EXPECT_THAT(text, Not(HasSubstr("\"objective.0\"")));
    EXPECT_THAT(text, Not(HasSubstr("achievement.0")));
}

TEST(TextKeyCheck, TheCodesKeysAreNamedAtTheirListsLine)
{
    TemporaryFolder folder;
    std::ofstream(folder / "English.lang") << "restore.yes = Yes\n";
    std::vector<tables::NamedKey> keys;
    // Searching backwards from position 0 can only match at the very start, so this keeps the keys
    // that begin with "restore." and spares the test from having to supply a text for each key in
    // the code.
    for (const tables::NamedKey& named : tables::CodeTextKeys())
        if (named.key.rfind("restore.", 0) == 0)
            keys.push_back(named);
    // A fixed count keeps the test from passing on a list that has lost its keys; a key added
    // under this prefix has to be counted here too.
    ASSERT_EQ(keys.size(), 3u);
    std::ostringstream messages;
    EXPECT_FALSE(tables::CheckTextKeys(keys, folder.Path(), messages));
    // The line number is left open in the pattern, so that edits to the header above the list do
    // not break the test.
    EXPECT_THAT(messages.str(), testing::ContainsRegex("game/common/ServerNames.h:[0-9]+: the key \"restore.question\" "
                                                       "has no text in English.lang"));
    EXPECT_THAT(messages.str(), Not(HasSubstr("\"restore.yes\"")));
}

TEST(TextKeyCheck, EveryKeyTheGameShowsHasATextInEveryLanguageTable)
{
    // Puts the keys from the content and from the code into one list, so that a single run reports
    // the gaps of both.
    std::vector<tables::NamedKey> keys = tables::ContentTextKeys(ORVEX_CONTENT_DIR);
    for (tables::NamedKey& named : tables::CodeTextKeys())
        keys.push_back(std::move(named));
    std::ostringstream messages;
    EXPECT_TRUE(tables::CheckTextKeys(keys, ORVEX_CONTENT_LANG, messages)) << messages.str();
}
} // namespace

namespace
{
// A line of any length is read without running out of stack: a key of a
// few hundred thousand characters, and a line of blanks before one; a key
// field may follow a condition, and a name that only is "Key" is none.
TEST(TextKeyCheck, AKeyOnALineOfAnyLengthOrAfterAConditionIsFound)
{
    TemporaryFolder folder;
    // Long enough that a matcher which calls itself for each character would run out of stack.
    const std::string longKey(300000, 'k');
    std::ofstream(folder / "long.objects") << "object MonoBehaviour 1\n"
                                              "  key: \"" << longKey << "\"\n"
                                           << std::string(300000, ' ') << "textKey: \"menu.play\"\n"
                                           << "  ?wide nameKey:\t\"menu.wide\"\n"
                                              "  ?!wide key: \"menu.narrow\"\n"
                                              "  Key: \"not.a.key\"\n"
                                              "  ? key: \"not.a.condition\"\n"
                                              "  key: \"unclosed\n";
    std::ostringstream found;
    // Twelve characters are enough to know each key by, and keep the long one from flooding the
    // output when the test fails.
    for (const tables::NamedKey& named : tables::ContentTextKeys(folder.Path()))
        found << named.where.substr(folder.Path().size() + 1) << " " << named.key.substr(0, 12) << "\n";
    EXPECT_EQ(found.str(), "long.objects:2 kkkkkkkkkkkk\n"
                           "long.objects:3 menu.play\n"
                           "long.objects:4 menu.wide\n"
                           "long.objects:5 menu.narrow\n");
}
} // namespace
