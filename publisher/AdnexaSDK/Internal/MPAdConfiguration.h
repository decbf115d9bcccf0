#pragma once
// The ad server's answer to one ad request, read once from its "X-" response
// headers and its body: what kind of ad it is, which custom event class
// renders it, its size, refresh and time-out, where impressions, clicks and
// failures go. Immutable once made: it is shared as a const object.

#include "platform/foundation/Value.h"
#include "platform/net/HeaderFields.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoReward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adnexa
{
enum MPAdType : int
{
    MPAdTypeUnknown = -1,
    MPAdTypeBanner = 0,
    MPAdTypeInterstitial = 1,
};

enum MPInterstitialOrientationType : int
{
    MPInterstitialOrientationTypePortrait = 0,
    MPInterstitialOrientationTypeLandscape = 1,
    MPInterstitialOrientationTypeAll = 2,
};

class MPAdConfiguration
{
public:
    // The body is taken over, not copied: a configuration holds it once.
    MPAdConfiguration(const net::HeaderFields& headers, std::vector<uint8_t> data);

    bool hasPreferredSize() const { return preferredSize.width > 0 && preferredSize.height > 0; }
    // The intercept prefix's text; "" without one.
    std::string clickDetectionURLPrefix() const { return interceptURLPrefix.value_or(""); }
    // The body as UTF-8 text, over the same bytes.
    std::string_view adResponseHTMLString() const
    {
        return {reinterpret_cast<const char*>(adResponseData.data()), adResponseData.size()};
    }

    static MPAdType adTypeFromHeaders(const net::HeaderFields& headers);
    static std::string networkTypeFromHeaders(const net::HeaderFields& headers);
    static std::optional<std::string> URLFromHeaders(const net::HeaderFields& headers, const std::string& key);
    static std::optional<foundation::Dictionary> dictionaryFromHeaders(const net::HeaderFields& headers,
                                                                       const std::string& key);
    // -1 without the header; at least 10 seconds with it.
    static double refreshIntervalFromHeaders(const net::HeaderFields& headers);
    // Milliseconds as seconds; -1 when absent, not a whole number or negative.
    static double timeIntervalFromMsHeaders(const net::HeaderFields& headers, const std::string& key);
    // 0 to 100; -1 otherwise.
    static long percentFromHeaders(const net::HeaderFields& headers, const std::string& key);
    // Whole seconds; -1 when absent, not a whole number or negative.
    static double adTimeoutIntervalFromHeaders(const net::HeaderFields& headers);
    // A positive whole number, else 0 (unspecified).
    static long adAmountFromHeaders(const net::HeaderFields& headers, const std::string& key);
    static MPInterstitialOrientationType orientationTypeFromHeaders(const net::HeaderFields& headers);

    MPAdType adType = MPAdTypeUnknown;
    bool adUnitWarmingUp = false;
    std::string networkType;
    MPSize preferredSize;
    std::optional<std::string> clickTrackingURL;
    std::optional<std::string> impressionTrackingURL;
    std::optional<std::string> failoverURL;
    std::optional<std::string> interceptURLPrefix;
    bool shouldInterceptLinks = true;
    bool scrollable = false;
    double refreshInterval = -1;
    double adTimeoutInterval = -1;
    std::vector<uint8_t> adResponseData;
    std::optional<foundation::Dictionary> nativeSDKParameters;
    std::optional<std::string> customSelectorName;
    std::optional<MPClass> customEventClass;
    std::optional<foundation::Dictionary> customEventClassData;
    MPInterstitialOrientationType orientationType = MPInterstitialOrientationTypeAll;
    std::optional<std::string> dspCreativeId;
    bool precacheRequired = false;
    bool isVastVideoPlayer = false;
    double creationTimestamp = 0; // calendar seconds
    std::optional<std::string> creativeId;
    std::optional<std::string> headerAdType;
    long nativeVideoPlayVisiblePercent = -1;
    long nativeVideoPauseVisiblePercent = -1;
    long nativeVideoImpressionMinVisiblePercent = -1;
    double nativeVideoImpressionVisible = -1;
    double nativeVideoMaxBufferingTime = -1;
    MPRewardedVideoReward rewardedVideoReward;

private:
    void setUpCustomEventClassFromHeaders(const net::HeaderFields& headers);
    std::optional<foundation::Dictionary> customEventClassDataFromHeaders(const net::HeaderFields& headers) const;
};
} // namespace adnexa
