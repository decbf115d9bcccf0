#pragma once
// Fetches one native ad for one ad unit and reports the outcome exactly once
// through a completion handler: (the request, the ad or null, the error or
// none).
//
// This library has no native renderers yet, so no configuration the ad
// server could send finds one: every started request completes at once with
// the native error -1001 ("Invalid ad server response", domain
// "com.adnexa.nativeads") and sends nothing. Main thread only.

#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace adnexa
{
class MPNativeAdRequestTargeting
{
public:
    static std::shared_ptr<MPNativeAdRequestTargeting> targeting();

    // Keeps only the asset names the library knows ("title", "text",
    // "iconimage", "mainimage", "ctatext", "starrating").
    void setDesiredAssets(const std::set<std::string>& assets);
    const std::set<std::string>& desiredAssets() const { return m_DesiredAssets; }

    std::string keywords;
    std::optional<foundation::Location> location;

private:
    std::set<std::string> m_DesiredAssets;
};

class MPNativeAdRequest : public std::enable_shared_from_this<MPNativeAdRequest>
{
public:
    using CompletionHandler = std::function<void(const std::shared_ptr<MPNativeAdRequest>& request,
                                                 const std::shared_ptr<MPNativeAd>& ad,
                                                 const std::optional<ErrorValue>& error)>;

    static std::shared_ptr<MPNativeAdRequest> requestWithAdUnitIdentifier(const std::string& adUnitIdentifier);

    void setTargeting(const std::shared_ptr<MPNativeAdRequestTargeting>& targeting) { m_Targeting = targeting; }
    const std::shared_ptr<MPNativeAdRequestTargeting>& targeting() const { return m_Targeting; }
    const std::string& adUnitIdentifier() const { return m_AdUnitIdentifier; }

    // Without a handler nothing starts (a warning says so).
    void startWithCompletionHandler(CompletionHandler handler);

private:
    explicit MPNativeAdRequest(std::string adUnitIdentifier) : m_AdUnitIdentifier(std::move(adUnitIdentifier)) {}

    std::string m_AdUnitIdentifier;
    std::shared_ptr<MPNativeAdRequestTargeting> m_Targeting;
};
} // namespace adnexa
