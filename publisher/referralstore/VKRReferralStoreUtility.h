#pragma once
// The referral store's URL helpers: the web-address check that screens the
// store's settings and the page's links, and the building of the
// configuration request's URL.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace referralstore
{
// The library's version, sent with the configuration request and every
// store event.
inline constexpr const char* kReferralStoreVersion = "01.02.03";

// A text longer than this many characters is never a web address, and a
// configuration URL longer than this is not sent.
inline constexpr size_t kMaximumUrlLength = 4096;

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

class VKRReferralStoreUtility
{
public:
    // Whether the whole text is a web address: "http://" or "https://" (lower
    // case), a name of letters, digits and hyphens followed by a dot, then
    // anything on the same line. At most kMaximumUrlLength characters; text
    // that is not UTF-8 is refused. Linear in the text's length.
    static bool validateUrl(const std::string& text);

    // Percent-escapes every UTF-8 byte that may not stand in a URL as "%XX"
    // (upper-case digits); the characters of URL syntax stay as they are.
    static std::string urlEscapeString(const std::string& text);

    // `url` followed by "&key=value" per pair, both escaped; pairs with an
    // empty key or value are left out. None when `url` is empty.
    static std::optional<std::string> appendQueryToURL(const std::string& url, const QueryPairs& pairs);

    // The configuration request's URL for the endpoint: "?" and the six
    // pairs of the device and the game, with "sorvel_id" when `userId` is not
    // empty. An empty `appId` stands for the main bundle's identifier.
    static std::string generateUrlForZphUrl(const std::string& zphUrl, const std::string& userId,
                                            const std::string& appId);
};
} // namespace referralstore
