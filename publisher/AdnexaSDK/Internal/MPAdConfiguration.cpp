/*
 * Turns one response's headers and body into the public fields of an ad configuration. The
 * constructor does this in one pass: small helpers read a header as text, flag, size or whole
 * number, and the static functions add the defaults and ranges. Order counts within that pass,
 * because the choice of custom event class reads adType and networkType, and the class data falls
 * back on nativeSDKParameters, so those fields have to be filled first. An absent or unusable
 * header does not stop construction; its field gets nullopt, false, -1, 0 or another default.
 */
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"

#include "platform/foundation/Clock.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPTextNumbers.h"

#include <cmath>
#include <limits>
#include <map>

namespace adnexa
{
namespace
{
// Looked up by networkType when adType is banner. Keys match exactly, case included. The names are
// resolved through MPClassRegistry, so a name here has to equal the one the class is registered
// under.
const std::map<std::string, std::string>& BannerClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"iAd", "MPiAdBannerCustomEvent"},
        {"admob_native", "MPGoogleAdMobBannerCustomEvent"},
        {"millennial_native", "MPMillennialBannerCustomEvent"},
        {"html", "MPHTMLBannerCustomEvent"},
        {"mraid", "MPMRAIDBannerCustomEvent"},
        {"json_video", "ADNEXANativeVideoCustomEvent"},
        {"json", "MPAdnexaNativeCustomEvent"},
    };
    return classes;
}

// The counterpart for full-screen ads. "html" and "mraid" are keys in both tables with different
// classes, which is why adType has to pick the table before networkType picks the entry.
const std::map<std::string, std::string>& InterstitialClasses()
{
    static const std::map<std::string, std::string> classes = {
        {"iAd_full", "MPiAdInterstitialCustomEvent"},
        {"admob_full", "MPGoogleAdMobInterstitialCustomEvent"},
        {"millennial_full", "MPMillennialInterstitialCustomEvent"},
        {"html", "MPHTMLInterstitialCustomEvent"},
        {"mraid", "MPMRAIDInterstitialCustomEvent"},
        {"rewarded_video", "MPAdnexaRewardedVideoCustomEvent"},
    };
    return classes;
}

// Copies the header's text, and keeps an absent header (nullopt) distinct from one present with an
// empty value.
std::optional<std::string> Header(const net::HeaderFields& headers, const std::string& key)
{
    const std::string* value = headers.Find(key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// An absent header reads as false, so a flag whose default is true needs its own presence test, as
// shouldInterceptLinks has.
bool BoolHeader(const net::HeaderFields& headers, const std::string& key)
{
    const std::string* value = headers.Find(key);
    return value && MPBoolValue(*value);
}

// A size a header gives. One no float holds is none: it would make the
// request's latency event, and the upload it travels in, unwritable.
float SizeHeader(const net::HeaderFields& headers, const std::string& key)
{
    const double size = MPLeadingDouble(Header(headers, key).value_or(""));
    // The comparison is also false for NaN, so NaN and infinity both become 0, and
    // hasPreferredSize() then reports no size. The check comes before the cast because converting
    // a double outside float's range is undefined.
    return std::fabs(size) <= std::numeric_limits<float>::max() ? static_cast<float>(size) : 0.0f;
}

// The leading whole number when it is not negative; -1 otherwise.
long long NonNegativeInteger(const net::HeaderFields& headers, const std::string& key)
{
    const std::string* value = headers.Find(key);
    // Three cases share the -1: no header, no leading number, and a negative one. "250" gives 250,
    // "0" gives 0 and "-3" gives -1, so callers can test for a negative result alone.
    const std::optional<long long> number = value ? MPLeadingInteger(*value) : std::nullopt;
    return number && *number >= 0 ? *number : -1;
}
} // namespace

MPAdConfiguration::MPAdConfiguration(const net::HeaderFields& headers, std::vector<uint8_t> data)
{
    adType = adTypeFromHeaders(headers);
    adUnitWarmingUp = BoolHeader(headers, "X-Warmup");
    networkType = networkTypeFromHeaders(headers);
    // Width and height are read independently; hasPreferredSize() needs both above 0, so one
    // usable dimension alone does not count as a size.
    preferredSize = MPSize{SizeHeader(headers, "X-Width"), SizeHeader(headers, "X-Height")};
    clickTrackingURL = URLFromHeaders(headers, "X-Clickthrough");
    impressionTrackingURL = URLFromHeaders(headers, "X-Imptracker");
    failoverURL = URLFromHeaders(headers, "X-Failurl");
    interceptURLPrefix = URLFromHeaders(headers, "X-Launchpage");
    // Interception is on by default: without the header this is true, and with it the header's own
    // boolean decides.
    shouldInterceptLinks = headers.Find("X-Interceptlinks") == nullptr || BoolHeader(headers, "X-Interceptlinks");
    scrollable = BoolHeader(headers, "X-Scrollable");
    refreshInterval = refreshIntervalFromHeaders(headers);
    adTimeoutInterval = adTimeoutIntervalFromHeaders(headers);
    // Takes over the caller's buffer. adResponseHTMLString() returns a view into these bytes, so
    // such a view is valid no longer than the configuration and its unchanged vector.
    adResponseData = std::move(data);
    nativeSDKParameters = dictionaryFromHeaders(headers, "X-Nativeparams");
    customSelectorName = Header(headers, "X-Customselector");
    // Reads adType and networkType, both set above. Run earlier it would see the defaults, unknown
    // and "", and no table would be consulted.
    setUpCustomEventClassFromHeaders(headers);
    // Has to follow the nativeSDKParameters assignment, its fallback when the header gives no
    // dictionary.
    customEventClassData = customEventClassDataFromHeaders(headers);
    orientationType = orientationTypeFromHeaders(headers);
    dspCreativeId = Header(headers, "X-DspCreativeid");
    precacheRequired = BoolHeader(headers, "X-PrecacheRequired");
    isVastVideoPlayer = BoolHeader(headers, "X-VastVideoPlayer");
    creationTimestamp = foundation::GetWallClockTime();
    creativeId = Header(headers, "X-CreativeId");
    headerAdType = Header(headers, "X-Adtype");
    nativeVideoPlayVisiblePercent = percentFromHeaders(headers, "X-Play-Visible-Percent");
    nativeVideoPauseVisiblePercent = percentFromHeaders(headers, "X-Pause-Visible-Percent");
    nativeVideoImpressionMinVisiblePercent = percentFromHeaders(headers, "X-Impression-Min-Visible-Percent");
    nativeVideoImpressionVisible = timeIntervalFromMsHeaders(headers, "X-Impression-Visible-Ms");
    nativeVideoMaxBufferingTime = timeIntervalFromMsHeaders(headers, "X-Max-Buffer-Ms");
    rewardedVideoReward.currencyType =
        Header(headers, "X-Rewarded-Video-Currency-Name").value_or(kMPRewardedVideoRewardCurrencyTypeUnspecified);
    rewardedVideoReward.amount = adAmountFromHeaders(headers, "X-Rewarded-Video-Currency-Amount");
}

// "interstitial" and "rewarded_video" are full-screen by name. Any other type becomes an
// interstitial when X-Orientation is present, whatever its value: "html" with X-Orientation "p" is
// an interstitial, "html" alone a banner. No X-Adtype at all gives unknown.
MPAdType MPAdConfiguration::adTypeFromHeaders(const net::HeaderFields& headers)
{
    const std::string* adType = headers.Find("X-Adtype");
    if (adType == nullptr)
        return MPAdTypeUnknown;
    if (*adType == "interstitial" || *adType == "rewarded_video")
        return MPAdTypeInterstitial;
    return headers.Find("X-Orientation") != nullptr ? MPAdTypeInterstitial : MPAdTypeBanner;
}

// "interstitial" is a generic label, so the real network comes from X-Fulladtype: "interstitial"
// with "admob_full" gives "admob_full". Other types name their network themselves, which is how
// "rewarded_video" reaches its entry in the interstitial table.
std::string MPAdConfiguration::networkTypeFromHeaders(const net::HeaderFields& headers)
{
    const std::string* adType = headers.Find("X-Adtype");
    if (adType != nullptr && *adType == "interstitial")
        return Header(headers, "X-Fulladtype").value_or("");
    return adType != nullptr ? *adType : "";
}

// The text is passed on as received, without parsing or checking that it forms a URL.
std::optional<std::string> MPAdConfiguration::URLFromHeaders(const net::HeaderFields& headers, const std::string& key)
{
    return Header(headers, key);
}

std::optional<foundation::Dictionary> MPAdConfiguration::dictionaryFromHeaders(const net::HeaderFields& headers,
                                                                               const std::string& key)
{
    const std::string* text = headers.Find(key);
    if (text == nullptr)
        return std::nullopt;
    const std::optional<foundation::Value> value = mp_JSONObjectWithData(*text, true);
    // JSON that parses but is not an object, such as "[1]", has no dictionary to give and yields
    // nullopt, the same as an absent header.
    const foundation::Dictionary* dictionary = value ? value->As<foundation::Dictionary>() : nullptr;
    return dictionary ? std::optional<foundation::Dictionary>(*dictionary) : std::nullopt;
}

double MPAdConfiguration::refreshIntervalFromHeaders(const net::HeaderFields& headers)
{
    const std::string* text = headers.Find("X-Refreshtime");
    if (text == nullptr)
        return -1;
    const double interval = MPLeadingDouble(*text);
    // Raises short intervals to the 10 second floor: "5" gives 10, "30" gives 30. The -1 for an
    // absent header is returned earlier, so it escapes the floor and stays distinguishable.
    return interval < 10 ? 10 : interval;
}

double MPAdConfiguration::timeIntervalFromMsHeaders(const net::HeaderFields& headers, const std::string& key)
{
    const long long milliseconds = NonNegativeInteger(headers, key);
    // The division is done in float and then widened, so 1500 gives exactly 1.5 while 100 gives
    // the float nearest 0.1, not the double. Compare results with that in mind.
    return milliseconds < 0 ? -1 : static_cast<double>(static_cast<float>(milliseconds) / 1000.0f);
}

long MPAdConfiguration::percentFromHeaders(const net::HeaderFields& headers, const std::string& key)
{
    const std::string* text = headers.Find(key);
    const std::optional<long long> percent = text ? MPLeadingInteger(*text) : std::nullopt;
    // Out-of-range values are rejected rather than clamped: "100" gives 100, "101" gives -1.
    return percent && *percent >= 0 && *percent <= 100 ? static_cast<long>(*percent) : -1;
}

double MPAdConfiguration::adTimeoutIntervalFromHeaders(const net::HeaderFields& headers)
{
    // Zero is kept as 0 and stays distinct from the -1 of an absent or unusable header.
    return static_cast<double>(NonNegativeInteger(headers, "X-AdTimeout"));
}

long MPAdConfiguration::adAmountFromHeaders(const net::HeaderFields& headers, const std::string& key)
{
    const long long amount = NonNegativeInteger(headers, key);
    // Zero counts as unspecified here, unlike in the time and percent readers, where it is a valid
    // value.
    return amount > 0 ? static_cast<long>(amount) : kMPRewardedVideoRewardCurrencyAmountUnspecified;
}

MPInterstitialOrientationType MPAdConfiguration::orientationTypeFromHeaders(const net::HeaderFields& headers)
{
    const std::string* orientation = headers.Find("X-Orientation");
    if (orientation != nullptr && *orientation == "p")
        return MPInterstitialOrientationTypePortrait;
    if (orientation != nullptr && *orientation == "l")
        return MPInterstitialOrientationTypeLandscape;
    // An absent header and any value other than "p" or "l" both allow all orientations.
    return MPInterstitialOrientationTypeAll;
}

// Resolves the rendering class in two steps, name then registry. The header's explicit name is the
// starting value, and a table entry for the network replaces it. So "html" on a banner always uses
// MPHTMLBannerCustomEvent, while a network type not in the table keeps the header's name.
void MPAdConfiguration::setUpCustomEventClassFromHeaders(const net::HeaderFields& headers)
{
    std::optional<std::string> className = Header(headers, "X-Custom-Event-Class-Name");
    const std::map<std::string, std::string>* table = adType == MPAdTypeBanner         ? &BannerClasses()
                                                      : adType == MPAdTypeInterstitial ? &InterstitialClasses()
                                                                                       : nullptr;
    if (table != nullptr)
    {
        const auto entry = table->find(networkType);
        if (entry != table->end())
            className = entry->second;
    }
    // With neither a header nor a table entry there is nothing to look up; customEventClass stays
    // empty and no warning is logged.
    if (!className)
        return;
    customEventClass = MPClassRegistry::shared().classNamed(*className);
    if (!customEventClass)
        MPLogWarnFormat("Could not find custom event class named %@", *className);
}

// The specific header wins as a whole; the two dictionaries are not merged. An empty but valid
// object still counts as present and suppresses the fallback.
std::optional<foundation::Dictionary>
MPAdConfiguration::customEventClassDataFromHeaders(const net::HeaderFields& headers) const
{
    std::optional<foundation::Dictionary> data = dictionaryFromHeaders(headers, "X-Custom-Event-Class-Data");
    return data ? data : nativeSDKParameters;
}
} // namespace adnexa
