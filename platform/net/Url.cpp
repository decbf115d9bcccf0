#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>

namespace net
{
namespace
{
struct UrlHandleDeleter
{
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

// Schemes other than http and https are taken apart too, so the transfer can
// refuse them with the URL-loading error rather than fail to parse them.
UrlHandle ParseHandle(const std::string& url)
{
    UrlHandle handle(curl_url());
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    return handle;
}

std::string ReadPart(CURLU* handle, CURLUPart part, unsigned flags, bool* present = nullptr)
{
    char* text = nullptr;
    const bool found = curl_url_get(handle, part, &text, flags) == CURLUE_OK && text != nullptr;
    if (present != nullptr)
        *present = found;
    std::string result = found ? text : "";
    curl_free(text);
    return result;
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

std::optional<UrlParts> ParseUrl(const std::string& url)
{
    const UrlHandle handle = ParseHandle(url);
    if (!handle)
        return std::nullopt;
    UrlParts parts;
    parts.scheme = ReadPart(handle.get(), CURLUPART_SCHEME, 0);
    parts.user = ReadPart(handle.get(), CURLUPART_USER, CURLU_URLDECODE, &parts.hasUser);
    parts.password = ReadPart(handle.get(), CURLUPART_PASSWORD, CURLU_URLDECODE);
    parts.host = LowerCase(ReadPart(handle.get(), CURLUPART_HOST, 0));
    // libcurl gives an IPv6 literal's zone apart from its address; the same
    // link-local address on another interface is another machine.
    bool hasZone = false;
    const std::string zone = ReadPart(handle.get(), CURLUPART_ZONEID, 0, &hasZone);
    if (hasZone && !parts.host.empty() && parts.host.back() == ']')
        parts.host.insert(parts.host.size() - 1, "%" + zone);
    parts.port = ReadPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return parts;
}

bool IsSameOrigin(const std::string& a, const std::string& b)
{
    const std::optional<UrlParts> first = ParseUrl(a);
    const std::optional<UrlParts> second = ParseUrl(b);
    return first && second && first->scheme == second->scheme && first->host == second->host &&
           first->port == second->port;
}

std::optional<std::string> RemoveUrlCredentials(const std::string& url)
{
    const UrlHandle handle = ParseHandle(url);
    if (!handle)
        return std::nullopt;
    curl_url_set(handle.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(handle.get(), CURLUPART_PASSWORD, nullptr, 0);
    return ReadPart(handle.get(), CURLUPART_URL, CURLU_NON_SUPPORT_SCHEME);
}

std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference)
{
    const UrlHandle handle = ParseHandle(base);
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    return ReadPart(handle.get(), CURLUPART_URL, 0);
}
} // namespace net
