/*
 * Reads the challenges of a "WWW-Authenticate" value and builds the "Authorization" value that
 * answers a digest one. ParseAuthenticateField walks the text with a FieldReader and puts schemes
 * and parameter names in lower case, so the later steps can compare and look them up exactly.
 * FindAnswerableDigestChallenge then checks nonce, algorithm and quality, and DigestAuthorization
 * relies on those checks instead of repeating them. Nothing is kept between calls.
 */
#include "platform/net/DigestAuthentication.h"

#include <openssl/evp.h>

#include <cctype>
#include <string_view>

namespace net
{
namespace
{
bool IsTokenCharacter(char c)
{
    // The cast matters: isalnum is undefined for the negative values a plain char can hold. Space,
    // comma, "=" and quotes are not token characters, which is how Token finds its end.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(c) !=
                                                                     std::string_view::npos;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reads the field's text left to right; every step leaves the position
// after what it took.
class FieldReader
{
public:
    explicit FieldReader(const std::string& text) : m_Text(text) {}

    bool AtEnd()
    {
        SkipSpaces();
        return m_At == m_Text.size();
    }
    bool Take(char c)
    {
        SkipSpaces();
        if (m_At < m_Text.size() && m_Text[m_At] == c)
        {
            ++m_At;
            return true;
        }
        return false;
    }
    // Empty when no token starts here.
    std::string Token()
    {
        SkipSpaces();
        const size_t start = m_At;
        while (m_At < m_Text.size() && IsTokenCharacter(m_Text[m_At]))
            ++m_At;
        return m_Text.substr(start, m_At - start);
    }
    // A token or a quoted string (with backslash escapes); null when neither.
    std::optional<std::string> Value()
    {
        SkipSpaces();
        // A quoted empty string gives an empty value, whereas a missing value gives null; the
        // parser goes on after the first and stops at the second.
        if (m_At >= m_Text.size() || m_Text[m_At] != '"')
        {
            std::string token = Token();
            return token.empty() ? std::nullopt : std::optional<std::string>(std::move(token));
        }
        std::string value;
        for (++m_At; m_At < m_Text.size(); ++m_At)
        {
            const char c = m_Text[m_At];
            if (c == '"')
            {
                ++m_At;
                return value;
            }
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the string: a\"b is read as a"b.
            if (c == '\\' && m_At + 1 < m_Text.size())
                ++m_At;
            value += m_Text[m_At];
        }
        return std::nullopt; // unterminated
    }
    size_t Position() const { return m_At; }
    // For a position that Position gave earlier; lets the parser look ahead and hand back what it
    // read.
    void Rewind(size_t position) { m_At = position; }

private:
    void SkipSpaces()
    {
        while (m_At < m_Text.size() && (m_Text[m_At] == ' ' || m_Text[m_At] == '\t'))
            ++m_At;
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& m_Text;
    size_t m_At = 0;
};

std::string Hex(const unsigned char* bytes, unsigned length)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i)
    {
        // High half first, so the byte 0x3f becomes "3f". The digits must be lower case, as these
        // texts are hashed again.
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xF];
    }
    return hex;
}

std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return Hex(digest, length);
}

std::string Parameter(const AuthChallenge& challenge, const char* name)
{
    // Names must be given in lower case, as stored. An absent parameter and an empty one look
    // alike here; where the difference counts, the callers search the map themselves.
    const auto found = challenge.parameters.find(name);
    return found != challenge.parameters.end() ? found->second : std::string();
}

// Whether "auth" is among the comma-separated qualities offered.
bool OffersAuthQuality(const std::string& qualities)
{
    size_t start = 0;
    // With "auth-int, auth" the first piece ends at 8 and does not match; the next starts at 9, is
    // trimmed to "auth" and does. The last piece moves start to one past the size, which ends the
    // loop; an empty text gives false.
    while (start <= qualities.size())
    {
        size_t end = qualities.find(',', start);
        if (end == std::string::npos)
            end = qualities.size();
        std::string quality = qualities.substr(start, end - start);
        const size_t first = quality.find_first_not_of(" \t");
        const size_t last = quality.find_last_not_of(" \t");
        if (first != std::string::npos && Lower(quality.substr(first, last - first + 1)) == "auth")
            return true;
        start = end + 1;
    }
    return false;
}

// A value in a quoted string: backslashes and quotes escaped.
std::string Quoted(const std::string& value)
{
    std::string quoted = "\"";
    for (const char c : value)
    {
        // The reverse of what FieldReader::Value undoes, so a realm or nonce read from the
        // challenge goes back in an equivalent form.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
} // namespace

std::vector<AuthChallenge> ParseAuthenticateField(const std::string& value)
{
    std::vector<AuthChallenge> challenges;
    FieldReader reader(value);
    while (!reader.AtEnd())
    {
        if (reader.Take(','))
            continue; // empty list elements are allowed
        const std::string scheme = reader.Token();
        // No token starts here, so nothing would be consumed and the loop would never end.
        if (scheme.empty())
            break;
        AuthChallenge challenge{Lower(scheme), {}};
        // Parameters until a token that is not followed by "=", which is
        // the next challenge's scheme.
        while (!reader.AtEnd())
        {
            // In `Basic realm="a", Digest nonce="b"` the comma and "Digest" are read as a possible
            // parameter, but no "=" follows. Rewinding to before the comma lets the outer loop
            // skip it and read "Digest" as the next scheme.
            const size_t before = reader.Position();
            reader.Take(',');
            const std::string name = reader.Token();
            if (name.empty() || !reader.Take('='))
            {
                reader.Rewind(before);
                break;
            }
            const std::optional<std::string> parameter = reader.Value();
            if (!parameter)
            {
                // An unreadable value, such as an unterminated quote, leaves no sure place to
                // resume. The challenge is kept with the parameters read so far.
                challenges.push_back(std::move(challenge));
                return challenges;
            }
            // emplace keeps the first value when a name is repeated.
            challenge.parameters.emplace(Lower(name), *parameter);
        }
        // What follows is a comma, the next scheme, or text that ends the list.
        challenges.push_back(std::move(challenge));
    }
    return challenges;
}

std::optional<AuthChallenge> FindAnswerableDigestChallenge(const std::vector<AuthChallenge>& challenges)
{
    for (const AuthChallenge& challenge : challenges)
    {
        // The nonce goes into every digest hash, so a challenge without one cannot be answered.
        if (challenge.scheme != "digest" || Parameter(challenge, "nonce").empty())
            continue;
        // An absent algorithm means MD5. One with another algorithm, such as SHA-256, is passed
        // over, so a later MD5 challenge can still be chosen.
        const std::string algorithm = Lower(Parameter(challenge, "algorithm"));
        if (!algorithm.empty() && algorithm != "md5" && algorithm != "md5-sess")
            continue;
        const auto qop = challenge.parameters.find("qop");
        // No "qop" at all is accepted and answered in the older form without a client nonce; one
        // that offers just "auth-int" is not.
        if (qop != challenge.parameters.end() && !OffersAuthQuality(qop->second))
            continue;
        return challenge;
    }
    return std::nullopt;
}

std::string DigestAuthorization(const AuthChallenge& challenge, const Credential& credential,
                                const std::string& method, const std::string& target,
                                const std::string& clientNonce)
{
    const std::string realm = Parameter(challenge, "realm");
    const std::string nonce = Parameter(challenge, "nonce");
    const std::string algorithm = Parameter(challenge, "algorithm");
    const bool session = Lower(algorithm) == "md5-sess";
    // Presence is enough, as FindAnswerableDigestChallenge has made sure that "auth" is among the
    // qualities.
    const bool withQuality = challenge.parameters.count("qop") != 0;
    // Stays at one because each answer is built anew with its own client nonce. The same text must
    // go into the hash and the nc field.
    constexpr const char kNonceCount[] = "00000001";

    // The "-sess" form hashes this result once more with both nonces, so the order of the two
    // steps matters.
    std::string secret = Md5Hex(credential.user + ":" + realm + ":" + credential.password);
    if (session)
        secret = Md5Hex(secret + ":" + nonce + ":" + clientNonce);
    const std::string request = Md5Hex(method + ":" + target);
    const std::string response =
        withQuality ? Md5Hex(secret + ":" + nonce + ":" + kNonceCount + ":" + clientNonce + ":auth:" + request)
                    : Md5Hex(secret + ":" + nonce + ":" + request);

    std::string value = "Digest username=" + Quoted(credential.user) + ", realm=" + Quoted(realm) +
                        ", nonce=" + Quoted(nonce) + ", uri=" + Quoted(target);
    // Sent back in the server's own spelling; the lower-case form above serves the comparison
    // alone.
    if (!algorithm.empty())
        value += ", algorithm=" + algorithm;
    if (withQuality)
        value += ", qop=auth, nc=" + std::string(kNonceCount) + ", cnonce=" + Quoted(clientNonce);
    value += ", response=" + Quoted(response);
    // Returned unchanged whenever the server sent it, even when empty, hence the search instead of
    // Parameter.
    const auto opaque = challenge.parameters.find("opaque");
    if (opaque != challenge.parameters.end())
        value += ", opaque=" + Quoted(opaque->second);
    return value;
}

std::string RequestTargetOfUrl(const std::string& url)
{
    const size_t authority = url.find("://");
    const size_t start = authority == std::string::npos ? 0 : url.find_first_of("/?#", authority + 3);
    if (start == std::string::npos || url[start] == '#')
        return "/";
    // Without a fragment, find returns npos and the count is larger than what is left, so substr
    // takes everything to the end.
    std::string target = url.substr(start, url.find('#', start) - start);
    return target[0] == '?' ? "/" + target : target;
}
} // namespace net
