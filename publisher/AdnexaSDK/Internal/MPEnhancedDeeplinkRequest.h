#pragma once
// An enhanced deeplink ("deeplink+://navigate?primaryUrl=..."): a URL to open
// in another application, the tracking URLs to call when it opened, and a
// fallback URL (with its own tracking URLs) for when it did not. Each value
// is a percent-encoded URL; "primaryUrl" is required.

#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
struct MPEnhancedDeeplinkRequest
{
    std::string originalURL;
    std::string primaryURL;
    std::vector<std::string> primaryTrackingURLs;
    std::optional<std::string> fallbackURL;
    std::vector<std::string> fallbackTrackingURLs;

    // Nothing unless the host is "navigate" (any case) and "primaryUrl" has a value.
    static std::optional<MPEnhancedDeeplinkRequest> initWithURL(const std::string& url);
};
} // namespace adnexa
