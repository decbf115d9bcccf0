/*
 * Converts between bytes and hexadecimal digits, two digits per byte, writing into memory that
 * must already be large enough.
 */
#include "Runtime/Utilities/HexText.h"

#include <cstdint>
#include <cstring>

namespace
{
const char kHexDigits[] = "0123456789abcdef";

uint8_t NibbleValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    // A bad character is not reported: "g5" decodes to 0x05.
    return 0;
}
} // namespace

void BytesToHexText(const void* bytes, size_t count, char* out)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kHexDigits[in[i] >> 4];
        out[2 * i + 1] = kHexDigits[in[i] & 0xF];
    }
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    std::string result(2 * count, '\0');
    // The string already has its full length, so the digits are written in place.
    BytesToHexText(bytes, count, result.data());
    return result;
}

size_t HexStringToBytes(std::string_view text, size_t count, void* out)
{
    uint8_t* bytes = static_cast<uint8_t*>(out);
    // For "ABC" and count 4 this is 1: the output is AB 00 00 00.
    const size_t decoded = count < text.size() / 2 ? count : text.size() / 2;
    for (size_t i = 0; i < decoded; ++i)
        bytes[i] = static_cast<uint8_t>(NibbleValue(text[2 * i]) << 4 | NibbleValue(text[2 * i + 1]));
    // decoded never exceeds count, so the subtraction cannot wrap.
    std::memset(bytes + decoded, 0, count - decoded);
    return decoded;
}
