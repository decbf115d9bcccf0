#include "Runtime/Utilities/VersionNumber.h"

namespace
{
constexpr uint32_t kReleaseTypeCode = 8;

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A non-digit gives its character code minus that of "0"; only the low four
// bits of it reach the packed number.
uint32_t DigitValue(char c)
{
    return static_cast<uint32_t>(c - '0');
}

uint32_t TypeCode(char type)
{
    switch (type)
    {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return kReleaseTypeCode;
    case 'p':
    case 'P':
        return 10;
    default:
        return 0;
    }
}

// The single digit after a "." at text[0], advancing text past both; false
// (text unchanged) when the "." or the digit position is missing.
bool ReadDottedDigit(const char*& text, uint32_t& value)
{
    if (text[0] != '.' || text[1] == '\0')
        return false;
    value = DigitValue(text[1]);
    text += 2;
    return true;
}

uint32_t Pack(uint32_t major, uint32_t minor, uint32_t patch, uint32_t type, uint32_t build)
{
    const uint32_t nibbles[8] = {major / 10, major % 10,  minor,           patch,
                                 type,       build / 100, build / 10 % 10, build % 10};
    uint32_t packed = 0;
    for (uint32_t nibble : nibbles)
        packed = packed << 4 | (nibble & 0xF);
    return packed;
}
} // namespace

uint32_t ParseVersionNumber(const char* text)
{
    if (text[0] == '\0')
        return 0;

    uint32_t major = DigitValue(text[0]);
    ++text;
    if (IsDecimalDigit(text[0]))
    {
        major = major * 10 + DigitValue(text[0]);
        ++text;
    }

    uint32_t minor = 0;
    uint32_t patch = 0;
    if (!ReadDottedDigit(text, minor))
        return Pack(major, 0, 0, kReleaseTypeCode, 0);
    if (!ReadDottedDigit(text, patch))
        return Pack(major, minor, 0, kReleaseTypeCode, 0);

    if (text[0] == '\0')
        return Pack(major, minor, patch, kReleaseTypeCode, 0);
    const uint32_t type = TypeCode(text[0]);
    ++text;

    uint32_t build = 0;
    for (int digits = 0; digits < 3 && IsDecimalDigit(text[0]); ++digits, ++text)
        build = build * 10 + DigitValue(text[0]);
    return Pack(major, minor, patch, type, build);
}
