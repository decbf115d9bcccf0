/*
 * Encodes each three bytes as four characters and decodes through a reverse table built at compile
 * time from the same alphabet, so the two directions cannot drift apart. Decoding validates as it
 * goes and returns nothing at the first bad character, never a partial result.
 */
#include "scriptlibs/compression/Base64.h"

#include <array>

namespace ScriptLibs
{
namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char16_t kPadding = u'=';
constexpr int8_t kNotInAlphabet = -1;

// Inverts the alphabet: 'A' gives 0, 'a' gives 26 and '/' gives 63. '=' keeps -1, so padding
// anywhere but in the counted end positions is refused like a foreign character.
constexpr std::array<int8_t, 128> MakeDecodeTable()
{
    std::array<int8_t, 128> table{};
    table.fill(kNotInAlphabet);
    for (int8_t value = 0; value < 64; ++value)
        table[static_cast<size_t>(kAlphabet[value])] = value;
    return table;
}
constexpr std::array<int8_t, 128> kDecodeTable = MakeDecodeTable();

int SextetOf(char16_t unit)
{
    // The text is UTF-16, so a unit of 128 or more must be caught before it indexes the table.
    return unit < kDecodeTable.size() ? kDecodeTable[unit] : kNotInAlphabet;
}
} // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3)
    {
        const uint32_t group =
            (uint32_t{bytes[index]} << 16) | (uint32_t{bytes[index + 1]} << 8) | bytes[index + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - index;
    if (rest > 0)
    {
        // The missing bytes count as zero bits: the single byte 4D becomes "TQ==", and the two
        // bytes 4D 61 become "TWE=".
        uint32_t group = uint32_t{bytes[index]} << 16;
        if (rest == 2)
            group |= uint32_t{bytes[index + 1]} << 8;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::u16string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Counts at most two. In "====" the first two characters are therefore looked up as data and
    // refused.
    size_t padding = 0;
    if (!text.empty() && text.back() == kPadding)
        padding = text.size() >= 2 && text[text.size() - 2] == kPadding ? 2 : 1;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t index = 0; index < text.size(); index += 4)
    {
        const bool last = index + 4 == text.size();
        const size_t padded = last ? padding : 0;
        uint32_t group = 0;
        for (size_t offset = 0; offset < 4; ++offset)
        {
            int sextet = 0;
            // A padded position adds six zero bits, which keeps the bytes aligned: "TQ==" gives
            // the group 4D0000, of which only the top byte is stored.
            if (offset < 4 - padded)
            {
                sextet = SextetOf(text[index + offset]);
                if (sextet == kNotInAlphabet)
                    return std::nullopt;
            }
            group = (group << 6) | static_cast<uint32_t>(sextet);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padded < 2)
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (padded < 1)
            bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

} // namespace ScriptLibs
