/*
 * Checks how the charset is picked out of a content type and how raw response headers are split
 * into named fields.
 */
#include "scriptapi/WWWTextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using OrvexEngine::CharsetOf;
using OrvexEngine::ResponseHeaderFields;

TEST(WWWTextEncodingTest, TheCharsetParameterIsTrimmedOfQuotesAndBlanksAndCutAtASemicolon)
{
    struct Case
    {
        const char* contentType;
        const char* charset;
    };
    // The parameter name matches in any letter case, with blanks allowed around "=". Trimming
    // comes before the cut, so a quote in the middle of the value survives; a missing parameter or
    // value gives an empty string.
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

TEST(WWWTextEncodingTest, TheStatusLineIsKeptWholeAndALineWithoutColonAndBlankIsNoField)
{
    // Four lines give three fields: the third line has no blank after its colon and is dropped.
    // Names keep the case they arrived in.
    const auto fields = ResponseHeaderFields("Status: HTTP/1.1 200 OK\ncontent-type: text/a\nContent-Type:text/no-blank\n"
                                             "Status: later\n");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].name, OrvexEngine::kResponseStatusName);
    EXPECT_EQ(fields[0].value, "Status: HTTP/1.1 200 OK");
    EXPECT_EQ(fields[1].name, "content-type");
    EXPECT_EQ(fields[1].value, "text/a");
    // Only the first line is taken for the status line.
    EXPECT_EQ(fields[2].name, "Status");
    EXPECT_EQ(fields[2].value, "later");
}
} // namespace
