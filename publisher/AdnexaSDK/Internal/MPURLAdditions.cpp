/*
 * Takes URLs apart and puts percent escapes in or out by scanning plain text, with no parsed URL
 * object behind it. SchemeOf and HostOf serve the scheme tests and the command numbers, while
 * QueryOf and Split cut the query into parts whose values then go through mp_URLDecodedString.
 * Cutting comes before decoding, so an escaped separator stays inside its value: "x=a%26b" gives
 * "a&b". Nothing here keeps state, and a part that is absent comes back as an empty text or an
 * empty optional.
 */
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace adnexa
{
namespace
{
// Gives 0 to 15 for a hex digit of either case and -1 for anything else, which the decoder uses as
// its validity test.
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

// Walks the text one sequence at a time: the lead byte gives the length, and each byte after it
// must carry the continuation mark. An empty text passes.
bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // 0 marks a byte that cannot lead a sequence, such as a stray continuation byte (0x80 to
        // 0xBF). For "C3 A9" the lead C3 gives 2.
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        // The length test must come before the inner loop, which would otherwise read past the end
        // when a sequence is cut short.
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t j = 1; j < length; ++j)
        {
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// The text between "?" and "#"; empty without a query.
std::string QueryOf(const std::string& url)
{
    const size_t fragment = url.find('#');
    const size_t mark = url.find('?');
    // A "?" after the "#" belongs to the fragment, so "a#b?c=d" has no query.
    if (mark == std::string::npos || (fragment != std::string::npos && mark > fragment))
        return {};
    return url.substr(mark + 1, fragment == std::string::npos ? std::string::npos : fragment - mark - 1);
}

// Gives at least one part and keeps empty ones: an empty text gives one empty part, and "a==b"
// gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The scheme before the first ":", or empty when the text has none.
std::string SchemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    // Characters that no scheme has rule out a colon further on: in "/a:b" the slash comes first,
    // so there is no scheme.
    for (size_t i = 0; i < colon; ++i)
    {
        const char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return url.substr(0, colon);
}

// The host of "scheme://host/...", without user or port.
std::string HostOf(const std::string& url)
{
    const std::string scheme = SchemeOf(url);
    if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0)
        return {};
    const size_t start = scheme.size() + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The user part goes before the port is looked for, because it may hold a colon itself:
    // "u:p@h:80" becomes "h:80" and then "h".
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    const size_t colon = authority.find(':');
    return authority.substr(0, colon);
}

// Compares without regard to case, since SchemeOf returns the scheme as written. A URL without a
// scheme matches no non-empty name.
bool SchemeIs(const std::string& url, const char* scheme)
{
    return strcasecmp(SchemeOf(url).c_str(), scheme) == 0;
}
} // namespace

std::string mp_URLEncodedString(const std::string& text)
{
    std::string out;
    // Room for "%", two hex digits and the terminating zero.
    char escape[4];
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The tests run in this order for a reason: isgraph turns away a zero byte before strchr,
        // which would find it as the end of its list.
        const bool plain = byte < 0x80 && std::isgraph(byte) && std::strchr("!*'();:@&=+$,/?%#[]<>\"\\^`{|}", c) == nullptr;
        if (plain)
        {
            out += c;
            continue;
        }
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        out += escape;
    }
    return out;
}

std::string mp_URLEscapedForUTF8String(const std::string& text)
{
    std::string out;
    char escape[4];
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isgraph(byte) && std::strchr("\"%<>[\\]^`{|}", c) == nullptr)
        {
            out += c;
            continue;
        }
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        out += escape;
    }
    return out;
}

std::optional<std::string> mp_URLDecodedString(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" at the end has i + 2 equal to the size and is
        // refused.
        if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)
            return std::nullopt;
        // For "%4A" this is 4 * 16 + 10 = 74, the letter "J". A "+" is not an escape here and
        // stays a plus sign.
        out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
    }
    // Checked on the whole result, because one character may be spread over several escapes, as in
    // "%C3%A9".
    if (!IsUtf8(out))
        return std::nullopt;
    return out;
}

std::vector<std::string> mp_queryParametersForKey(const std::string& url, const std::string& key)
{
    std::vector<std::string> values;
    for (const std::string& part : Split(QueryOf(url), '&'))
    {
        const std::vector<std::string> pair = Split(part, '=');
        // The name is compared in its encoded form, so a key with escaped characters must be
        // passed as it stands in the URL.
        if (pair.size() < 2 || pair[0] != key || pair[1].empty())
            continue;
        // A value the decoder refuses counts as none.
        if (std::optional<std::string> decoded = mp_URLDecodedString(pair[1]))
            values.push_back(std::move(*decoded));
    }
    return values;
}

std::optional<std::string> mp_queryParameterForKey(const std::string& url, const std::string& key)
{
    std::vector<std::string> values = mp_queryParametersForKey(url, key);
    if (values.empty())
        return std::nullopt;
    return values.front();
}

std::map<std::string, std::string> mp_queryAsDictionary(const std::string& url)
{
    std::map<std::string, std::string> pairs;
    for (const std::string& part : Split(QueryOf(url), '&'))
    {
        const std::vector<std::string> pair = Split(part, '=');
        if (pair.size() < 2)
            continue;
        // Unlike mp_queryParametersForKey, this keeps a name whose value is empty or does not
        // decode, with an empty text as its value.
        pairs[pair[0]] = mp_URLDecodedString(pair[1]).value_or("");
    }
    return pairs;
}

std::string mp_URLScheme(const std::string& url)
{
    return SchemeOf(url);
}

std::string mp_URLHost(const std::string& url)
{
    return HostOf(url);
}

std::string mp_URLLastPathComponent(const std::string& url)
{
    const std::string scheme = SchemeOf(url);
    size_t start = scheme.empty() ? 0 : scheme.size() + 1;
    // After "//" comes the authority, which has to be skipped so that a host is not taken for a
    // path component.
    if (url.compare(start, 2, "//") == 0)
    {
        start = url.find_first_of("/?#", start + 2);
        if (start == std::string::npos)
            return {};
    }
    const size_t end = url.find_first_of("?#", start);
    const std::string path = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // This is the index of the last character that is not a slash, so trailing slashes are
    // ignored. In "/app/id42/" it is 8, the slash before the component is at 4, and the result is
    // the 4 characters from 5: "id42".
    const size_t lastSlash = path.find_last_not_of('/');
    if (lastSlash == std::string::npos)
        return {};
    const size_t begin = path.rfind('/', lastSlash);
    return path.substr(begin == std::string::npos ? 0 : begin + 1, lastSlash - (begin == std::string::npos ? 0 : begin + 1) + 1);
}

std::string mp_URLResourceSpecifier(const std::string& url)
{
    const std::string scheme = SchemeOf(url);
    return scheme.empty() ? url : url.substr(scheme.size() + 1);
}

bool mp_hasTelephoneScheme(const std::string& url)
{
    return SchemeIs(url, "tel");
}

bool mp_hasTelephonePromptScheme(const std::string& url)
{
    return SchemeIs(url, "telprompt");
}

bool mp_isSafeForLoadingWithoutUserAction(const std::string& url)
{
    return SchemeIs(url, "http") || SchemeIs(url, "https") || SchemeIs(url, "about");
}

bool mp_isAdnexaScheme(const std::string& url)
{
    // Compared exactly, unlike the telephone and web tests above: "Adnexa" does not match.
    return SchemeOf(url) == "adnexa";
}

bool mp_isAdnexaShareScheme(const std::string& url)
{
    return SchemeOf(url) == "adnexashare";
}

int mp_adnexaHostCommand(const std::string& url)
{
    if (!mp_isAdnexaScheme(url))
        return MPAdnexaHostCommandUnrecognized;
    const std::string host = HostOf(url);
    if (host == "close")
        return MPAdnexaHostCommandClose;
    if (host == "finishLoad")
        return MPAdnexaHostCommandFinishLoad;
    if (host == "failLoad")
        return MPAdnexaHostCommandFailLoad;
    if (host == "precacheComplete")
        return MPAdnexaHostCommandPrecacheComplete;
    if (host == "rewardedVideoEnded")
        return MPAdnexaHostCommandRewardedVideoEnded;
    return MPAdnexaHostCommandUnrecognized;
}

int mp_AdnexaShareHostCommand(const std::string& url)
{
    return mp_isAdnexaShareScheme(url) && HostOf(url) == "tweet" ? 0 : 1;
}
} // namespace adnexa
