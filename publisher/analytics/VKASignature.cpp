#include "publisher/analytics/VKASignature.h"

#include "publisher/analytics/VKAEncodings.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace analytics
{
std::string FieldText(const foundation::Value& value)
{
    if (const std::string* text = value.As<std::string>())
        return *text;
    if (const foundation::Number* number = value.As<foundation::Number>())
    {
        if (!foundation::IsFloatingNumberType(number->type))
            return std::to_string(number->integer);
        char text[32];
        const auto result = std::to_chars(text, text + sizeof(text), number->real);
        return std::string(text, result.ptr);
    }
    return std::string();
}

namespace
{
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// What one byte of a value becomes in the base string, worked out once: the
// value's spaces are made "+", then it is parameter-encoded and, with the
// joined pairs, URL-encoded again, so a byte the parameter encoding keeps
// stays (the URL encoding keeps those too) and any other ends as "%25XY".
struct ValueByteTable
{
    ValueByteTable()
    {
        for (int c = 0; c < 256; ++c)
        {
            const auto byte = static_cast<unsigned char>(c == ' ' ? '+' : c);
            if (IsLetterOrDigit(byte) || byte == '-' || byte == '_' || byte == '.' || byte == '~')
                kept[c] = true;
            encoded[c][0] = kHexDigits[byte >> 4];
            encoded[c][1] = kHexDigits[byte & 15];
        }
    }
    bool kept[256] = {};
    char encoded[256][2] = {};
};

const ValueByteTable& ValueBytes()
{
    static const ValueByteTable table;
    return table;
}

// The bytes the URL encoding keeps, for field names (which are not
// parameter-encoded).
struct NameByteTable
{
    NameByteTable()
    {
        for (int c = 1; c < 256; ++c)
            kept[c] = IsLetterOrDigit(static_cast<unsigned char>(c)) || std::strchr("-_.!~*'();@$,", c) != nullptr;
    }
    bool kept[256] = {};
};

const NameByteTable& NameBytes()
{
    static const NameByteTable table;
    return table;
}

// Appends `text` with runs of kept bytes copied whole and every other byte
// written by `escape`.
template <typename Kept, typename Escape>
void AppendRuns(std::string& out, std::string_view text, Kept kept, Escape escape)
{
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (kept(byte))
            continue;
        out.append(text.data() + run, i - run);
        escape(byte);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void AppendEncodedValue(std::string& out, std::string_view value)
{
    const ValueByteTable& table = ValueBytes();
    AppendRuns(
        out, value, [&table](unsigned char byte) { return table.kept[byte]; },
        [&out, &table](unsigned char byte) {
            const char escape[5] = {'%', '2', '5', table.encoded[byte][0], table.encoded[byte][1]};
            out.append(escape, 5);
        });
}

void AppendEncodedName(std::string& out, std::string_view name)
{
    const NameByteTable& table = NameBytes();
    AppendRuns(
        out, name, [&table](unsigned char byte) { return table.kept[byte]; },
        [&out](unsigned char byte) {
            const char escape[3] = {'%', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
            out.append(escape, 3);
        });
}

// The URL encoding of the joined pairs, made in one pass: "=" becomes "%3D"
// and "&" "%26". The dictionary is ordered by name already: byte order, as
// signing asks.
void AppendEncodedPairs(std::string& out, const foundation::Dictionary& fields)
{
    size_t longest = out.size();
    for (const auto& [name, value] : fields)
    {
        const std::string* text = value.As<std::string>();
        longest += 3 * name.size() + 6 + 5 * (text != nullptr ? text->size() : 24);
    }
    out.reserve(longest);
    bool first = true;
    for (const auto& [name, value] : fields)
    {
        if (value.As<foundation::Data>() != nullptr)
            continue;
        if (!first)
            out += "%26";
        first = false;
        AppendEncodedName(out, name);
        out += "%3D";
        if (const std::string* text = value.As<std::string>())
            AppendEncodedValue(out, *text);
        else
            AppendEncodedValue(out, FieldText(value));
    }
}
} // namespace

std::string AnalyticsBaseString(const foundation::Dictionary& fields)
{
    std::string base;
    AppendEncodedPairs(base, fields);
    return base;
}

std::string GenericBaseString(const foundation::Dictionary& fields, const std::string& httpMethod,
                              const std::string& url)
{
    std::string base = httpMethod + "&" + encodedURLString(url) + "&";
    AppendEncodedPairs(base, fields);
    return base;
}

std::string SignBaseString(const std::string& baseString, const std::string& secret)
{
    const std::string key = secret + "&";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(baseString.data()),
         baseString.size(), digest, &digestLength);
    return encodedURLParameterString(base64Encoding(foundation::Data(digest, digest + digestLength)));
}

std::string AnalyticsSignature(const foundation::Dictionary& fields, const std::string& secret)
{
    return SignBaseString(AnalyticsBaseString(fields), secret);
}
} // namespace analytics
