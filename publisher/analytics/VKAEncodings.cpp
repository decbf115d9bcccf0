/*
 * Converts between raw bytes and the text forms used in requests. Both percent-encoders share one
 * loop and differ only in the predicate that names the extra bytes to keep. The Base64 pair uses
 * one alphabet, the decoder through a reverse table built at first use. queryDictionary cuts the
 * text first and decodes each part afterwards, so an escaped separator stays inside its key or
 * value.
 */
#include "publisher/analytics/VKAEncodings.h"

#include <array>
#include <cstring>

namespace analytics
{
namespace
{
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Plain ASCII ranges, so that the result does not depend on the C locale as isalnum would.
bool IsLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <typename Kept>
std::string PercentEncode(std::string_view text, Kept kept)
{
    std::string encoded;
    encoded.reserve(text.size() * 3 / 2);
    for (const char character : text)
    {
        const auto byte = static_cast<unsigned char>(character);
        if (IsLetterOrDigit(byte) || kept(byte))
        {
            encoded += character;
            continue;
        }
        encoded += '%';
        // High half first: a space, 0x20, becomes "%20".
        encoded += kHexDigits[byte >> 4];
        encoded += kHexDigits[byte & 0x0F];
    }
    return encoded;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A "%" without two hexadecimal digits after it stays as it is.
std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // i + 2 must still be inside the text. In "%41" it is index 2 of 3, so 4 * 16 + 1 = 65
        // gives "A"; in "%4" nothing is decoded.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
            continue;
        }
        decoded += text[i];
    }
    return decoded;
}

const std::array<int8_t, 256>& Base64Values()
{
    static const std::array<int8_t, 256> values = [] {
        std::array<int8_t, 256> table;
        // -1 marks bytes outside the alphabet; 0 could not, being the value of "A".
        table.fill(-1);
        for (int i = 0; i < 64; ++i)
            table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
        return table;
    }();
    return values;
}
} // namespace

std::string encodedURLString(std::string_view text)
{
    // strchr also finds the terminator, so without the test for 0 a zero byte would be kept
    // unescaped.
    return PercentEncode(text, [](unsigned char c) { return std::strchr("-_.!~*'();@$,", c) != nullptr && c != 0; });
}

std::string encodedURLParameterString(std::string_view text)
{
    return PercentEncode(text, [](unsigned char c) { return c == '-' || c == '_' || c == '.' || c == '~'; });
}

std::string base64Encoding(const foundation::Data& data)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3)
    {
        const uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        text += kBase64Alphabet[(group >> 18) & 63];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += kBase64Alphabet[(group >> 6) & 63];
        text += kBase64Alphabet[group & 63];
    }
    const size_t rest = data.size() - i;
    if (rest > 0)
    {
        // The one or two bytes left fill the group from the top, with zeros below. A lone 0x4D
        // gives the values 19 and 16, so "TQ==".
        const uint32_t group = (uint32_t{data[i]} << 16) | (rest == 2 ? uint32_t{data[i + 1]} << 8 : 0);
        text += kBase64Alphabet[(group >> 18) & 63];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<foundation::Data> dataWithBase64EncodedString(std::string_view text)
{
    const std::array<int8_t, 256>& values = Base64Values();
    foundation::Data data;
    data.reserve(text.size() * 3 / 4);
    uint32_t group = 0;
    int held = 0;
    for (const char character : text)
    {
        const auto byte = static_cast<unsigned char>(character);
        if (byte == '=' || byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v')
            continue;
        if (values[byte] < 0)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(values[byte]);
        if (++held == 4)
        {
            data.push_back(static_cast<uint8_t>(group >> 16));
            data.push_back(static_cast<uint8_t>(group >> 8));
            data.push_back(static_cast<uint8_t>(group));
            group = 0;
            held = 0;
        }
    }
    // One character carries six bits, too few for a byte.
    if (held == 1)
        return std::nullopt;
    // Two characters hold 12 bits, of which the low 4 are padding: "TQ" gives 19 * 64 + 16 = 1232,
    // and 1232 >> 4 = 77, or 0x4D.
    if (held == 2)
        data.push_back(static_cast<uint8_t>(group >> 4));
    if (held == 3)
    {
        // Three characters hold 18 bits: two bytes and 2 bits of padding.
        data.push_back(static_cast<uint8_t>(group >> 10));
        data.push_back(static_cast<uint8_t>(group >> 2));
    }
    return data;
}

foundation::Dictionary queryDictionary(std::string_view query)
{
    foundation::Dictionary dictionary;
    size_t start = 0;
    while (start <= query.size())
    {
        const size_t end = query.find_first_of("&;", start);
        const std::string_view item = query.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const size_t equals = item.find('=');
        // An empty item between two separators has no "=" and is dropped, as "a" and "a=b=c" are;
        // "a=" gives an empty value.
        if (equals != std::string_view::npos && item.find('=', equals + 1) == std::string_view::npos)
            dictionary[PercentDecode(item.substr(0, equals))] = foundation::Value(PercentDecode(item.substr(equals + 1)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return dictionary;
}
} // namespace analytics
