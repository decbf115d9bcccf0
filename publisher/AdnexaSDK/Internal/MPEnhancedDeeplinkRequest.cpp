#include "publisher/AdnexaSDK/Internal/MPEnhancedDeeplinkRequest.h"

#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <strings.h>

namespace adnexa
{
std::optional<MPEnhancedDeeplinkRequest> MPEnhancedDeeplinkRequest::initWithURL(const std::string& url)
{
    if (strcasecmp(mp_URLHost(url).c_str(), "navigate") != 0)
        return std::nullopt;
    std::optional<std::string> primary = mp_queryParameterForKey(url, "primaryUrl");
    if (!primary)
        return std::nullopt;
    MPEnhancedDeeplinkRequest request;
    request.originalURL = url;
    request.primaryURL = std::move(*primary);
    request.primaryTrackingURLs = mp_queryParametersForKey(url, "primaryTrackingUrl");
    request.fallbackURL = mp_queryParameterForKey(url, "fallbackUrl");
    request.fallbackTrackingURLs = mp_queryParametersForKey(url, "fallbackTrackingUrl");
    return request;
}
} // namespace adnexa
