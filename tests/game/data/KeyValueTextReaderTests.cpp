/*
 * Checks the reader that turns raw bytes into key and value strings, both for a whole text and
 * line by line. A helper copies the resulting dictionary into a std::map, so a text's entries can
 * be compared in one step and their order does not matter.
 */
#include "game/data/KeyValueTextReader.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using Game::KeyValueTextReader;

class KeyValueTextReaderTest : public GameDataTest
{
protected:
    static std::map<std::string, std::string> Read(const std::string& bytes)
    {
        std::map<std::string, std::string> entries;
        KeyValueTextReader(bytes).ReadAll()->ForEach(
            [&](const brisol::Ref<brisol::String>& key, const brisol::Ref<brisol::String>& value)
            { entries[brisol::StringToUTF8(key.Get())] = brisol::StringToUTF8(value.Get()); });
        return entries;
    }
};

TEST_F(KeyValueTextReaderTest, TheFirstEqualsSignSplitsAndEmptySidesSkipTheLine)
{
    // An empty key, an empty value or a missing equals sign yields no entry. The first url line
    // gives a=b=c, which the last one replaces with "second". Blanks and tabs around both sides
    // are trimmed, and UTF-8 bytes pass through unchanged.
    const std::map<std::string, std::string> entries = Read("url = a=b=c\n"
                                                            "=start only\n"
                                                            "end only=\n"
                                                            "no sign at all\n"
                                                            "\t  title\t=  Bilm  \n"
                                                            "caf\xc3\xa9=cr\xc3\xa8me\n"
                                                            "url=second");
    const std::map<std::string, std::string> expected = {
        {"url", "second"}, {"title", "Bilm"}, {"caf\xc3\xa9", "cr\xc3\xa8me"}};
    EXPECT_EQ(entries, expected);
}

TEST_F(KeyValueTextReaderTest, CrLfAndCrLfLineEndsAndAMissingLastEndAllGiveEveryLine)
{
    const std::map<std::string, std::string> expected = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
    for (const std::string& text : {std::string("a=1\rb=2\rc=3"), std::string("a=1\nb=2\nc=3\n"),
                                    std::string("a=1\r\nb=2\r\n\r\n\r\nc=3\r\n")})
        EXPECT_EQ(Read(text), expected);
}

TEST_F(KeyValueTextReaderTest, ReadLineGivesNullOnceOnlyControlBytesRemain)
{
    // The leading control byte is skipped, but the space after it stays, since ReadLine does not
    // trim. HasMore is still true while just control bytes remain, so a caller has to be ready for
    // a null line even after asking.
    KeyValueTextReader reader(std::string("\x01 first\r\n\x1f\n\t"));
    EXPECT_EQ(brisol::StringToUTF8(reader.ReadLine().Get()), " first");
    EXPECT_TRUE(reader.HasMore());
    EXPECT_TRUE(reader.ReadLine().IsNull());
    EXPECT_FALSE(reader.HasMore());
    EXPECT_TRUE(reader.ReadLine().IsNull());
}
} // namespace
