/*
 * Checks Regex::Replace through Replaced, which builds a fresh expression per call and compares
 * results as UTF-8. The cases cover literal replacement, empty matches, growing results, a match
 * abandoned for backtracking too long, and null arguments.
 */
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Regex.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace brisol::testing
{
namespace
{
Ref<String> Text(const std::string& utf8)
{
    return NewStringFromUTF8(utf8.data(), utf8.size());
}

std::string Replaced(const std::string& pattern, const std::string& input, const std::string& with)
{
    return New<Regex>(Text(pattern))->Replace(Text(input), Text(with))->ToUTF8();
}
} // namespace

// Every match goes; the replacement is taken as it is, "$1" included, and
// results longer than the text get the room they need.
TEST(RegexReplaceTest, EveryMatchIsReplacedByTheTextAsItIs)
{
    struct Case
    {
        const char* pattern;
        const char* input;
        const char* with;
        const char* expected;
    };
    // The pattern "x*" matches emptily before a, before b and at the end, so "ab" gains three
    // dashes and becomes "-a-b-". The search has to step on after an empty match or it would never
    // finish.
    const Case cases[] = {
        {"[^0-9A-Za-z. ]", "iPhone OS 9.3 (13E233)", "", "iPhone OS 9.3 13E233"},
        {"a", "banana", "$1", "b$1n$1n$1"},
        {"x*", "ab", "-", "-a-b-"},
        {"é", "élégant", "e", "elegant"},
        {"z", "none here", "!", "none here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Replaced(c.pattern, c.input, c.with), c.expected) << c.pattern << " in " << c.input;
    const std::string many(100000, 'a');
    EXPECT_EQ(Replaced("a", many, "bb"), std::string(200000, 'b'));
}

TEST(RegexReplaceTest, ARunawayLeavesTheTextAsItWasWithOneWarning)
{
    LogCapture log;
    // The final b rules out a match, yet the nested repetition can split the forty letters in
    // exponentially many ways before that is known. The input comes back unchanged instead of
    // partly replaced.
    const std::string input = std::string(40, 'a') + "b";
    EXPECT_EQ(Replaced("^(a+)+$", input, ""), input);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    EXPECT_THROW(New<Regex>(Text("a"))->Replace(nullptr, Text("")), ScriptException);
    EXPECT_THROW(New<Regex>(Text("a"))->Replace(Text(""), nullptr), ScriptException);
}
} // namespace brisol::testing
