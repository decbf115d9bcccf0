/*
 * Converts text between UTF-8 and UTF-16 in both directions, putting U+FFFD where the input is
 * ill-formed instead of failing. Both converters decode one code point at a time and, ASCII bytes
 * in UTF-8 input aside, pass it to the append helper for the target form. The given length alone
 * ends the loop, so a zero inside the text is converted like other characters. No state is kept
 * between calls.
 */
#include "platform/brisol/TextConversion.h"

#include <cstdint>

namespace brisol
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

// Above U+FFFF a surrogate pair is written: U+1F600 less 0x10000 is 0xF600, whose upper bits give
// D83D and whose low ten bits give DE00.
void AppendUtf16(std::u16string& output, char32_t codePoint)
{
    if (codePoint < 0x10000)
    {
        output.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    output.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    output.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// Surrogates and values above U+10FFFF are not tested for here, so the caller must have replaced
// them. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& output, char32_t codePoint)
{
    if (codePoint < 0x80)
        output.push_back(static_cast<char>(codePoint));
    else if (codePoint < 0x800)
    {
        output.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        output.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else if (codePoint < 0x10000)
    {
        output.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        output.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else
    {
        output.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        output.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

std::u16string Utf8ToUtf16(const char* utf8, size_t byteLength)
{
    std::u16string output;
    // One unit per byte is the upper bound, as four bytes make two units and a replacement uses up
    // at least one byte, so the string does not regrow.
    output.reserve(byteLength);
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8);
    size_t index = 0;
    while (index < byteLength)
    {
        const uint8_t lead = bytes[index];
        if (lead < 0x80)
        {
            output.push_back(lead);
            ++index;
            continue;
        }
        // The range of the second byte narrows for E0, ED, F0 and F4 so that
        // overlong forms, surrogates and code points above U+10FFFF are
        // refused at the first byte that proves them wrong.
        int continuationCount;
        char32_t codePoint;
        uint8_t secondLow = 0x80, secondHigh = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            continuationCount = 1;
            codePoint = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            continuationCount = 2;
            codePoint = lead & 0x0F;
            if (lead == 0xE0)
                secondLow = 0xA0;
            else if (lead == 0xED)
                secondHigh = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            continuationCount = 3;
            codePoint = lead & 0x07;
            if (lead == 0xF0)
                secondLow = 0x90;
            else if (lead == 0xF4)
                secondHigh = 0x8F;
        }
        else
        {
            // Stray continuation bytes (80 to BF), C0, C1 and F5 upward cannot start a sequence,
            // so each is replaced on its own.
            AppendUtf16(output, kReplacement);
            ++index;
            continue;
        }
        ++index;
        bool complete = true;
        for (int continuation = 0; continuation < continuationCount; ++continuation)
        {
            const uint8_t low = continuation == 0 ? secondLow : 0x80;
            const uint8_t high = continuation == 0 ? secondHigh : 0xBF;
            // The byte that fails is not consumed but tried as a lead next: E2 82 41 gives U+FFFD
            // and then "A", while ED A0 80 gives three U+FFFD.
            if (index >= byteLength || bytes[index] < low || bytes[index] > high)
            {
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (bytes[index] & 0x3F);
            ++index;
        }
        AppendUtf16(output, complete ? codePoint : kReplacement);
    }
    return output;
}

std::string Utf16ToUtf8(const char16_t* utf16, size_t unitCount)
{
    std::string output;
    // A lower bound here: one unit can take three bytes, so text outside ASCII may make the string
    // grow.
    output.reserve(unitCount);
    for (size_t index = 0; index < unitCount; ++index)
    {
        const char32_t unit = utf16[index];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone.
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < unitCount && utf16[index + 1] >= 0xDC00 &&
            utf16[index + 1] <= 0xDFFF)
        {
            AppendUtf8(output, 0x10000 + ((unit - 0xD800) << 10) + (utf16[index + 1] - 0xDC00));
            ++index;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            AppendUtf8(output, kReplacement);
        else
            AppendUtf8(output, unit);
    }
    return output;
}

} // namespace brisol
