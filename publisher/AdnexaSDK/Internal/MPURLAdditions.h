#pragma once
// The ad library's helpers on URL texts: percent-encoding, the query's
// parameters, and the scheme tests with the "adnexa" command numbers that
// creatives send.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
// Percent-encodes the UTF-8 bytes of everything that may not stand in a URL
// and of each of "!*'();:@&=+$,/?%#[]<>".
std::string mp_URLEncodedString(const std::string& text);
// The platform's lenient escaping: percent-encodes only the UTF-8 bytes that
// may not stand in a URL at all (white space, control and non-ASCII bytes and
// each of "\"%<>[\\]^`{|}"), so "&", "=", ":" and "," stay as they are.
std::string mp_URLEscapedForUTF8String(const std::string& text);
// Percent escapes decoded as UTF-8; nothing when an escape is broken or the
// bytes are no UTF-8.
std::optional<std::string> mp_URLDecodedString(const std::string& text);

// The first non-empty value of `key` in the URL's query, decoded.
std::optional<std::string> mp_queryParameterForKey(const std::string& url, const std::string& key);
std::vector<std::string> mp_queryParametersForKey(const std::string& url, const std::string& key);
// Every "name=value" part; names stay encoded, a later part wins, "a=b=c" gives b.
std::map<std::string, std::string> mp_queryAsDictionary(const std::string& url);

// The URL's parts as the platform's URL object gives them: the scheme as
// written (empty without one); the host of "scheme://host..." as written,
// without user and port (empty without "//"); the last component of the path
// (empty when the path is "/" or there is none); the text after "scheme:".
std::string mp_URLScheme(const std::string& url);
std::string mp_URLHost(const std::string& url);
std::string mp_URLLastPathComponent(const std::string& url);
std::string mp_URLResourceSpecifier(const std::string& url);

bool mp_hasTelephoneScheme(const std::string& url);
bool mp_hasTelephonePromptScheme(const std::string& url);
bool mp_isSafeForLoadingWithoutUserAction(const std::string& url);
bool mp_isAdnexaScheme(const std::string& url);
bool mp_isAdnexaShareScheme(const std::string& url);

enum MPAdnexaHostCommand
{
    MPAdnexaHostCommandUnrecognized = 0,
    MPAdnexaHostCommandClose = 1,
    MPAdnexaHostCommandFinishLoad = 2,
    MPAdnexaHostCommandFailLoad = 3,
    MPAdnexaHostCommandPrecacheComplete = 4,
    MPAdnexaHostCommandRewardedVideoEnded = 5,
};
int mp_adnexaHostCommand(const std::string& url);
// 0 for "adnexashare://tweet", 1 for anything else.
int mp_AdnexaShareHostCommand(const std::string& url);
} // namespace adnexa
