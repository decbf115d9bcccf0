#include "publisher/AdnexaSDK/MPNativeAdRequest.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
std::shared_ptr<MPNativeAdRequestTargeting> MPNativeAdRequestTargeting::targeting()
{
    return std::make_shared<MPNativeAdRequestTargeting>();
}

void MPNativeAdRequestTargeting::setDesiredAssets(const std::set<std::string>& assets)
{
    static const std::set<std::string> known = {kAdTitleKey,     kAdTextKey,    kAdIconImageKey,
                                                kAdMainImageKey, kAdCTATextKey, kAdStarRatingKey};
    m_DesiredAssets.clear();
    for (const std::string& asset : assets)
    {
        if (known.count(asset) != 0)
            m_DesiredAssets.insert(asset);
    }
}

std::shared_ptr<MPNativeAdRequest> MPNativeAdRequest::requestWithAdUnitIdentifier(const std::string& adUnitIdentifier)
{
    return std::shared_ptr<MPNativeAdRequest>(new MPNativeAdRequest(adUnitIdentifier));
}

void MPNativeAdRequest::startWithCompletionHandler(CompletionHandler handler)
{
    if (!handler)
    {
        MPLogWarnFormat("Native Ad Request did not start - requires completion handler block.");
        return;
    }
    const ErrorValue error = MPNativeAdError(MPNativeAdErrorInvalidServerResponse);
    MPLogErrorFormat("Native ad failed to load with error: %@", MPErrorDescription(error));
    // The handler may release the last reference the caller held.
    const std::shared_ptr<MPNativeAdRequest> self = shared_from_this();
    handler(self, nullptr, error);
}
} // namespace adnexa
