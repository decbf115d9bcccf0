#include "publisher/referralstore/VKRReferralStoreRequestParser.h"

#include "platform/foundation/SystemLog.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"

#include <cctype>
#include <vector>

namespace referralstore
{
namespace
{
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

// The link's query: after the first "?", up to a "#".
std::string QueryOf(const std::string& url)
{
    const size_t start = url.find('?');
    if (start == std::string::npos)
        return {};
    const size_t end = url.find('#', start);
    return url.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

std::string VKRReferralStoreRequestParser::decodePercentEscapes(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            decoded += text[i];
    }
    return decoded;
}

std::map<std::string, std::string> VKRReferralStoreRequestParser::analyticsDataDict(const std::string& url)
{
    const std::string query = QueryOf(url);
    if (query.empty())
        return {};
    if (VKRReferralStoreUtility::validateUrl(decodePercentEscapes(query)))
    {
        foundation::SystemLog("Url passed through bridge is not valid.");
        return {};
    }
    std::map<std::string, std::string> pairs;
    for (const std::string& piece : Split(query, '&'))
    {
        const size_t equals = piece.find('=');
        if (equals == std::string::npos)
            continue;
        const size_t valueEnd = piece.find('=', equals + 1);
        const std::string key = LowerCase(decodePercentEscapes(piece.substr(0, equals)));
        const std::string value = decodePercentEscapes(
            piece.substr(equals + 1, valueEnd == std::string::npos ? std::string::npos : valueEnd - equals - 1));
        // The web-address test holds for the key in any case: "URL" and "Url"
        // name the same field and are stored under "url".
        if (key == "url" && !VKRReferralStoreUtility::validateUrl(value))
            return {};
        pairs[key] = VKRReferralStoreUtility::urlEscapeString(value);
    }
    return pairs;
}
} // namespace referralstore
