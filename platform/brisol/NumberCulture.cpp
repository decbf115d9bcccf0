/*
 * Looks a culture up in a fixed table and rewrites an invariant number text with its separators.
 */
#include "platform/brisol/NumberCulture.h"

#include <array>

namespace brisol
{
namespace
{
// Two bytes in UTF-8, which is why separators are texts and not single characters.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

constexpr std::array<NumberCulture, 11> kCultures{{
    {"en-US", ".", ","},
    {"fr-FR", ",", kNoBreakSpace},
    {"de-DE", ",", "."},
    {"it-IT", ",", "."},
    {"es-ES", ",", "."},
    {"pt-BR", ",", "."},
    {"ru-RU", ",", kNoBreakSpace},
    {"zh-CN", ".", ","},
    {"tr-TR", ",", "."},
    {"ko-KR", ".", ","},
    {"ja-JP", ".", ","},
}};

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}
} // namespace

// The result points into the static table, so it stays valid and must not be freed.
const NumberCulture* FindNumberCulture(std::string_view name)
{
    for (const NumberCulture& culture : kCultures)
    {
        if (EqualIgnoringAsciiCase(culture.name, name))
            return &culture;
    }
    return nullptr;
}

std::string LocalizeNumberText(std::string_view invariantText, const NumberCulture& culture)
{
    std::string text;
    // A little room for separators longer than one byte; a longer text just grows.
    text.reserve(invariantText.size() + 4);
    // Each input character is replaced once, so swapped separators cannot clash: for de-DE
    // "1,234.5" becomes "1.234,5".
    for (char c : invariantText)
    {
        if (c == '.')
            text += culture.decimalSeparator;
        else if (c == ',')
            text += culture.groupSeparator;
        else
            text += c;
    }
    return text;
}
} // namespace brisol
