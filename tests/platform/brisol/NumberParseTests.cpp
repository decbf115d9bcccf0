/*
 * Runs accepted and refused texts through the integer, floating-point and Boolean parsers. The
 * raising parsers are checked by value or, through ClassOfRaised, by the class of the exception,
 * which separates malformed text from values out of range. The Try forms get the same texts in the
 * integer and refused floating-point cases and must report failure by their result instead.
 */
#include "platform/brisol/Exception.h"
#include "platform/brisol/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

Ref<String> S(const char* utf8)
{
    return NewStringFromUTF8(utf8);
}

// Gives null when the action raises nothing, so comparing with an expected class also fails if no
// exception came. Exceptions other than ScriptException pass through to the test framework.
template <typename Function>
const Class* ClassOfRaised(Function action)
{
    try
    {
        action();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(NumberParseTest, IntegersAcceptBlanksAndASignOnly)
{
    struct Case
    {
        const char* text;
        const Class* raised;
        int32_t value;
    };
    const Class* format = FormatException::StaticClass();
    const Class* overflow = OverflowException::StaticClass();
    // A null class marks a text that must parse. The limits are tested on both sides: 2147483647
    // parses, while 2147483648 is well formed but one too large, so it overflows. The last text is
    // a digit outside ASCII and counts as malformed.
    for (const Case& c :
         {Case{"42", nullptr, 42}, Case{"  -17\t", nullptr, -17}, Case{"+8", nullptr, 8},
          Case{"2147483647", nullptr, 2147483647}, Case{"-2147483648", nullptr, INT32_MIN},
          Case{"2147483648", overflow, 0}, Case{"-99999999999", overflow, 0}, Case{"", format, 0},
          Case{"1.0", format, 0}, Case{"1,000", format, 0}, Case{"+-1", format, 0}, Case{"0x10", format, 0},
          Case{"- 1", format, 0}, Case{"\xD9\xA1", format, 0}})
    {
        Ref<String> text = S(c.text);
        if (c.raised == nullptr)
            EXPECT_EQ(ParseInt32(text.Get()), c.value) << c.text;
        else
            EXPECT_EQ(ClassOfRaised([&] { ParseInt32(text.Get()); }), c.raised) << c.text;
        // Starts at a value no case expects, so the check below proves that a failed parse writes
        // 0 and does not leave the variable alone.
        int32_t parsed = -5;
        EXPECT_EQ(TryParseInt32(text.Get(), parsed), c.raised == nullptr) << c.text;
        EXPECT_EQ(parsed, c.raised == nullptr ? c.value : 0) << c.text;
    }
    EXPECT_EQ(ParseInt64(S("-9223372036854775808").Get()), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ClassOfRaised([] { ParseInt32(nullptr); }), ArgumentNullException::StaticClass());
}

TEST(NumberParseTest, FloatingPointTextWithTheInvariantForms)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Text too small for a double, such as 1e-400, becomes 0 without raising, unlike 1e400 further
    // down.
    for (const Case& c :
         {Case{"1.5", 1.5}, Case{" -0.25 ", -0.25}, Case{"1e3", 1000}, Case{"1,234.5", 1234.5},
          Case{".5", 0.5}, Case{"5.", 5}, Case{"1e-400", 0}, Case{"-Infinity", -INFINITY}})
        EXPECT_EQ(ParseDouble(S(c.text).Get()), c.value) << c.text;
    // NaN is unequal to itself, so it cannot go in the table above, which compares with equality.
    EXPECT_TRUE(std::isnan(ParseSingle(S("NaN").Get())));
    EXPECT_EQ(ParseSingle(S("0.1").Get()), 0.1f);

    // A comma is refused before the first digit and after the decimal point, and the names of the
    // special values must match in case.
    for (const char* text : {"", "1.2.3", ",5", "1.5,0", "inf", "nan", "0x1p3", "1e", "--1", "+"})
    {
        EXPECT_EQ(ClassOfRaised([&] { ParseDouble(S(text).Get()); }), FormatException::StaticClass()) << text;
        double parsed = 1;
        EXPECT_FALSE(TryParseDouble(S(text).Get(), parsed)) << text;
    }
    EXPECT_EQ(ClassOfRaised([] { ParseDouble(S("1e400").Get()); }), OverflowException::StaticClass());
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the single parser must
    // check its own range.
    EXPECT_EQ(ClassOfRaised([] { ParseSingle(S("1e39").Get()); }), OverflowException::StaticClass());
    float parsed = 0;
    EXPECT_TRUE(TryParseSingle(S("3.25").Get(), parsed));
    EXPECT_EQ(parsed, 3.25f);
}

TEST(NumberParseTest, Booleans)
{
    EXPECT_TRUE(ParseBoolean(S(" true ").Get()));
    EXPECT_FALSE(ParseBoolean(S("FALSE").Get()));
    EXPECT_EQ(ClassOfRaised([] { ParseBoolean(S("yes").Get()); }), FormatException::StaticClass());
    EXPECT_EQ(ClassOfRaised([] { ParseBoolean(nullptr); }), ArgumentNullException::StaticClass());
}

} // namespace
} // namespace brisol::testing
