/*
 * Checks the text made from numbers, enums, dates and objects, and the parsing of enum names back
 * to values. The number tests call the formatters directly through tables of actual and expected
 * text, while the composite tests reach argument text through Format and its numbered items. One
 * enum and two small classes are registered here to serve as arguments. Failures are checked by
 * exception class and mostly by exact message as well.
 */
#include "platform/brisol/DateTime.h"
#include "platform/brisol/EnumText.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace brisol::testing
{

// The values are single bits, so parsed names can be combined: Red and Blue give 5. No name stands
// for 3 or 0, which therefore print as numbers.
enum class Shade : int32_t
{
    Red = 1,
    Green = 2,
    Blue = 4,
};

} // namespace brisol::testing

BRISOL_ENUM(brisol::testing::Shade)
BRISOL_REGISTER_ENUM(brisol::testing::Shade, "FormatTests", "Tests", "Shade")
{
    using brisol::testing::Shade;
    c.Value("Red", Shade::Red).Value("Green", Shade::Green).Value("Blue", Shade::Blue);
}

namespace brisol::testing
{
namespace
{

// A wrong class is recorded as a failure but the message is still returned; if nothing is raised,
// the test fails and gets an empty string. Neither stops the calling test.
std::string RaisedMessage(const std::function<void()>& action, const Class* expected)
{
    try
    {
        action();
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), expected);
        return raised.GetException()->GetMessageUTF8();
    }
    ADD_FAILURE() << "nothing was raised";
    return {};
}

struct NumberCase
{
    std::string text;
    std::string expected;
};

TEST(NumberFormatTest, StandardFormatsOfIntegers)
{
    // The third argument is a width in bits: -1 in hex is eight F digits at 32 and two at 8. D5
    // pads the digits and not the sign, so -42 becomes -00042. G3 keeps three significant digits,
    // turning 123456 into 1.23E+05. The smallest int64_t is included because its magnitude does
    // not fit in the signed type.
    const std::vector<NumberCase> cases = {
        {FormatInteger(1234567, ""), "1234567"},
        {FormatInteger(1234567, "N0"), "1,234,567"},
        {FormatInteger(-42, "D5"), "-00042"},
        {FormatInteger(255, "X"), "FF"},
        {FormatInteger(255, "x4"), "00ff"},
        {FormatInteger(-1, "X", 32), "FFFFFFFF"},
        {FormatInteger(-1, "X", 8), "FF"},
        {FormatInteger(7, "F1"), "7.0"},
        {FormatInteger(-1234, "N"), "-1,234.00"},
        {FormatInteger(123456, "G3"), "1.23E+05"},
        {FormatUnsigned(18446744073709551615u, "D"), "18446744073709551615"},
        {FormatInteger(std::numeric_limits<int64_t>::min(), "D"), "-9223372036854775808"},
        {FormatInteger(3, "C"), "\u00a43.00"},
        {FormatInteger(-3, "C"), "(\u00a43.00)"},
    };
    for (const NumberCase& test : cases)
        EXPECT_EQ(test.text, test.expected);
}

TEST(NumberFormatTest, FloatingPointRoundsAtTheTypesPrecisionThenAwayFromZero)
{
    // By default a double is cut to 15 significant digits, so 0.1 + 0.2 prints 0.3, while R keeps
    // enough digits to read the same value back. A float gets seven, and 16777216 becomes
    // 1.677722E+07. That rounding comes before the requested decimals: 0.1f with F10 ends in
    // zeros, not in the float's stray digits. Halves go away from zero, 2.5 to 3 and -2.5 to -3,
    // and a negative that rounds to zero loses its sign.
    const std::vector<NumberCase> cases = {
        {FormatDouble(0.1, ""), "0.1"},
        {FormatDouble(1.0 / 3.0, ""), "0.333333333333333"},
        {FormatDouble(0.1 + 0.2, ""), "0.3"},
        {FormatDouble(0.1 + 0.2, "R"), "0.30000000000000004"},
        {FormatDouble(1e20, ""), "1E+20"},
        {FormatDouble(0.0001, ""), "0.0001"},
        {FormatDouble(0.00001, ""), "1E-05"},
        {FormatDouble(-0.0, ""), "0"},
        {FormatDouble(2.5, "F0"), "3"},
        {FormatDouble(-2.5, "F0"), "-3"},
        {FormatDouble(0.125, "F2"), "0.13"},
        {FormatDouble(-0.001, "F2"), "0.00"},
        {FormatDouble(3.14159, "F"), "3.14"},
        {FormatDouble(1234.5678, "N2"), "1,234.57"},
        {FormatDouble(0.1234, "P1"), "12.3 %"},
        {FormatDouble(1234.5678, "E2"), "1.23E+003"},
        {FormatDouble(-1234.5678, "e"), "-1.234568e+003"},
        {FormatDouble(999.9999, "F2"), "1000.00"},
        {FormatDouble(std::nan(""), "F2"), "NaN"},
        {FormatDouble(-INFINITY, ""), "-Infinity"},
        {FormatFloat(0.1f, ""), "0.1"},
        {FormatFloat(1.0f / 3.0f, ""), "0.3333333"},
        {FormatFloat(16777216.0f, ""), "1.677722E+07"},
        {FormatFloat(0.1f, "R"), "0.1"},
        {FormatFloat(0.1f, "F10"), "0.1000000000"},
        {FormatFloat(1.5f, "G"), "1.5"},
    };
    for (const NumberCase& test : cases)
        EXPECT_EQ(test.text, test.expected);
}

TEST(NumberFormatTest, CustomFormats)
{
    // Semicolons separate the formats for positive, negative and zero. The negative one supplies
    // its own marking, so -1.5 becomes (1.5) with no minus sign. Zero is judged after rounding:
    // 0.001 at two decimals is 0.00 and takes the third section. A # prints no digit for a
    // needless zero, so 3.0 with 0.## loses its decimal point too, and quotes or a backslash make
    // # plain text.
    const std::vector<NumberCase> cases = {
        {FormatDouble(3.14159, "0.00"), "3.14"},
        {FormatInteger(5, "00"), "05"},
        {FormatDouble(1234567.891, "#,##0.0"), "1,234,567.9"},
        {FormatDouble(0.5, "0%"), "50%"},
        {FormatDouble(3.1, "0.##"), "3.1"},
        {FormatDouble(3.0, "0.##"), "3"},
        {FormatDouble(0.25, "#.##"), ".25"},
        {FormatDouble(-1.5, "0.0;(0.0)"), "(1.5)"},
        {FormatDouble(-1.5, "0.0"), "-1.5"},
        {FormatDouble(0.0, "0.0;-0.0;zero"), "zero"},
        {FormatDouble(0.001, "0.00;-0.00;nothing"), "nothing"},
        {FormatInteger(42, "'#'0 pts"), "#42 pts"},
        {FormatInteger(42, "\\#0"), "#42"},
    };
    for (const NumberCase& test : cases)
        EXPECT_EQ(test.text, test.expected);
}

TEST(NumberFormatTest, InvalidStandardFormatsRaise)
{
    // D and X are valid for integers but not for floating point; Z and Q2 are refused for the
    // types tried here.
    for (const std::function<void()>& action :
         std::vector<std::function<void()>>{[] { FormatDouble(1.5, "D"); }, [] { FormatDouble(1.5, "X"); },
                                            [] { FormatInteger(1, "Z"); }, [] { FormatFloat(1.0f, "Q2"); }})
        EXPECT_EQ(RaisedMessage(action, FormatException::StaticClass()), "Format specifier was invalid.");
}

class Labelled : public Object
{
    BRISOL_CLASS(Labelled, Object)

public:
    Ref<String> ToString() { return NewStringFromUTF8("custom label"); }
};

BRISOL_REGISTER(Labelled, "FormatTests", "Tests")
void Labelled::Bind(ClassBuilder<Labelled>& c)
{
    // The composite test expects this method's text for a Labelled argument. Unlabelled binds
    // nothing and appears as its full type name, Tests.Unlabelled.
    c.Method<&Labelled::ToString>("ToString");
}

class Unlabelled : public Object
{
    BRISOL_CLASS(Unlabelled, Object)
};

BRISOL_REGISTER(Unlabelled, "FormatTests", "Tests")
void Unlabelled::Bind(ClassBuilder<Unlabelled>&) {}

TEST(CompositeFormatTest, ItemsAlignmentsAndEscapes)
{
    EXPECT_EQ(StringToUTF8(Format("{0} of {1}", 3, "five").Get()), "3 of five");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(StringToUTF8(Format("[{0,5}|{0,-5}]", "ab").Get()), "[   ab|ab   ]");
    // The doubled braces at either end are literal ones, and the single pair left between them is
    // the item, giving {7}.
    EXPECT_EQ(StringToUTF8(Format("{{{0}}}", 7).Get()), "{7}");
    // One argument can serve several items, each with its own format. With N2 the number is
    // exactly eight characters long, so the width of 8 adds no padding.
    EXPECT_EQ(StringToUTF8(Format("{0:F1} {0,8:N2} {1:X2}", 1234.25, 10).Get()), "1234.3 1,234.25 0A");
    EXPECT_EQ(StringToUTF8(Format("{0 , 3 }|{1}", 1, 2.5f).Get()), "  1|2.5");
    // Alignment counts UTF-16 units, not UTF-8 bytes.
    EXPECT_EQ(StringToUTF8(Format("{0,3}", "\xC3\xA9").Get()), "  \xC3\xA9");
    // Items pick arguments by index, not by their order in the text, so the array b, a comes out
    // as "ab".
    Ref<String> format = NewStringFromUTF8("{1}{0}");
    const Ref<Object> arguments[] = {NewStringFromUTF8("b"), NewStringFromUTF8("a")};
    EXPECT_EQ(StringToUTF8(FormatComposite(format.Get(), arguments, 2).Get()), "ab");
}

TEST(CompositeFormatTest, ArgumentsBecomeTheirInvariantText)
{
    const DateTime date = DateTime::FromParts(2024, 2, 29, 13, 5, 9);
    const TimeSpan span = TimeSpan::FromSeconds(90.5);
    // The cast value 3 equals Red and Green combined, yet it prints as a number and not as a list
    // of names.
    EXPECT_EQ(StringToUTF8(Format("{0}|{1}|{2}|{3}", true, false, Shade::Green, static_cast<Shade>(3)).Get()),
              "True|False|Green|3");
    // A fractional second is written with seven digits, so 90.5 seconds ends in 30.5000000.
    EXPECT_EQ(StringToUTF8(Format("{0}|{1}", date, span).Get()), "02/29/2024 13:05:09|00:01:30.5000000");
    // A null reference becomes empty text, leaving nothing between the last two bars.
    EXPECT_EQ(StringToUTF8(Format("{0}|{1}|{2}|", New<Labelled>(), New<Unlabelled>(), Ref<Object>()).Get()),
              "custom label|Tests.Unlabelled||");
    EXPECT_EQ(StringToUTF8(Format("{0}", u'x').Get()), "x");
}

TEST(CompositeFormatTest, MalformedFormatsRaise)
{
    const std::string malformed = "Input string was not in a correct format.";
    for (const char* format : {"{", "}", "{0", "{a}", "{0,}", "{0:{}", "x}y", "{-1}", "{0,a}"})
        EXPECT_EQ(RaisedMessage([format] { Format(format, 1); }, FormatException::StaticClass()), malformed)
            << format;
    // Well formed, but there is no argument 1; the class is the same as for malformed text and
    // only the message differs.
    EXPECT_EQ(RaisedMessage([] { Format("{1}", 1); }, FormatException::StaticClass()),
              "Index (zero based) must be greater than or equal to zero and less than the size of the "
              "argument list.");
    RaisedMessage([] { FormatComposite(nullptr, nullptr, 0); }, ArgumentNullException::StaticClass());
}

TEST(EnumTextTest, ParsesNamesNumbersAndCombinations)
{
    struct Case
    {
        const char* text;
        bool ignoreCase;
        int64_t value;
    };
    // Spaces around names are ignored, and the parts are combined by their bits: Red and Blue give
    // 1 + 4 = 5, and "Red,2" mixes a name with a number to give 3. Plain numbers such as 7 and -1
    // are accepted without a matching name.
    for (const Case& test : {Case{"Green", false, 2}, Case{"green", true, 2}, Case{" Red , Blue ", false, 5},
                             Case{"7", false, 7}, Case{"-1", false, -1}, Case{"Red,2", false, 3}})
        EXPECT_EQ(ParseEnum(ClassOf<Shade>(), test.text, test.ignoreCase), test.value) << test.text;
    EXPECT_EQ(ParseEnum<Shade>("Blue"), Shade::Blue);

    EXPECT_EQ(RaisedMessage([] { ParseEnum<Shade>("green"); }, ArgumentException::StaticClass()),
              "Requested value 'green' was not found.");
    // The empty part after the comma is not skipped, and the message quotes the whole input.
    EXPECT_EQ(RaisedMessage([] { ParseEnum<Shade>("Red,"); }, ArgumentException::StaticClass()),
              "Requested value 'Red,' was not found.");
    EXPECT_EQ(RaisedMessage([] { ParseEnum<Shade>("  "); }, ArgumentException::StaticClass()),
              "Must specify valid information for parsing in the string.");
    // A class that is not an enum is refused even though the text is a valid number.
    RaisedMessage([] { ParseEnum(ClassOf<int32_t>(), "1"); }, ArgumentException::StaticClass());
    EXPECT_EQ(EnumToText(ClassOf<Shade>(), 4), "Blue");
    EXPECT_EQ(EnumToText(ClassOf<Shade>(), 0), "0");
}

} // namespace
} // namespace brisol::testing
