/*
 * Provides a complete bridge table that needs no ad, analytics or store library. Rows of those
 * families share a few small functions, one for each signature, that do nothing or answer 0 or an
 * empty text. Device and bundle rows read the profile or Info values and hand out heap copies,
 * mostly by way of UnlessEmpty and HeapCopy. The only state that changes is the game analytics'
 * network permission, written through one row and read by LeastGameAnalyticsCanUseNetwork.
 */
#include "publisher/bridges/PublisherBridges.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// The rows of a device without the publisher's libraries: the ad network,
// the analytics client and the referral store are not here, so their calls
// change nothing and answer as a bridge with nothing loaded would; what the
// device itself knows comes from its profile.

namespace publisher
{
namespace
{
// Static storage, so the pointer stays valid for the whole process. Rows that return it lend it:
// the caller must not free it.
constexpr char kNoText[] = "";

// True before the first call, so the network counts as allowed until a row says otherwise. Atomic,
// so one thread may set it while another reads it.
std::atomic<bool> s_GameAnalyticsCanUseNetwork{true};

// A block of the C allocator the caller frees; null for no text.
char* HeapCopy(const std::optional<std::string>& text)
{
    // Absent and empty differ here: no text gives null, while an empty text gives a block of one
    // byte holding just the terminator.
    if (!text)
        return nullptr;
    // The extra byte is for the terminator, which c_str() supplies to the copy. When malloc fails
    // the answer is null, the same as for no text.
    char* copy = static_cast<char*>(std::malloc(text->size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text->c_str(), text->size() + 1);
    return copy;
}

// Placed before HeapCopy by the rows that answer null for an empty value. The result holds its own
// copy, so it does not depend on the profile it was read from.
std::optional<std::string> UnlessEmpty(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::string UpperCase(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative numbers.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

const char* EmptyTextFor(const char*)
{
    return kNoText;
}
const char* EmptyText()
{
    return kNoText;
}
void IgnoreText(const char*) {}
void IgnoreTwoTexts(const char*, const char*) {}
void IgnoreNumber(int32_t) {}
void IgnoreTextAndNumber(const char*, int32_t) {}
int32_t NoForText(const char*)
{
    return 0;
}
// Also serves IsMusicPlayerPlaying, so the profile's playback state has no influence on this
// table's answer.
int32_t No()
{
    return 0;
}
void Nothing() {}
void IgnoreBanner(int32_t, int32_t, const char*, const char*, int32_t, int32_t, int32_t, int32_t) {}

void KeepGameAnalyticsNetworkPermission(int32_t allowed)
{
    // Reads the low byte alone, by the same rule as BoolArgument: 1 and 257 allow, 0 and 256
    // forbid.
    s_GameAnalyticsCanUseNetwork = (allowed & 0xFF) != 0;
}

char* LocaleIdentifier()
{
    return HeapCopy(UnlessEmpty(foundation::GetDeviceProfile().locale));
}
char* BundleVersion()
{
    // A bundle without a version falls back to "", which UnlessEmpty then turns into null.
    return HeapCopy(
        UnlessEmpty(foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleVersion", "")));
}
char* VendorIdentifier()
{
    return HeapCopy(UnlessEmpty(UpperCase(foundation::GetDeviceProfile().vendorIdentifier)));
}
char* BundleIdentifier()
{
    // UnlessEmpty is left out here, so an empty identifier still gives a block to free and not
    // null.
    return HeapCopy(std::string(foundation::GetMainBundleIdentifier()));
}
char* HardwareMachine()
{
    return HeapCopy(foundation::GetDeviceProfile().model);
}
char* Country()
{
    // An empty region gives an empty text, not null, in line with the native row for the country.
    return HeapCopy(foundation::GetDeviceProfile().region);
}
char* AdvertisingIdentifier()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // Null has two causes: the advertising service is off, or it is on but the identifier is
    // empty. The first is checked before the identifier is used at all.
    if (!profile.advertisingService)
        return nullptr;
    return HeapCopy(UnlessEmpty(UpperCase(profile.advertisingIdentifier)));
}
int32_t AdvertisingTrackingEnabled()
{
    return foundation::GetDeviceProfile().advertisingTrackingEnabled ? 1 : 0;
}
} // namespace

const PublisherBridgeTable& LeastPublisherBridgeTable()
{
    // Built once, on the first call, and returned by reference for the life of the process. The
    // designated initialisers must follow the order in which the table declares its rows. A row
    // left out would still compile and take its default in place of a function, so a new row needs
    // an entry here too.
    static const PublisherBridgeTable table = {
        .AdBridgeEnableLocationSupport = IgnoreNumber,
        .AdBridgeCreateBanner = IgnoreBanner,
        .AdBridgeDestroyBanner = IgnoreText,
        .AdBridgeShowBanner = IgnoreTextAndNumber,
        .AdBridgeRefreshAllBanners = Nothing,
        .AdBridgeSetAutoRefreshEnabled = IgnoreTextAndNumber,
        .AdBridgeReadjustAdPosition = IgnoreText,
        .AdBridgeRequestInterstitial = IgnoreTwoTexts,
        .AdBridgeShowInterstitial = IgnoreText,
        .AdBridgeIsInterstitialReady = NoForText,
        .AdBridgeRequestNativeAd = IgnoreTwoTexts,
        .AdBridgeGetNativeAdTitle = EmptyTextFor,
        .AdBridgeGetNativeAdImageURL = EmptyTextFor,
        .AdBridgeGetNativeAdClickURL = EmptyTextFor,
        .AdBridgeTrackNativeImpression = IgnoreText,
        .AdBridgeTrackNativeClick = IgnoreText,
        .AdBridgeReportApplicationOpen = IgnoreText,
        .AdBridgeInitializeRewardedVideo = Nothing,
        .AdBridgeRequestRewardedVideo = IgnoreTwoTexts,
        .AdBridgeShowRewardedVideo = IgnoreText,
        .AdBridgeIsRewardedVideoReady = NoForText,
        .AdBridgeSetRewardedVideoParentalGateType = IgnoreNumber,
        .AdBridgeCheckRewardedVideoParentalGateAnswer = NoForText,
        .AdBridgeSetGuestAge = IgnoreNumber,
        .AdBridgeSetGuestPreferredLanguage = IgnoreText,
        .AdBridgeSetGuestIsPayer = IgnoreNumber,
        .AdBridgeGetAutomaticSegmentationKeywords = EmptyText,
        .AdBridgeGetAdnexaSDKVersion = EmptyText,
        .AdBridgeGetSuperAwesomeSDKVersion = EmptyText,
        .AdBridgeGetOrvexAdsSDKVersion = EmptyText,
        .AdBridgeGetAdnexaDirectSDKVersion = EmptyText,
        .AdBridgeGetRavixSDKVersion = EmptyText,
        .AdBridgeGetIDFA = EmptyText,
        .AdBridgeGetDeviceType = EmptyText,
        .AdBridgeIsTablet = No,
        .AdBridgeGetLanguageCode = EmptyText,
        .AdBridgeSetLogLevel = IgnoreNumber,

        .AnalyticsBridgeInit = IgnoreTwoTexts,
        .AnalyticsBridgeLogEvent = IgnoreText,
        .AnalyticsBridgeLogAppStart = Nothing,
        .AnalyticsBridgeFlushQueue = Nothing,
        .AnalyticsBridgeLogEventWithJSON = IgnoreTwoTexts,
        .AnalyticsBridgeSetDebugLogging = IgnoreNumber,
        .AnalyticsBridgeSetCanUseNetwork = IgnoreNumber,

        .GameAnalyticsLogEvent = IgnoreText,
        .GameAnalyticsLogEventWithPairs = IgnoreTwoTexts,
        .GameAnalyticsSetCanUseNetwork = KeepGameAnalyticsNetworkPermission,

        .SharingBridgeShowActivityIndicator = Nothing,
        .SharingBridgeHideActivityIndicator = Nothing,
        .SharingBridgeGetLocaleIdentifier = LocaleIdentifier,
        .SharingBridgeGetBundleVersion = BundleVersion,
        .SharingBridgeGetVendorIdentifier = VendorIdentifier,

        .ReferralStoreBridgeShow = Nothing,
        .ReferralStoreBridgeIsOpen = No,

        .GetBundleIdentifierCopy = BundleIdentifier,
        .GetHardwareMachineCopy = HardwareMachine,
        .K7PGetCountry = Country,
        .GetAdvertisingIdentifierCopy = AdvertisingIdentifier,
        .IsAdvertisingTrackingEnabled = AdvertisingTrackingEnabled,
        .IsMusicPlayerPlaying = No,
    };
    return table;
}

bool LeastGameAnalyticsCanUseNetwork()
{
    return s_GameAnalyticsCanUseNetwork;
}
} // namespace publisher
