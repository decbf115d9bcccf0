/*
 * Finds the character set in a content type, converts bytes from such a set to UTF-8 through
 * iconv, and reads JSON with or without its nulls. The name returned by the first step can be
 * passed to the second, since it was tried with iconv_open or is the UTF-8 fallback.
 */
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/WellFormedUtf8.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace adnexa
{
namespace
{
// Opens a converter only to see whether iconv accepts the name; a successful open has to be closed
// again.
bool IsKnownCharacterSet(const std::string& name)
{
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(converter);
    return true;
}
} // namespace

std::string stringEncodingFromContentType(const std::string& contentType)
{
    if (contentType.empty())
    {
        MPLogWarnFormat("Attempting to set string encoding from nil %@", "Content-Type");
        return "UTF-8";
    }
    // The text after the first "charset=", up to a ";".
    const std::string marker = "charset=";
    const size_t at = contentType.find(marker);
    if (at == std::string::npos)
        return "UTF-8";
    const size_t start = at + marker.size();
    // In "text/html; charset=latin1" the marker is at 11 and the name starts at 19. Without a ";"
    // find gives npos, and npos - 19 is still a huge count, so substr takes the rest of the
    // string.
    const std::string name = contentType.substr(start, contentType.find(';', start) - start);
    if (name.empty() || !IsKnownCharacterSet(name))
        return "UTF-8";
    return name;
}

std::optional<std::string> MPStringFromBytesInEncoding(const std::string& bytes, const std::string& encoding)
{
    const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string text;
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[4096];
    bool decoded = true;
    while (inLeft > 0)
    {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        // iconv moves the pointers and counts itself. E2BIG only means that the buffer is full, so
        // the loop goes on with an emptied one: 10000 ASCII bytes take three passes of 4096, 4096
        // and 1808.
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        text.append(buffer, static_cast<size_t>(out - buffer));
        if (result == static_cast<size_t>(-1) && errno != E2BIG)
        {
            decoded = false; // a byte that is no character of the set, or one cut off at the end
            break;
        }
    }
    iconv_close(converter);
    // The system's converter lets through sequences past the last code point
    // (a lead byte F5 to F7) as they are: bytes that are no text all the same.
    if (!decoded || foundation::WellFormedUtf8(text) != text)
        return std::nullopt;
    return text;
}

void mp_removeNullsRecursively(foundation::Value& value)
{
    if (foundation::Dictionary* dictionary = value.As<foundation::Dictionary>())
    {
        // Nulls go first, so the recursion visits only what stays. A container emptied this way is
        // kept: {"a":{"b":null}} becomes {"a":{}}. A null passed in as the outermost value stays
        // null.
        std::erase_if(*dictionary, [](const auto& entry) { return entry.second.IsNull(); });
        for (auto& [key, member] : *dictionary)
            mp_removeNullsRecursively(member);
    }
    else if (foundation::Array* array = value.As<foundation::Array>())
    {
        std::erase_if(*array, [](const foundation::Value& element) { return element.IsNull(); });
        for (foundation::Value& element : *array)
            mp_removeNullsRecursively(element);
    }
}

std::optional<foundation::Value> mp_JSONObjectWithData(const std::string& data, bool clearNullObjects)
{
    std::optional<foundation::Value> value = foundation::ReadJson(data);
    if (value && clearNullObjects)
        mp_removeNullsRecursively(*value);
    return value;
}
} // namespace adnexa
