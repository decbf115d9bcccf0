/*
 * Turns doubles into JSON number text and number words back into values through to_chars and
 * from_chars, which ignore the locale. Writing first rounds the value to a run of significant
 * digits and a decimal exponent, then picks the layout from that exponent. Parsing gives a value
 * only when the whole word is consumed and in range.
 */
#include "game/data/NumberText.h"

#include <charconv>
#include <cstdlib>

namespace Game
{
namespace
{
// Needs at least one digit and writes no mantissa sign, which the caller puts first. The exponent
// takes at least two places: digits "15" with exponent -7 give 1.5E-07.
void AppendExponentForm(std::string& out, const std::string& digits, int exponent)
{
    out += digits[0];
    if (digits.size() > 1)
    {
        out += '.';
        out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

// Plain digits of digits x 10^(exponent - digits + 1), when they fit an Int64.
bool AppendIntegerForm(std::string& out, bool negative, const std::string& digits, int exponent)
{
    std::string text = negative ? "-" : "";
    text += digits;
    // Callers pass an exponent of at least the digit limit, so this count cannot drop below zero:
    // "15" with exponent 16 gets 15 zeros.
    text.append(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    int64_t parsed = 0;
    // The parse serves only as a range test, sign included. Nothing reaches the output before it
    // passes, so the caller can still fall back to the exponent form.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out += text;
    return true;
}
} // namespace

void AppendGeneralNumber(std::string& out, double value, int significantDigits)
{
    // Negative zero also compares equal to 0 and is written without its sign.
    if (value == 0)
    {
        out += '0';
        return;
    }
    char buffer[64];
    // Scientific precision counts the digits after the point, hence one less than the significant
    // digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const bool negative = scientific[0] == '-';
    const size_t ePosition = scientific.find('e');
    std::string digits;
    for (size_t index = negative ? 1 : 0; index < ePosition; ++index)
    {
        if (scientific[index] != '.')
            digits += scientific[index];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // from_chars rejects a leading '+', so it is skipped, while a '-' is left for it to read.
    std::from_chars(scientific.data() + ePosition + (scientific[ePosition + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);

    // The exponent is the one after rounding: 9999999.6 at 7 digits becomes "1" with exponent 7
    // and is written as 10000000.
    if (exponent >= significantDigits)
    {
        if (!AppendIntegerForm(out, negative, digits, exponent))
        {
            if (negative)
                out += '-';
            AppendExponentForm(out, digits, exponent);
        }
        return;
    }
    if (negative)
        out += '-';
    if (exponent < -5)
    {
        AppendExponentForm(out, digits, exponent);
        return;
    }
    if (exponent < 0)
    {
        out += "0.";
        // 0.00012 has exponent -4: three zeros follow the point, then "12".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return;
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // 1200 arrives as "12" with exponent 3 and gets its two zeros back; 12.5 arrives as "125" with
    // exponent 1 and is split after two digits below.
    if (digits.size() <= integerDigits)
    {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return;
    }
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits);
}

std::optional<int64_t> ParseIntegerWord(std::string_view word)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // An empty word, a leading '+', trailing characters or a value beyond 64 bits all end here.
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDoubleWord(std::string_view word)
{
    // from_chars also takes "inf", "nan" and hexadecimal-free words like
    // "infinity": only the characters of a decimal number may appear.
    for (const char character : word)
    {
        const bool allowed = (character >= '0' && character <= '9') || character == '.' || character == 'e' ||
                             character == 'E' || character == '+' || character == '-';
        if (!allowed)
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
    // The character filter lets malformed words such as "1e5e" or "--1" through; the end check and
    // the error code reject them, as they do an empty word.
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}
} // namespace Game
