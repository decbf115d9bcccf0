/*
 * Checks the JSON reader and writer separately and against each other. Reading is tested on value
 * kinds, on malformed text and on nesting depth; writing is tested on exact output, on bytes that
 * are not UTF-8 and on values JSON cannot express. Round trips compare whole values, so a name, a
 * kind or a nesting level lost on the way makes them unequal. Both directions obey the same depth
 * limit.
 */
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using foundation::Array;
using foundation::Dictionary;
using foundation::Number;
using foundation::ReadJson;
using foundation::Value;
using foundation::WriteJson;

TEST(JsonRead, ValuesMapOntoTheirValueKinds)
{
    // The raw literal hands the backslashes to the reader untouched. The pair d83d, de00 combines
    // to 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600, four bytes in UTF-8.
    const std::optional<Value> value =
        ReadJson(R"( {"a": [1, -2.5, true, false, null], "b": {"c": "d\u00e9\ud83d\ude00\n"}, "big": 18446744073709551616} )");
    ASSERT_TRUE(value);
    const Array* a = value->Find("a")->As<Array>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->size(), 5u);
    EXPECT_EQ((*a)[0], Value(Number::Integer(1)));
    EXPECT_EQ((*a)[1], Value(Number::Real(-2.5)));
    EXPECT_EQ((*a)[2], Value(Number::Bool(true)));
    EXPECT_EQ((*a)[3], Value(Number::Bool(false)));
    EXPECT_TRUE((*a)[4].IsNull());
    EXPECT_EQ(*value->Find("b")->Find("c")->As<std::string>(), "d\xc3\xa9\xf0\x9f\x98\x80\n");
    // Past 64 bits an integer reads as a real.
    EXPECT_EQ(*value->Find("big"), Value(Number::Real(18446744073709551616.0)));
}

TEST(JsonRead, MalformedTextIsRefusedWithAReason)
{
    // Besides broken grammar there are lone surrogates, a raw control character, cut, overlong and
    // surrogate UTF-8 bytes, text after the value, and 1e999, which exceeds a double.
    const char* cases[] = {
        "",          "[1,]",        "{\"a\" 1}",  "{a:1}",        "[01]",        "1.",
        "-",         "1e",          "\"a",        "\"\\x\"",      "\"\\ud800\"", "\"\\udc00x\"",
        "\"\x01\"",  "\"\xc3\"",    "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "[1] 2", "nul",
        "1e999",     "[\"a\",]",    "{\"a\":1,}", "tru",
    };
    for (const char* text : cases)
    {
        std::string error;
        EXPECT_FALSE(ReadJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonRead, DeepNestingStopsAtTheLimitWithTheStackIntact)
{
    // The brackets balance, so depth is the only thing wrong with this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(ReadJson(deep, &error));
    EXPECT_NE(error.find("too deep"), std::string::npos);
    // A second brace stands where a name belongs, so this text is also malformed; the test asks
    // only for a refusal, not for the depth message.
    EXPECT_FALSE(ReadJson(std::string(100000, '{'), &error));

    const size_t limit = foundation::kJsonDepthLimit;
    // The limit is inclusive: exactly that many levels read, and one more does not.
    EXPECT_TRUE(ReadJson(std::string(limit, '[') + std::string(limit, ']')));
    EXPECT_FALSE(ReadJson(std::string(limit + 1, '[') + std::string(limit + 1, ']')));
}

TEST(JsonWrite, WritesCompactTextThatReadsBack)
{
    Dictionary inner{{"path", Value("a/b")}, {"quote", Value("\"\\\t\x01")}};
    const Value value(Dictionary{{"list", Value(Array{Value(Number::Integer(-7)), Value(Number::Real(0.1)),
                                                      Value(Number::Bool(true)), Value()})},
                                 {"inner", Value(inner)}});
    const std::optional<std::string> text = WriteJson(value);
    ASSERT_TRUE(text);
    // Names come out in sorted order, inner before list, although list was added first. The slash
    // is escaped, and the control character 1 becomes a four-digit escape.
    EXPECT_EQ(*text, R"({"inner":{"path":"a\/b","quote":"\"\\\t\u0001"},"list":[-7,0.1,true,null]})");
    EXPECT_EQ(ReadJson(*text), value);
}

// Text that is not UTF-8 (a Latin-1 header, a cut sequence) must not make the
// whole document unreadable: every byte that starts no well-formed sequence
// is written as U+FFFD, in names and values alike.
TEST(JsonWrite, EveryByteValueWritesTextThatReadsBack)
{
    // The text serves as both name and value. A failed write or read gives no value, which cannot
    // equal the expected document.
    const auto roundTrip = [](const std::string& text) -> std::optional<Value>
    {
        const std::optional<std::string> written = WriteJson(Value(Dictionary{{text, Value(text)}}));
        return written ? ReadJson(*written) : std::nullopt;
    };
    const auto document = [](const std::string& text) { return Value(Dictionary{{text, Value(text)}}); };
    for (int byte = 0; byte < 256; ++byte)
    {
        const std::string text = std::string("a") + static_cast<char>(byte) + "b";
        // The literal is split because b is a hex digit and would otherwise be taken into the
        // escape before it.
        const std::string expected = byte < 0x80 ? text : "a\xef\xbf\xbd" "b";
        EXPECT_EQ(roundTrip(text), document(expected)) << byte;
    }

    const std::string replacement = "\xef\xbf\xbd";
    // Replacement goes byte by byte: a three-byte sequence cut after two gives two marks, and one
    // past the last code point gives four. A replacement character already in the text is well
    // formed and stays single.
    const std::pair<std::string, std::string> sequences[] = {
        {"\xc3\xa9", "\xc3\xa9"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},
        {"caf\xe9", "caf" + replacement},
        {"\xc3", replacement},
        {"\xe2\x82x", replacement + replacement + "x"},
        {"\xc0\xaf", replacement + replacement},
        {"\xed\xa0\x80", replacement + replacement + replacement},
        {"\xf4\x90\x80\x80", replacement + replacement + replacement + replacement},
    };
    for (const auto& [text, expected] : sequences)
        EXPECT_EQ(roundTrip(text), document(expected)) << text;
}

TEST(JsonWrite, ValuesWithoutAJsonFormFail)
{
    EXPECT_FALSE(WriteJson(Value(foundation::Data{1, 2})));
    // One value without a JSON form, even inside an array, fails the whole document.
    EXPECT_FALSE(WriteJson(Value(Array{Value(foundation::Date{5.0})})));
    EXPECT_FALSE(WriteJson(Value(Number::Real(1.0 / 0.0))));
    // The innermost array is one level and the loop adds the full limit around it, so the nesting
    // ends one level too deep.
    Value deep(Array{});
    for (size_t i = 0; i < foundation::kJsonDepthLimit; ++i)
        deep = Value(Array{deep});
    EXPECT_FALSE(WriteJson(deep));
}
} // namespace
