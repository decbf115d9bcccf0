#include "Runtime/Strings/UnicodeConversion.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes one code point at `bytes[index]` and advances `index`. An illegal
// or truncated sequence answers false with `index` past its maximal ill-formed
// subpart: the second byte's range narrows after E0, ED, F0 and F4, so overlong
// forms, surrogates and code points above U+10FFFF are refused at the first
// byte that proves them wrong, and that byte starts the next sequence.
bool DecodeUtf8(const unsigned char* bytes, size_t length, size_t& index, char32_t& codePoint)
{
    const unsigned char lead = bytes[index++];
    if (lead < 0x80)
    {
        codePoint = lead;
        return true;
    }
    size_t trailing;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        trailing = 1;
        codePoint = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        trailing = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        trailing = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    }
    else
    {
        return false; // a continuation byte, an overlong two-byte lead, or beyond U+10FFFF
    }
    for (size_t i = 0; i < trailing; ++i)
    {
        const unsigned char low = i == 0 ? secondLow : 0x80;
        const unsigned char high = i == 0 ? secondHigh : 0xBF;
        if (index >= length || bytes[index] < low || bytes[index] > high)
            return false;
        codePoint = (codePoint << 6) | (bytes[index++] & 0x3F);
    }
    return true;
}

// Decodes one code point at `units[index]` and advances `index`; false for an
// unpaired surrogate, which is consumed alone.
bool DecodeUtf16(const char16_t* units, size_t count, size_t& index, char32_t& codePoint)
{
    codePoint = units[index++];
    if (IsLowSurrogate(codePoint))
        return false;
    if (!IsHighSurrogate(codePoint))
        return true;
    if (index == count || !IsLowSurrogate(units[index]))
        return false;
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[index++] - 0xDC00);
    return true;
}

size_t EncodeUtf16(char32_t codePoint, char16_t* output)
{
    if (codePoint < 0x10000)
    {
        output[0] = static_cast<char16_t>(codePoint);
        return 1;
    }
    const char32_t offset = codePoint - 0x10000;
    output[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
    output[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    return 2;
}

size_t EncodeUtf8(char32_t codePoint, char* output)
{
    if (codePoint < 0x80)
    {
        output[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800)
    {
        output[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        output[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000)
    {
        output[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        output[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        output[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    output[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    output[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    output[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    output[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Widens the run of ASCII bytes at `bytes[index]`, the common case of engine
// text, without the per-character decode; advances both positions. Sixteen
// bytes are tested and widened at once while none has its top bit set, then
// eight.
void CopyAsciiRun(const unsigned char* bytes, size_t length, size_t& index, char16_t* output, size_t& written)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (length - index >= 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + index));
        if (_mm_movemask_epi8(block) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output + written), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output + written + 8), _mm_unpackhi_epi8(block, zero));
        index += 16;
        written += 16;
    }
    if (length - index >= 8)
    {
        const __m128i block = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + index));
        if ((_mm_movemask_epi8(block) & 0xFF) == 0)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(output + written), _mm_unpacklo_epi8(block, zero));
            index += 8;
            written += 8;
        }
    }
#endif
    while (index < length && bytes[index] < 0x80)
        output[written++] = bytes[index++];
}

// The well-formed two-byte sequences and the three-byte ones whose second byte
// may be any continuation byte (leads E1 to EC, EE, EF), the common non-ASCII
// characters, straight into one unit; anything else is left to DecodeUtf8.
bool DecodeTwoOrThreeBytes(const unsigned char* bytes, size_t length, size_t& index, char16_t& unit)
{
    const unsigned char lead = bytes[index];
    const auto continuation = [&](size_t at) { return at < length && (bytes[at] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF && continuation(index + 1))
    {
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[index + 1] & 0x3F));
        index += 2;
        return true;
    }
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && continuation(index + 1) && continuation(index + 2))
    {
        unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[index + 1] & 0x3F) << 6) |
                                     (bytes[index + 2] & 0x3F));
        index += 3;
        return true;
    }
    return false;
}

// Converts the whole text, or stops at the first illegal sequence and answers
// false when `replace` is off.
bool Utf8ToUtf16(const char* utf8, size_t byteLength, char16_t* output, size_t& written, bool replace)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    written = 0;
    size_t index = 0;
    while (true)
    {
        CopyAsciiRun(bytes, byteLength, index, output, written);
        if (index == byteLength)
            return true;
        if (DecodeTwoOrThreeBytes(bytes, byteLength, index, output[written]))
        {
            ++written;
            continue;
        }
        char32_t codePoint;
        if (!DecodeUtf8(bytes, byteLength, index, codePoint))
        {
            if (!replace)
                return false;
            codePoint = kReplacementCharacter;
        }
        written += EncodeUtf16(codePoint, output + written);
    }
}
} // namespace

bool ConvertUtf8ToUtf16Buffer(const char* utf8, size_t byteLength, char16_t* output, size_t* unitCount)
{
    const bool legal = Utf8ToUtf16(utf8, byteLength, output, *unitCount, false);
    if (!legal)
        *unitCount = 0;
    return legal;
}

bool ConvertUtf16ToUtf8(const char16_t* utf16, size_t unitCount, EngineString& output)
{
    output.clear();
    size_t index = 0;
    while (index < unitCount)
    {
        char32_t codePoint;
        if (!DecodeUtf16(utf16, unitCount, index, codePoint))
        {
            output.clear();
            return false;
        }
        char encoded[4];
        output.Append(encoded, EncodeUtf8(codePoint, encoded));
    }
    return true;
}

size_t ConvertUtf8ToUtf16Replacing(const char* utf8, size_t byteLength, char16_t* output)
{
    size_t written = 0;
    Utf8ToUtf16(utf8, byteLength, output, written, true);
    return written;
}

size_t ConvertUtf16ToUtf8Replacing(const char16_t* utf16, size_t unitCount, char* output)
{
    size_t written = 0;
    size_t index = 0;
    while (index < unitCount)
    {
        char32_t codePoint;
        if (!DecodeUtf16(utf16, unitCount, index, codePoint))
            codePoint = kReplacementCharacter;
        written += EncodeUtf8(codePoint, output + written);
    }
    return written;
}

bool IsWellFormedUtf8Sequence(const char* bytes, size_t length)
{
    if (length == 0)
        return false;
    size_t index = 0;
    char32_t codePoint;
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), length, index, codePoint) && index == length;
}
