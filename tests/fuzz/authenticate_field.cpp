// A server's "WWW-Authenticate" field as a transfer meets it: every challenge
// read, the answerable digest one (if any) answered. Nothing may crash, read
// out of bounds or loop, and an answer must be one header line.
#include "FuzzSupport.h"

#include "platform/net/DigestAuthentication.h"

#include <cstdlib>
#include <string>

namespace fuzz
{
int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string field(reinterpret_cast<const char*>(data), size);
    const std::vector<net::AuthChallenge> challenges = net::ParseAuthenticateField(field);
    const std::optional<net::AuthChallenge> digest = net::FindAnswerableDigestChallenge(challenges);
    if (digest)
    {
        const std::string answer =
            net::DigestAuthorization(*digest, {"user", "password"}, "GET", "/path?q", "0123456789abcdef");
        // A parameter that smuggled a line break would split the header.
        if (answer.rfind("Digest ", 0) != 0 ||
            (field.find_first_of("\r\n") == std::string::npos && answer.find_first_of("\r\n") != std::string::npos))
            std::abort();
    }
    return 0;
}
} // namespace fuzz
