/*
 * Turns integers and floating-point values into text through one decimal form, DecimalDigits, so
 * that rounding and layout work on digits and not on binary values. FormatInt and FormatFloating
 * deal with X and R themselves, since those need the raw bits or the original value, and pass the
 * rest to FormatDigits. That one picks a standard format, or FormatCustom when ParseStandard does
 * not recognise the shape. Formatters that round do so before they lay out the digits, because a
 * carry can make the number longer.
 */
#include "platform/brisol/NumberFormat.h"

#include "platform/brisol/Exception.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace brisol
{

namespace
{

constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;

[[noreturn]] void RaiseBadFormat()
{
    Raise<FormatException>("Format specifier was invalid.");
}

// A number as decimal digits: value = 0.d1d2d3... x 10^exponent. Zero has no
// digits.
struct DecimalDigits
{
    // No trailing zeros are kept: 1200 is "12" with exponent 4, and 0.05 is "5" with exponent -1.
    std::string digits;
    int exponent = 0;
    bool negative = false;
    // Tells the source type, not the value: a double 3.0 has false here, and D refuses it.
    bool isInteger = true;

    bool IsZero() const { return digits.empty(); }

    void TrimTrailingZeros()
    {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        // Zero must have exponent 0, or IntegerPart would print one '0' for each place of the old
        // exponent.
        if (digits.empty())
            exponent = 0;
    }

    // Keeps the first `count` digits, rounding half away from zero.
    void RoundToDigits(int count)
    {
        // The first digit lies more than one place below the last one kept, so it cannot round up:
        // 0.004 to one decimal has exponent -2, count -1, and gives zero.
        if (count < 0)
        {
            digits.clear();
            exponent = 0;
            return;
        }
        if (static_cast<size_t>(count) >= digits.size())
            return;
        // Only the first dropped digit decides. The sign is held apart, so negative values round
        // away from zero too.
        const bool up = digits[static_cast<size_t>(count)] >= '5';
        digits.resize(static_cast<size_t>(count));
        if (up)
        {
            int index = count - 1;
            // The carry runs left through the nines. With count 0 the loop does not start and the
            // '1' below becomes the only digit: 0.5 to no decimals gives 1.
            while (index >= 0 && digits[static_cast<size_t>(index)] == '9')
                digits[static_cast<size_t>(index--)] = '0';
            if (index >= 0)
                ++digits[static_cast<size_t>(index)];
            else
            {
                // All kept digits were nines, so the number gains a place: 9.96 to one decimal
                // goes from "99" to "100" with exponent 2, which is trimmed to "1" and reads as
                // 10.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        TrimTrailingZeros();
    }

    // Keeps `decimals` digits after the decimal point.
    void RoundToDecimals(int decimals) { RoundToDigits(exponent + decimals); }

    // Places outside the stored digits read as '0', which gives back trimmed zeros and the zeros
    // between the point and the first digit.
    char DigitAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < digits.size() ? digits[static_cast<size_t>(index)]
                                                                        : '0';
    }
};

DecimalDigits FromUnsigned(uint64_t magnitude, bool negative)
{
    DecimalDigits number;
    number.negative = negative;
    number.digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
    // Taken before trimming, because the exponent counts all integer places, including the zeros
    // that are dropped next.
    number.exponent = static_cast<int>(number.digits.size());
    number.TrimTrailingZeros();
    return number;
}

DecimalDigits FromDouble(double value, int precision)
{
    DecimalDigits number;
    number.isInteger = false;
    // Negative zero loses its sign here, so it prints as plain zero.
    number.negative = std::signbit(value) && value != 0;
    if (value == 0)
        return number;
    char text[64];
    // One digit stands before the point, hence precision - 1 decimals. The callers ask for 17
    // digits at most, so the text fits the buffer with room to spare.
    std::snprintf(text, sizeof(text), "%.*e", precision - 1, std::fabs(value));
    for (const char* cursor = text; *cursor != 'e'; ++cursor)
    {
        if (*cursor != '.')
            number.digits += *cursor;
    }
    // The printed form is d.ddd while the digits are read as 0.dddd, so the exponent is one
    // higher: 1234.5 prints with e+03 and gets exponent 4.
    number.exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
    number.TrimTrailingZeros();
    return number;
}

std::string Group(const std::string& integerDigits)
{
    std::string grouped;
    const size_t count = integerDigits.size();
    for (size_t index = 0; index < count; ++index)
    {
        // Counts the digits still to come, so groups line up from the right: "1234567" gets a
        // comma before the '2' and before the '5'.
        if (index > 0 && (count - index) % 3 == 0)
            grouped += ',';
        grouped += integerDigits[index];
    }
    return grouped;
}

std::string IntegerPart(const DecimalDigits& number)
{
    if (number.exponent <= 0)
        return "0";
    std::string part;
    for (int index = 0; index < number.exponent; ++index)
        part += number.DigitAt(index);
    return part;
}

std::string FractionPart(const DecimalDigits& number, int decimals)
{
    std::string part;
    // For values below 0.1 the index starts negative and DigitAt supplies the leading zeros: 0.05
    // has exponent -1, so two decimals read '0' and then '5'.
    for (int index = 0; index < decimals; ++index)
        part += number.DigitAt(number.exponent + index);
    return part;
}

std::string Fixed(DecimalDigits number, int decimals, bool grouped)
{
    // Rounding comes before the split because it can change the integer part: 9.996 with two
    // decimals becomes 10.00.
    number.RoundToDecimals(decimals);
    std::string text = grouped ? Group(IntegerPart(number)) : IntegerPart(number);
    if (decimals > 0)
        text += "." + FractionPart(number, decimals);
    // Zero is tested after rounding, so -0.001 with two decimals prints "0.00" without a sign.
    return (number.negative && !number.IsZero() ? "-" : "") + text;
}

std::string ExponentText(int exponent, int minimumDigits)
{
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minimumDigits)
        digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

std::string Scientific(DecimalDigits number, int decimals, char letter, int exponentDigits, bool trim)
{
    // One digit goes before the point, so decimals + 1 are kept. The exponent is read only after
    // this, since a carry raises it: 9.96 with E1 gives "1.0E+001".
    number.RoundToDigits(decimals + 1);
    std::string mantissa(1, number.DigitAt(0));
    std::string fraction;
    for (int index = 1; index <= decimals; ++index)
        fraction += number.DigitAt(index);
    if (trim)
    {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    if (!fraction.empty())
        mantissa += "." + fraction;
    const int exponent = number.IsZero() ? 0 : number.exponent - 1;
    return (number.negative && !number.IsZero() ? "-" : "") + mantissa + letter +
           ExponentText(exponent, exponentDigits);
}

// Fixed notation unless the exponent is below -4 or reaches the precision;
// integers without a precision print every digit.
std::string General(DecimalDigits number, int precision, char letter)
{
    // Rounding first lets the choice of notation see the carry: 999.9 with G3 becomes 1000, whose
    // exponent 3 reaches the precision, and prints "1E+03".
    if (precision > 0)
        number.RoundToDigits(precision);
    if (number.IsZero())
        return "0";
    const int exponent = number.exponent - 1;
    if (precision > 0 && (exponent >= precision || exponent <= -5))
        return Scientific(number, static_cast<int>(number.digits.size()) - 1, letter, 2, true);
    // Just enough decimals to show every digit left: 12.5 has three digits and exponent 2, so one
    // decimal. A number such as 1200 gives a negative count, which is raised to 0.
    const int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.exponent);
    return Fixed(number, decimals, false);
}

// The defaults are what an empty format means. Precision -1 says that none was given, which
// differs from 0: F prints two decimals, F0 none.
struct StandardFormat
{
    char letter = 'G';
    int precision = -1;
};

// True when the format is a standard one (a letter and up to two digits).
bool ParseStandard(const std::string& format, StandardFormat& standard)
{
    if (format.empty())
        return true;
    // Longer texts are custom formats even if they begin with a letter: "F12" is standard, "F123"
    // is not.
    if (!std::isalpha(static_cast<unsigned char>(format[0])) || format.size() > 3)
        return false;
    for (size_t index = 1; index < format.size(); ++index)
    {
        if (!std::isdigit(static_cast<unsigned char>(format[index])))
            return false;
    }
    standard.letter = format[0];
    standard.precision = format.size() > 1 ? std::atoi(format.c_str() + 1) : -1;
    return true;
}

// ---- custom formats -------------------------------------------------------

std::vector<std::string> SplitSections(const std::string& format)
{
    // Starts with one empty section, so callers can read the first one even for an empty format.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (size_t index = 0; index < format.size(); ++index)
    {
        const char c = format[index];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            // Quotes and backslashes stay in the section, because ParseLayout has to see them
            // again to tell literals from placeholders. They matter here only so that a quoted or
            // escaped ';' does not split.
            sections.back() += c;
        }
        else if (c == '\\' && index + 1 < format.size())
        {
            sections.back() += c;
            sections.back() += format[++index];
        }
        else if (c == '\'' || c == '"')
        {
            quote = c;
            sections.back() += c;
        }
        else if (c == ';')
            sections.emplace_back();
        else
            sections.back() += c;
    }
    return sections;
}

// What one section asks for. "#,##0.0#" gives one integer zero, grouping, one fixed decimal and
// two decimals at most.
struct CustomLayout
{
    std::string prefix;
    std::string suffix;
    int integerZeros = 0;  // '0' placeholders from the first '0' to the point
    int decimalZeros = 0;  // decimals always shown
    int decimalPlaces = 0; // decimals shown at most
    bool grouped = false;
    bool percent = false;
    bool hasDigits = false;
};

CustomLayout ParseLayout(const std::string& section)
{
    CustomLayout layout;
    bool inDecimals = false;
    bool seenZero = false;
    bool seenPlaceholder = false;
    // Literals collect before the number until the first placeholder or point, and after it from
    // then on.
    std::string* literals = &layout.prefix;
    char quote = 0;
    for (size_t index = 0; index < section.size(); ++index)
    {
        const char c = section[index];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            else
                *literals += c;
            continue;
        }
        switch (c)
        {
        case '\'':
        case '"':
            quote = c;
            break;
        case '\\':
            if (index + 1 < section.size())
                *literals += section[++index];
            break;
        case '0':
        case '#':
            seenPlaceholder = true;
            layout.hasDigits = true;
            literals = &layout.suffix;
            if (inDecimals)
            {
                ++layout.decimalPlaces;
                // A '0' also fixes the '#' places before it: "0.0##" always shows one decimal,
                // "0.0#0" all three.
                if (c == '0')
                    layout.decimalZeros = layout.decimalPlaces;
            }
            else
            {
                // After the first '0' each integer placeholder counts as a zero, '#' too: "#0#"
                // pads to two digits.
                seenZero = seenZero || c == '0';
                if (seenZero)
                    ++layout.integerZeros;
            }
            break;
        case '.':
            inDecimals = true;
            literals = &layout.suffix;
            break;
        case ',':
            // A comma before any placeholder or after the point has no effect and is not printed.
            if (seenPlaceholder && !inDecimals)
                layout.grouped = true;
            break;
        case '%':
            layout.percent = true;
            *literals += '%';
            break;
        default:
            *literals += c;
            break;
        }
    }
    return layout;
}

std::string FormatCustom(DecimalDigits number, const std::string& format)
{
    const std::vector<std::string> sections = SplitSections(format);
    const bool negative = number.negative && !number.IsZero();
    size_t chosen = 0;
    // An empty negative section falls back to the first one, which then adds the '-' itself.
    if (negative && sections.size() > 1 && !sections[1].empty())
        chosen = 1;
    CustomLayout layout = ParseLayout(sections[chosen]);
    // Percent moves the point two places: 0.125 with "0.0%" prints "12.5%". Zero must keep
    // exponent 0.
    if (layout.percent && !number.IsZero())
        number.exponent += 2;
    number.RoundToDecimals(layout.decimalPlaces);
    // The zero section is chosen by the rounded value, so 0.2 with "0;0;none" prints "none". The
    // rounding has already followed the first or second section's decimals.
    if (number.IsZero() && sections.size() > 2 && !sections[2].empty())
    {
        layout = ParseLayout(sections[2]);
        chosen = 2;
    }
    if (!layout.hasDigits)
        return layout.prefix + layout.suffix;

    // The integer part stays empty below 1, and only '0' placeholders fill it: 0.5 is ".5" with
    // "#.##" and "0.5" with "0.##".
    std::string integer = number.exponent > 0 ? IntegerPart(number) : std::string();
    while (static_cast<int>(integer.size()) < layout.integerZeros)
        integer.insert(integer.begin(), '0');
    // Grouping follows padding, so the added zeros are grouped too: 12 with "0,000" gives "0,012".
    if (layout.grouped)
        integer = Group(integer);
    std::string fraction = FractionPart(number, layout.decimalPlaces);
    // Drops zeros only down to the decimals that are always shown: 1.5 with "0.0##" goes from
    // "500" to "5".
    while (static_cast<int>(fraction.size()) > layout.decimalZeros && fraction.back() == '0')
        fraction.pop_back();
    std::string text = integer;
    if (!fraction.empty())
        text += "." + fraction;
    // The negative section carries its own sign; the others take a '-' when
    // the rounded value is not zero.
    const bool sign = chosen == 0 && number.negative && !number.IsZero();
    return (sign ? "-" : "") + layout.prefix + text + layout.suffix;
}

// Handles the formats that need only digits and sign. The general precision applies to G without a
// precision, or with 0; a general precision of 0 means no rounding, as for integers.
std::string FormatDigits(const DecimalDigits& number, const std::string& format, int generalPrecision)
{
    StandardFormat standard;
    if (!ParseStandard(format, standard))
        return FormatCustom(number, format);
    const int precision = standard.precision;
    switch (std::toupper(static_cast<unsigned char>(standard.letter)))
    {
    case 'C':
    {
        std::string text = Fixed(number, precision < 0 ? 2 : precision, true);
        if (text[0] == '-')
            return "(\u00a4" + text.substr(1) + ")";
        return "\u00a4" + text;
    }
    case 'D':
    {
        if (!number.isInteger)
            RaiseBadFormat();
        std::string text = IntegerPart(number);
        while (static_cast<int>(text.size()) < precision)
            text.insert(text.begin(), '0');
        return (number.negative && !number.IsZero() ? "-" : "") + text;
    }
    case 'E':
        return Scientific(number, precision < 0 ? 6 : precision, standard.letter, 3, false);
    case 'F':
        return Fixed(number, precision < 0 ? 2 : precision, false);
    case 'N':
        return Fixed(number, precision < 0 ? 2 : precision, true);
    case 'P':
    {
        DecimalDigits scaled = number;
        // Zero must not be scaled: with exponent 2 its integer part would print as "00".
        if (!scaled.IsZero())
            scaled.exponent += 2;
        return Fixed(scaled, precision < 0 ? 2 : precision, true) + " %";
    }
    case 'G':
        return General(number, precision > 0 ? precision : generalPrecision,
                       standard.letter == 'g' ? 'e' : 'E');
    default:
        RaiseBadFormat();
    }
}

std::string Hex(uint64_t value, const StandardFormat& standard, int valueBits)
{
    // Cuts off the sign extension of narrower types, so -1 with 32 bits gives FFFFFFFF. Width 64
    // is left out because shifting by 64 is undefined.
    if (valueBits < 64)
        value &= (uint64_t(1) << valueBits) - 1;
    static const char kUpper[] = "0123456789ABCDEF";
    static const char kLower[] = "0123456789abcdef";
    const char* digits = standard.letter == 'x' ? kLower : kUpper;
    std::string text;
    // Runs at least once, so zero gives "0".
    do
    {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(text.size()) < standard.precision)
        text.insert(text.begin(), '0');
    return text;
}

// Takes both forms of the value: decimal formats use magnitude and sign, hexadecimal the two's
// complement bits.
std::string FormatInt(uint64_t magnitude, bool negative, uint64_t bits, const std::string& format,
                      int valueBits)
{
    StandardFormat standard;
    if (ParseStandard(format, standard) && (standard.letter == 'X' || standard.letter == 'x'))
        return Hex(bits, standard, valueBits);
    // An integer's digits are already exact, so R prints them like D and ignores its precision.
    if (ParseStandard(format, standard) && (standard.letter == 'R' || standard.letter == 'r'))
        return FormatDigits(FromUnsigned(magnitude, negative), "D", 0);
    return FormatDigits(FromUnsigned(magnitude, negative), format, 0);
}

template <typename Float>
std::string FormatFloating(Float value, const std::string& format, int precision, int roundTripPrecision)
{
    // Tested before the format is looked at, so these values give their names even with a format
    // that would otherwise raise.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    StandardFormat standard;
    if (ParseStandard(format, standard) && (standard.letter == 'R' || standard.letter == 'r'))
    {
        std::string shortest = FormatDigits(FromDouble(value, precision), "G", precision);
        // Keeps the short text if it reads back as the same value. 0.1 passes with 15 digits; the
        // sum 0.1 + 0.2 shortens to "0.3", fails, and prints as 0.30000000000000004.
        if (static_cast<Float>(std::strtod(shortest.c_str(), nullptr)) == value)
            return shortest;
        return FormatDigits(FromDouble(value, roundTripPrecision), "G", roundTripPrecision);
    }
    if (ParseStandard(format, standard) && (standard.letter == 'X' || standard.letter == 'x' ||
                                            standard.letter == 'D' || standard.letter == 'd'))
        RaiseBadFormat();
    return FormatDigits(FromDouble(value, precision), format, precision);
}

} // namespace

std::string FormatInteger(int64_t value, const std::string& format, int valueBits)
{
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
    // signed type.
    const uint64_t magnitude =
        value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInt(magnitude, value < 0, static_cast<uint64_t>(value), format, valueBits);
}

std::string FormatUnsigned(uint64_t value, const std::string& format, int valueBits)
{
    return FormatInt(value, false, value, format, valueBits);
}

std::string FormatDouble(double value, const std::string& format)
{
    // 17 significant digits are enough to tell any two doubles apart.
    return FormatFloating(value, format, kDoublePrecision, 17);
}

std::string FormatFloat(float value, const std::string& format)
{
    // 9 digits do the same for float, which widens to double without loss on the way.
    return FormatFloating(value, format, kFloatPrecision, 9);
}

} // namespace brisol
