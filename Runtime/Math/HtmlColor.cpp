/*
 * Turns markup colour text into an 8-bit colour, either by a linear search of a name table or by
 * decoding hex digits. Hex codes of every accepted length are first brought to six or eight
 * digits, so one loop decodes them all. The output is written only after the text has passed its
 * checks, which keeps the white default intact on failure.
 */
#include "Runtime/Math/HtmlColor.h"

#include "Runtime/Utilities/WordUtility.h"

#include <cstring>

namespace
{
struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};

// Searched in this order; "cyan" and "aqua" name the same colour, and only the
// "grey" spelling is known.
constexpr NamedColor kNamedColors[] = {
    {"red", {0xFF, 0x00, 0x00, 0xFF}},       {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},      {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
    {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}}, {"purple", {0x80, 0x00, 0x80, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"black", {0x00, 0x00, 0x00, 0xFF}},     {"orange", {0xFF, 0xA5, 0x00, 0xFF}},
    {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},     {"maroon", {0x80, 0x00, 0x00, 0xFF}},
    {"green", {0x00, 0x80, 0x00, 0xFF}},     {"olive", {0x80, 0x80, 0x00, 0xFF}},
    {"navy", {0x00, 0x00, 0x80, 0xFF}},      {"teal", {0x00, 0x80, 0x80, 0xFF}},
    {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},      {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
};

// Returns 0 to 15, or -1 for any other character, which is how the parser detects bad digits.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool ParseHtmlColor(const char* text, ColorRGBA32& out)
{
    out = ColorRGBA32(kOpaqueWhiteRGBA32);
    if (text == nullptr)
        return false;

    if (text[0] != '#')
    {
        for (const NamedColor& named : kNamedColors)
        {
            if (StrICmp(text, named.name) == 0)
            {
                out = named.color;
                return true;
            }
        }
        return false;
    }

    const size_t length = std::strlen(text);
    // Nine characters are "#" and eight digits, the most that the digits buffer below can hold.
    if (length > 9)
        return false;
    for (size_t i = 1; i < length; ++i)
    {
        if (HexDigitValue(text[i]) < 0)
            return false;
    }

    // The short forms stand for each digit written twice (#F08 is #FF0088).
    char digits[8];
    size_t digitCount;
    if (length == 4 || length == 5)
    {
        digitCount = (length - 1) * 2;
        for (size_t i = 1; i < length; ++i)
            digits[(i - 1) * 2] = digits[(i - 1) * 2 + 1] = text[i];
    }
    else if (length == 7 || length == 9)
    {
        digitCount = length - 1;
        std::memcpy(digits, text + 1, digitCount);
    }
    else
    {
        // Lengths between the accepted forms end here, such as "#12345" with its five digits.
        return false;
    }

    uint8_t* channels[4] = {&out.r, &out.g, &out.b, &out.a};
    // Each digit pair makes one byte, the first digit being the high half: "80" gives 8 << 4 | 0 =
    // 128. Six digits fill only three channels, so alpha keeps the 0xFF set at the start.
    for (size_t pair = 0; pair < digitCount / 2; ++pair)
        *channels[pair] = uint8_t(HexDigitValue(digits[pair * 2]) << 4 | HexDigitValue(digits[pair * 2 + 1]));
    return true;
}
