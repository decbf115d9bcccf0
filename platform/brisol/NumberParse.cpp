/*
 * Reads numbers and Booleans from script strings. The number readers trim the text to ASCII, check
 * its form and report a ParseResult, without raising for bad input themselves. Two wrappers turn
 * that result into behaviour: ParseOrRaise maps each failure to its exception, while TryParse
 * returns false and leaves zero. Both test for a null text before they call a reader, which relies
 * on it.
 */
#include "platform/brisol/NumberParse.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/StringFunctions.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <strings.h>

namespace brisol
{

namespace
{

// The two failures are kept apart because they raise different exceptions; TryParse treats them
// alike.
enum class ParseResult
{
    kOk,
    kMalformed,
    kOverflow,
};

// The text without surrounding blanks, as ASCII; false when it holds
// anything else.
bool TrimmedAscii(const String* text, std::string& ascii)
{
    Ref<String> trimmed = Trim(text);
    ascii.clear();
    for (int32_t index = 0; index < trimmed->GetLength(); ++index)
    {
        const char16_t unit = trimmed->GetChars()[index];
        // Digits of other scripts are refused here, so the readers can go through the text byte by
        // byte.
        if (unit > 0x7F)
            return false;
        ascii += static_cast<char>(unit);
    }
    return true;
}

template <typename Integer>
ParseResult ParseIntegerText(const String* text, Integer& value)
{
    std::string ascii;
    if (!TrimmedAscii(text, ascii) || ascii.empty())
        return ParseResult::kMalformed;
    const char* begin = ascii.c_str();
    // std::from_chars takes a '-' but no '+', so the plus is skipped by hand. A second sign after
    // it must be refused here, or "+-5" would read as -5.
    if (*begin == '+')
    {
        ++begin;
        if (*begin == '+' || *begin == '-')
            return ParseResult::kMalformed;
    }
    if (*begin == '\0')
        return ParseResult::kMalformed;
    const char* end = ascii.c_str() + ascii.size();
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // An out-of-range result does not say whether the rest of the text is valid: "99999999999"
    // overflows an int32_t, but "99999999999x" is malformed.
    if (result.ec == std::errc::result_out_of_range)
    {
        // Digits all the way, just too many of them.
        const char* digits = *begin == '-' ? begin + 1 : begin;
        for (const char* cursor = digits; cursor < end; ++cursor)
        {
            if (*cursor < '0' || *cursor > '9')
                return ParseResult::kMalformed;
        }
        return ParseResult::kOverflow;
    }
    // The whole text must be used up, so "12a" fails although its first digits are valid.
    return result.ec == std::errc() && result.ptr == end ? ParseResult::kOk : ParseResult::kMalformed;
}

template <typename Float>
ParseResult ParseFloatText(const String* text, Float& value)
{
    std::string ascii;
    if (!TrimmedAscii(text, ascii) || ascii.empty())
        return ParseResult::kMalformed;
    // The special names are matched exactly, case included, and before the character check below,
    // which refuses letters other than the exponent's.
    if (ascii == "NaN")
    {
        value = std::numeric_limits<Float>::quiet_NaN();
        return ParseResult::kOk;
    }
    if (ascii == "Infinity" || ascii == "-Infinity")
    {
        value = ascii[0] == '-' ? -std::numeric_limits<Float>::infinity()
                                : std::numeric_limits<Float>::infinity();
        return ParseResult::kOk;
    }
    // Group separators may only appear in the integer part, after a digit.
    std::string plain;
    bool inInteger = true;
    for (size_t index = 0; index < ascii.size(); ++index)
    {
        const char c = ascii[index];
        if (c == ',')
        {
            // Commas are dropped without counting the digits between them: "1,234.5" and "1,2"
            // read as 1234.5 and 12, while ",5" and "1.5,0" are malformed.
            if (!inInteger || plain.empty() || plain.back() < '0' || plain.back() > '9')
                return ParseResult::kMalformed;
            continue;
        }
        if (c == '.' || c == 'e' || c == 'E')
            inInteger = false;
        plain += c;
    }
    const char* begin = plain.c_str();
    if (*begin == '+')
    {
        ++begin;
        if (*begin == '-')
            return ParseResult::kMalformed;
    }
    const char* end = plain.c_str() + plain.size();
    // Only plain decimal forms: no hexadecimal, no "inf"/"nan" spellings.
    for (const char* cursor = begin; cursor < end; ++cursor)
    {
        const char c = *cursor;
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return ParseResult::kMalformed;
    }
    // Refuses an empty rest and a second '+', which strtod_l would accept as the number's sign.
    if (begin == end || *begin == '+')
        return ParseResult::kMalformed;
    // The C locale's decimal point, whatever the process locale says.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* parsedEnd = nullptr;
    const double parsed = strtod_l(begin, &parsedEnd, cLocale);
    // The character check lets through wrong orders such as "1.2.3" or "1e"; there the parse stops
    // early and leaves characters over.
    if (parsedEnd != end)
        return ParseResult::kMalformed;
    // Underflow reads as zero; overflow reads as infinity.
    if (std::isinf(parsed) || std::fabs(parsed) > static_cast<double>(std::numeric_limits<Float>::max()))
        return ParseResult::kOverflow;
    // The range was checked on the double first, since converting one beyond the float range is
    // undefined: 1e39 is an overflow for float but valid for double.
    value = static_cast<Float>(parsed);
    return ParseResult::kOk;
}

template <typename T, typename Parser>
T ParseOrRaise(const String* text, Parser parse, const char* typeName)
{
    if (text == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    T value{};
    switch (parse(text, value))
    {
    case ParseResult::kOk:
        return value;
    case ParseResult::kOverflow:
    {
        const std::string message =
            std::string("Value was either too large or too small for ") + typeName + ".";
        Raise<OverflowException>(message.c_str());
    }
    case ParseResult::kMalformed:
        // Leaves the switch for the FormatException below.
        break;
    }
    Raise<FormatException>("Input string was not in a correct format.");
}

template <typename T, typename Parser>
bool TryParse(const String* text, T& value, Parser parse)
{
    // Cleared before any test, so the caller finds zero after every failure, null text included.
    value = T{};
    if (text == nullptr)
        return false;
    // Parsed into a local, so the caller's variable takes a new number only on success.
    T parsed{};
    if (parse(text, parsed) != ParseResult::kOk)
        return false;
    value = parsed;
    return true;
}

} // namespace

int32_t ParseInt32(const String* text)
{
    return ParseOrRaise<int32_t>(text, ParseIntegerText<int32_t>, "an Int32");
}

int64_t ParseInt64(const String* text)
{
    return ParseOrRaise<int64_t>(text, ParseIntegerText<int64_t>, "an Int64");
}

float ParseSingle(const String* text)
{
    return ParseOrRaise<float>(text, ParseFloatText<float>, "a Single");
}

double ParseDouble(const String* text)
{
    return ParseOrRaise<double>(text, ParseFloatText<double>, "a Double");
}

bool ParseBoolean(const String* text)
{
    if (text == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: value");
    std::string ascii;
    // Text with other than ASCII characters skips the comparisons and ends in the same
    // FormatException as an unknown word. "1" and "0" are not accepted either.
    if (TrimmedAscii(text, ascii))
    {
        if (strcasecmp(ascii.c_str(), "True") == 0)
            return true;
        if (strcasecmp(ascii.c_str(), "False") == 0)
            return false;
    }
    Raise<FormatException>("String was not recognized as a valid Boolean.");
}

bool TryParseInt32(const String* text, int32_t& value)
{
    return TryParse(text, value, ParseIntegerText<int32_t>);
}

bool TryParseInt64(const String* text, int64_t& value)
{
    return TryParse(text, value, ParseIntegerText<int64_t>);
}

bool TryParseSingle(const String* text, float& value)
{
    return TryParse(text, value, ParseFloatText<float>);
}

bool TryParseDouble(const String* text, double& value)
{
    return TryParse(text, value, ParseFloatText<double>);
}

} // namespace brisol
