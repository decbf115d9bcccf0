#include "Runtime/Strings/UnicodeConversion.h"

#include <cstdint>

namespace
{
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes one code point at `bytes[index]` and advances `index`; false for an
// illegal or truncated sequence.
bool DecodeUtf8(const unsigned char* bytes, size_t length, size_t& index, char32_t& codePoint)
{
    const unsigned char lead = bytes[index];
    size_t trailing;
    char32_t smallest;
    if (lead < 0x80)
    {
        codePoint = lead;
        ++index;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        trailing = 1;
        smallest = 0x80;
        codePoint = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        trailing = 2;
        smallest = 0x800;
        codePoint = lead & 0x0F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        trailing = 3;
        smallest = 0x10000;
        codePoint = lead & 0x07;
    }
    else
    {
        return false; // a continuation byte, an overlong two-byte lead, or beyond U+10FFFF
    }
    if (trailing > length - index - 1)
        return false;
    for (size_t i = 1; i <= trailing; ++i)
    {
        const unsigned char next = bytes[index + i];
        if (!IsContinuation(next))
            return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    index += trailing + 1;
    return true;
}
} // namespace

bool ConvertUtf8ToUtf16Buffer(const char* utf8, size_t byteLength, char16_t* output, size_t* unitCount)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    size_t written = 0;
    size_t index = 0;
    while (index < byteLength)
    {
        char32_t codePoint;
        if (!DecodeUtf8(bytes, byteLength, index, codePoint))
        {
            *unitCount = 0;
            return false;
        }
        if (codePoint < 0x10000)
        {
            output[written++] = static_cast<char16_t>(codePoint);
        }
        else
        {
            const char32_t offset = codePoint - 0x10000;
            output[written++] = static_cast<char16_t>(0xD800 + (offset >> 10));
            output[written++] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    *unitCount = written;
    return true;
}

bool ConvertUtf16ToUtf8(const char16_t* utf16, size_t unitCount, EngineString& output)
{
    output.clear();
    for (size_t index = 0; index < unitCount; ++index)
    {
        char32_t codePoint = utf16[index];
        if (IsHighSurrogate(codePoint))
        {
            if (index + 1 == unitCount || !IsLowSurrogate(utf16[index + 1]))
            {
                output.clear();
                return false;
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (utf16[++index] - 0xDC00);
        }
        else if (IsLowSurrogate(codePoint))
        {
            output.clear();
            return false;
        }

        char encoded[4];
        size_t length;
        if (codePoint < 0x80)
        {
            encoded[0] = static_cast<char>(codePoint);
            length = 1;
        }
        else if (codePoint < 0x800)
        {
            encoded[0] = static_cast<char>(0xC0 | (codePoint >> 6));
            encoded[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
            length = 2;
        }
        else if (codePoint < 0x10000)
        {
            encoded[0] = static_cast<char>(0xE0 | (codePoint >> 12));
            encoded[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            encoded[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
            length = 3;
        }
        else
        {
            encoded[0] = static_cast<char>(0xF0 | (codePoint >> 18));
            encoded[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            encoded[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            encoded[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
            length = 4;
        }
        output.Append(encoded, length);
    }
    return true;
}
