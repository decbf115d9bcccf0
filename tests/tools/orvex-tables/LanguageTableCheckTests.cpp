/*
 * Tries the language table reader on texts held in memory, then the folder check on small folders
 * written for the test and on the content's own tables. Both report through a stream, so the tests
 * look at the returned bool and the messages together.
 */
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-tables/LanguageTableCheck.h"
#include "tools/orvex-tables/TableCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(LanguageTableCheck, ATableIsReadAsTheGameReadsItAndABomIsRefused)
{
    std::ostringstream messages;
    tables::LanguageTable table;
    // Only the first equals sign splits a line, so "a = b = c" gives a the text "b = c". Blanks
    // and the carriage return at the ends are dropped, and a key with nothing after the sign gets
    // no entry.
    EXPECT_TRUE(tables::ReadLanguageTable("English.lang", "a = b = c\r\nempty =\n  x=y  \n", table, messages));
    EXPECT_EQ(table, (tables::LanguageTable{{"a", "b = c"}, {"x", "y"}}));
    // The literal is split after BF because the hex escape would otherwise take in the a that
    // follows.
    EXPECT_FALSE(tables::ReadLanguageTable("German.lang", "\xEF\xBB\xBF" "a = b\n", table, messages));
    EXPECT_THAT(messages.str(), HasSubstr("German.lang:1: a byte-order mark"));
}

TEST(LanguageTableCheck, EveryTableHoldsTheKeysOfTheReferenceTable)
{
    TemporaryFolder folder;
    std::ofstream(folder / "English.lang") << "play = Play\nshop = Shop\n";
    // The extra key is no error: the reference table sets the least a table must hold, not the
    // most.
    std::ofstream(folder / "German.lang") << "play = Spielen\nshop = Laden\nextra = Mehr\n";
    std::ostringstream clean;
    EXPECT_TRUE(tables::CheckLanguageFolder(folder.Path(), "English", clean));
    EXPECT_THAT(clean.str(), IsEmpty());

    std::ofstream(folder / "French.lang") << "play = Jouer\n";
    std::ostringstream messages;
    EXPECT_FALSE(tables::CheckLanguageFolder(folder.Path(), "English", messages));
    EXPECT_THAT(messages.str(), HasSubstr("French.lang:0: no text for the key \"shop\" of English.lang"));
}

TEST(LanguageTableCheck, TheContentsLanguageTablesCheckClean)
{
    std::ostringstream messages;
    EXPECT_TRUE(tables::CheckLanguageFolder(ORVEX_CONTENT_LANG, "English", messages)) << messages.str();
}
} // namespace
