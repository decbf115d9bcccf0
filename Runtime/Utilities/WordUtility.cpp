/*
 * Compares, joins, splits and trims text byte by byte. The case-insensitive comparisons and the
 * lower-casing share one ASCII folding helper, so they agree on which letters match and do not
 * depend on the locale. Functions given lengths trust them, while those given bare pointers read
 * up to the terminating NUL.
 */
#include "Runtime/Utilities/WordUtility.h"

#include <cstring>

namespace
{
unsigned char ToLowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        if (ToLowerAscii(static_cast<unsigned char>(a[i])) != ToLowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
} // namespace

bool BeginsWith(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        // A text shorter than the prefix also fails here, because its NUL differs from the next
        // prefix character, so nothing beyond it is read.
        if (*text != *prefix)
            return false;
    }
    return true;
}

bool EndsWith(const char* text, size_t textLength, const char* suffix, size_t suffixLength)
{
    // The lengths are unsigned, so without this check the subtraction below would wrap.
    if (textLength < suffixLength)
        return false;
    return std::memcmp(text + textLength - suffixLength, suffix, suffixLength) == 0;
}

bool EndsWithCaseInsensitive(const char* text, size_t textLength, const char* suffix, size_t suffixLength)
{
    if (textLength < suffixLength)
        return false;
    return EqualIgnoringCase(text + textLength - suffixLength, suffix, suffixLength);
}

int StrCmp(const char* a, const char* b)
{
    // Unsigned bytes make values of 0x80 and above sort after ASCII even where plain char is
    // signed.
    const unsigned char* left = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(b);
    // Testing only left for NUL is enough: if right ends first, the bytes differ and the loop
    // stops.
    while (*left != '\0' && *left == *right)
    {
        ++left;
        ++right;
    }
    return static_cast<int>(*left) - static_cast<int>(*right);
}

int StrICmp(const char* a, const char* b)
{
    const unsigned char* left = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(b);
    // Folding maps no other byte to NUL, so the end of either text still stops the loop.
    while (*left != '\0' && ToLowerAscii(*left) == ToLowerAscii(*right))
    {
        ++left;
        ++right;
    }
    return static_cast<int>(ToLowerAscii(*left)) - static_cast<int>(ToLowerAscii(*right));
}

std::string ToLowerASCII(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(ToLowerAscii(static_cast<unsigned char>(c)));
    return lower;
}

std::string ConcatCStrings(const char* a, const char* b)
{
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA);
    result.append(b, lengthB);
    return result;
}

std::string Concat(const std::string& text, const char* tail)
{
    const size_t tailLength = std::strlen(tail);
    std::string result;
    result.reserve(text.size() + tailLength);
    result.append(text);
    result.append(tail, tailLength);
    return result;
}

void SplitString(std::string_view text, char separator, std::vector<std::string>& out, int maximum)
{
    // A single piece is the whole text, leading separators included, so it must bypass the loop,
    // which would drop them.
    if (maximum == 1)
    {
        if (!text.empty())
            out.emplace_back(text);
        return;
    }

    size_t start = 0;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start))
    {
        const bool emptyPiece = end == start;
        if (!emptyPiece)
            out.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // An empty piece uses up none of the maximum.
        if (emptyPiece)
            continue;
        // From here maximum counts the pieces still allowed, the one just stored included. At 2
        // only the rest may follow, taken as it stands: "a,,b" with a maximum of 2 gives "a" and
        // ",b".
        if (maximum == 2)
            break;
        // Values of 0 or less are never counted down, which keeps them unlimited.
        if (maximum > 2)
            --maximum;
    }

    // After a trailing separator start equals the size and nothing is added.
    if (start < text.size())
        out.emplace_back(text.substr(start));
}

std::string TrimString(std::string_view text, std::string_view characters)
{
    if (characters.empty())
        return std::string(text);
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return std::string();
    // A kept character exists at this point, so last is at least first: trimming blanks from " ab
    // " gives 1 and 2, a length of 2.
    const size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}
