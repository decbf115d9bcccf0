// The web-address check. The pattern it stands for is
//   https?://([a-zA-Z0-9-]+\.)*[a-zA-Z0-9-]+\.([a-zA-Z])*(/[a-zA-Z0-9-]+)*(:*[0-9]*)(/?.*)*
// matched against the whole text. Run by a backtracking engine, its nested
// repetitions take exponential time on a text that fails late (thirty
// characters and a line break take seconds), so it is matched by hand here.
//
// What the pattern accepts reduces to three tests. Everything after the
// first "name." is matched by (/?.*)* on its own, since every character the
// middle groups take is also one that "." takes; so the tail is any text
// without a line terminator. And ([a-zA-Z0-9-]+\.)*[a-zA-Z0-9-]+\. needs at
// least one run of name characters right after "//", and as names never
// hold a dot, the first such run must end at a dot. So: the scheme, a
// non-empty run of name characters ending in ".", and no line terminator
// anywhere ("." stops at the terminators of Unicode: LF, VT, FF, CR, NEL,
// LINE SEPARATOR and PARAGRAPH SEPARATOR).

#include "publisher/referralstore/VKRReferralStoreUtility.h"

#include <cstdint>

namespace referralstore
{
namespace
{
bool IsNameCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsLineTerminator(uint32_t codePoint)
{
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

// The code point at `at`, moving `at` past it; false for a malformed or
// overlong sequence, a surrogate or a value beyond U+10FFFF.
bool NextCodePoint(const std::string& text, size_t& at, uint32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80)
    {
        codePoint = lead;
        ++at;
        return true;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return false;
    if (at + length > text.size())
        return false;
    for (size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    at += length;
    return true;
}

size_t SchemeLength(const std::string& text)
{
    if (text.compare(0, 8, "https://") == 0)
        return 8;
    if (text.compare(0, 7, "http://") == 0)
        return 7;
    return 0;
}
} // namespace

bool VKRReferralStoreUtility::validateUrl(const std::string& text)
{
    size_t characters = 0;
    bool onOneLine = true;
    for (size_t at = 0; at < text.size();)
    {
        uint32_t codePoint = 0;
        if (!NextCodePoint(text, at, codePoint) || ++characters > kMaximumUrlLength)
            return false;
        onOneLine = onOneLine && !IsLineTerminator(codePoint);
    }
    const size_t nameStart = SchemeLength(text);
    if (nameStart == 0 || !onOneLine)
        return false;
    size_t nameEnd = nameStart;
    while (nameEnd < text.size() && IsNameCharacter(static_cast<unsigned char>(text[nameEnd])))
        ++nameEnd;
    return nameEnd > nameStart && nameEnd < text.size() && text[nameEnd] == '.';
}
} // namespace referralstore
