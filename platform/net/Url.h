#pragma once
// Stands in for the URL object of the platform's URL loading, as far as the
// transfer layer takes URLs apart: scheme, user, password, host and port.

#include <optional>
#include <string>

namespace net
{
struct UrlParts
{
    std::string scheme; // lower case
    bool hasUser = false;
    std::string user;     // percent-decoded
    std::string password; // percent-decoded
    std::string host;     // lower case; an IPv6 literal keeps its zone: "[fe80::1%eth0]"
    std::string port;     // decimal; the scheme's default when the URL names none
};

// Null when the text is not an absolute URL.
std::optional<UrlParts> ParseUrl(const std::string& url);

// True when both are absolute URLs of one scheme, host and port (a port left
// out counts as the scheme's default): the address a credential was given for.
bool IsSameOrigin(const std::string& a, const std::string& b);

// The URL without its user and password; host, port, path, query and fragment
// are kept. Null when the text is not an absolute URL.
std::optional<std::string> RemoveUrlCredentials(const std::string& url);

// A reference (a redirect's Location, absolute or relative) resolved against
// the URL it was found at. Null when either cannot be parsed.
std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference);
} // namespace net
