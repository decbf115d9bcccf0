#include "scriptapi/WWWTextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using OrvexEngine::CharsetOf;
using OrvexEngine::ContentTypeOf;
using OrvexEngine::DecodeToUtf8;

TEST(WWWTextEncodingTest, TheCharsetParameterIsTrimmedOfQuotesAndBlanksAndCutAtASemicolon)
{
    struct Case
    {
        const char* contentType;
        const char* charset;
    };
    const Case cases[] = {
        {"text/html; charset=\"utf-8\"", "utf-8"},
        {"text/plain;CharSet = 'ISO-8859-1' ", "ISO-8859-1"},
        // The closing quote stays once cut at the later parameter.
        {"text/plain; charset=\"utf-8\"; format=flowed", "utf-8\""},
        {"text/plain; charset", ""},
        {"text/plain", ""},
        {"", ""},
    };
    for (const Case& item : cases)
        EXPECT_EQ(CharsetOf(item.contentType), item.charset) << item.contentType;
}

TEST(WWWTextEncodingTest, TheLastContentTypeLineOfAnyCaseCountsAndTheStatusLineIsNoHeader)
{
    EXPECT_EQ(ContentTypeOf("Status: HTTP/1.1 200 OK\ncontent-type: text/a\nX: 1\nContent-Type: text/b\n"),
              "text/b");
    EXPECT_EQ(ContentTypeOf("Status: HTTP/1.1 200 OK\nContent-Length: 3\n"), "");
    EXPECT_EQ(ContentTypeOf("Content-Type:text/no-blank\n"), "");
}

TEST(WWWTextEncodingTest, KnownCharsetsDecodeAndUnknownOnesGiveNothing)
{
    EXPECT_EQ(DecodeToUtf8({'c', 0xE9}, "iso-8859-1"), std::optional<std::string>("c\xC3\xA9"));
    EXPECT_EQ(DecodeToUtf8({'a', 0, 'b', 0}, "UTF-16LE"), std::optional<std::string>("ab"));
    EXPECT_EQ(DecodeToUtf8({'a'}, "no-such-charset"), std::nullopt);
    EXPECT_EQ(DecodeToUtf8({0xFF, 0xFE, 0xFD}, "utf-8"), std::nullopt);
    // A body larger than one conversion buffer.
    const std::vector<uint8_t> big(10000, 0xE9);
    const std::optional<std::string> text = DecodeToUtf8(big, "latin1");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 20000u);
}
} // namespace
