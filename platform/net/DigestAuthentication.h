#pragma once
// Answers a server's digest challenge the way the platform's URL loading
// does for a credential it was given: the challenges of a "WWW-Authenticate"
// field are read, and a digest one with MD5 (plain or "-sess") and quality
// of protection "auth" or none is answered; anything else is left to basic
// authentication or refused.

#include "platform/net/Messages.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace net
{
struct AuthChallenge
{
    std::string scheme; // lower case: "basic", "digest", ...
    // Parameter names in lower case; quoted values unquoted.
    std::map<std::string, std::string> parameters;
};

// Every challenge of the field's value, in order. Text that cannot be read
// ends the list: what came before it stands.
std::vector<AuthChallenge> ParseAuthenticateField(const std::string& value);

// The first digest challenge this side can answer, or null.
std::optional<AuthChallenge> FindAnswerableDigestChallenge(const std::vector<AuthChallenge>& challenges);

// The "Authorization" value for `challenge` (one FindAnswerableDigestChallenge
// gave). `target` is the request line's path and query; `clientNonce` any
// fresh text of hexadecimal digits.
std::string DigestAuthorization(const AuthChallenge& challenge, const Credential& credential,
                                const std::string& method, const std::string& target,
                                const std::string& clientNonce);

// The path and query of an absolute URL, as the request line carries them.
std::string RequestTargetOfUrl(const std::string& url);
} // namespace net
