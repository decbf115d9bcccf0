#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPKeywordProvider.h"
#include "publisher/AdnexaSDK/Internal/MPReachability.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <charconv>
#include <set>

namespace adnexa
{
namespace
{
constexpr const char* kMPAPIVersion = "8";

std::string TrimSpacesAndTabs(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The keys the entries use: of each ","-separated part, the text before its
// first ":".
std::set<std::string> KeysUsedBy(const std::vector<std::string>& entries)
{
    std::set<std::string> keys;
    for (const std::string& entry : entries)
    {
        size_t start = 0;
        while (true)
        {
            const size_t comma = entry.find(',', start);
            const std::string part =
                entry.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            keys.insert(part.substr(0, part.find(':')));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return keys;
}

std::optional<std::string> ProvidedKeyword()
{
    const std::optional<MPClass> providerClass = MPClassRegistry::shared().classNamed("MPFacebookKeywordProvider");
    if (!providerClass)
        return std::nullopt;
    const std::shared_ptr<MPRuntimeObject> instance = providerClass->instantiate();
    const auto* provider = dynamic_cast<const MPKeywordProvider*>(instance.get());
    return provider ? provider->keyword() : std::nullopt;
}

// The shortest text that reads back as the same double, as the platform
// prints a number.
std::string NumberText(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string CarrierPiece(const char* name, const char* key)
{
    const std::map<std::string, std::string>& carrier = MPCoreInstanceProvider::sharedProvider().sharedCarrierInfo();
    const auto found = carrier.find(key);
    if (found == carrier.end())
        return "";
    return MPFormat("&%s=%@", name, mp_URLEncodedString(found->second));
}
} // namespace

std::string MPAdServerURLBuilder::URLWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                                  const std::optional<foundation::Location>& location, bool testing)
{
    return URLWithAdUnitID(adUnitID, keywords, location, "nv", kMPSDKVersion, testing, std::nullopt);
}

std::string MPAdServerURLBuilder::URLWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                                  const std::optional<foundation::Location>& location,
                                                  const std::string& versionParameterName, const std::string& version,
                                                  bool testing,
                                                  const std::optional<std::vector<std::string>>& desiredAssets)
{
    return URLWithAdUnitID(adUnitID, keywords, location, versionParameterName, version, testing, desiredAssets, -1);
}

std::string MPAdServerURLBuilder::URLWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                                  const std::optional<foundation::Location>& location,
                                                  const std::string& versionParameterName, const std::string& version,
                                                  bool testing,
                                                  const std::optional<std::vector<std::string>>& desiredAssets,
                                                  long adSequence)
{
    std::string url =
        MPFormat("%@?v=%@&udid=%@&id=%@&%@=%@", MPAPIEndpoints::baseURLStringWithPath("/m/ad", testing), kMPAPIVersion,
                 MPIdentityProvider::identifier(), mp_URLEscapedForUTF8String(adUnitID), versionParameterName, version);
    url += queryParameterForKeywords(keywords);
    url += queryParameterForOrientation();
    url += queryParameterForScaleFactor();
    url += queryParameterForTimeZone();
    url += queryParameterForLocation(location);
    url += queryParameterForMRAID();
    url += queryParameterForDNT();
    url += queryParameterForConnectionType();
    url += queryParameterForApplicationVersion();
    url += queryParameterForCarrierName();
    url += queryParameterForISOCountryCode();
    url += queryParameterForMobileNetworkCode();
    url += queryParameterForMobileCountryCode();
    url += queryParameterForDeviceName();
    url += queryParameterForDesiredAdAssets(desiredAssets);
    url += queryParameterForAdSequence(adSequence);
    url += queryParameterForPhysicalScreenSize();
    url += queryParameterForBundleIdentifier();
    url += queryParameterForSorvelSDK();
    return url;
}

std::string MPAdServerURLBuilder::queryParameterForKeywords(const std::string& keywords)
{
    std::vector<std::string> entries;
    const std::string trimmed = TrimSpacesAndTabs(keywords);
    if (!trimmed.empty())
        entries.push_back(trimmed);
    const std::optional<std::string> provided = ProvidedKeyword();
    if (provided && !provided->empty())
        entries.push_back(*provided);
    const std::set<std::string> usedKeys = KeysUsedBy(entries);
    for (const auto& [key, value] : Adnexa::sharedInstance()._getAutomaticSegmentationKeywordsDictionary())
    {
        if (usedKeys.count(key) == 0)
            entries.push_back(key + ":" + value);
    }
    if (entries.empty())
        return "";
    std::string joined;
    for (const std::string& entry : entries)
        joined += (joined.empty() ? "" : ",") + entry;
    return "&q=" + mp_URLEscapedForUTF8String(joined);
}

std::string MPAdServerURLBuilder::queryParameterForOrientation()
{
    const int orientation = MPStatusBarOrientation();
    return orientation == 1 || orientation == 2 ? "&o=p" : "&o=l";
}

std::string MPAdServerURLBuilder::queryParameterForScaleFactor()
{
    return MPFormat("&sc=%.1f", static_cast<double>(MPScreenScale()));
}

std::string MPAdServerURLBuilder::queryParameterForTimeZone()
{
    return "&z=" + foundation::FormatTimeZoneOffset(foundation::GetDeviceProfile().timeZoneOffsetMinutes);
}

std::string MPAdServerURLBuilder::queryParameterForLocation(const std::optional<foundation::Location>& location)
{
    std::optional<foundation::Location> chosen =
        MPCoreInstanceProvider::sharedProvider().sharedMPGeolocationProvider()->lastKnownLocation();
    const bool fromProvider = chosen.has_value();
    if (!chosen)
        chosen = location;
    if (!chosen || chosen->horizontalAccuracy < 0)
        return "";
    std::string piece = "&ll=" + NumberText(chosen->latitude) + "," + NumberText(chosen->longitude);
    if (chosen->horizontalAccuracy != 0)
        piece += "&lla=" + NumberText(chosen->horizontalAccuracy);
    if (fromProvider)
        piece += "&llsdk=1";
    const double ageMilliseconds = (foundation::GetWallClockTime() - chosen->timestampSince1970) * 1000.0;
    return piece + MPFormat("&llf=%.0f", ageMilliseconds);
}

std::string MPAdServerURLBuilder::queryParameterForMRAID()
{
    const MPClassRegistry& registry = MPClassRegistry::shared();
    const bool hasMRAID = registry.classNamed("MPMRAIDBannerCustomEvent").has_value() &&
                          registry.classNamed("MPMRAIDInterstitialCustomEvent").has_value();
    return hasMRAID ? "&mr=1" : "";
}

std::string MPAdServerURLBuilder::queryParameterForDNT()
{
    return advertisingTrackingEnabled() ? "" : "&dnt=1";
}

std::string MPAdServerURLBuilder::queryParameterForConnectionType()
{
    const std::shared_ptr<MPReachability> reachability =
        MPCoreInstanceProvider::sharedProvider().sharedMPReachability();
    return reachability && reachability->hasWifi() ? "&ct=2" : "&ct=3";
}

std::string MPAdServerURLBuilder::queryParameterForApplicationVersion()
{
    const std::string version =
        foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleShortVersionString", "(null)");
    return "&av=" + mp_URLEncodedString(version);
}

std::string MPAdServerURLBuilder::queryParameterForCarrierName()
{
    return CarrierPiece("cn", kMPCarrierNameKey);
}

std::string MPAdServerURLBuilder::queryParameterForISOCountryCode()
{
    return CarrierPiece("iso", kMPCarrierISOCountryCodeKey);
}

std::string MPAdServerURLBuilder::queryParameterForMobileNetworkCode()
{
    return CarrierPiece("mnc", kMPMobileNetworkCodeKey);
}

std::string MPAdServerURLBuilder::queryParameterForMobileCountryCode()
{
    return CarrierPiece("mcc", kMPMobileCountryCodeKey);
}

std::string MPAdServerURLBuilder::queryParameterForDeviceName()
{
    const std::string model = foundation::GetDeviceProfile().model;
    return model.empty() ? "" : "&dn=" + mp_URLEncodedString(model);
}

std::string
MPAdServerURLBuilder::queryParameterForDesiredAdAssets(const std::optional<std::vector<std::string>>& assets)
{
    if (!assets)
        return "";
    std::string joined;
    for (size_t i = 0; i < assets->size(); ++i)
        joined += (i == 0 ? "" : ",") + (*assets)[i];
    return joined.empty() ? "" : "&assets=" + joined;
}

std::string MPAdServerURLBuilder::queryParameterForAdSequence(long adSequence)
{
    return adSequence < 0 ? "" : MPFormat("&seq=%ld", adSequence);
}

std::string MPAdServerURLBuilder::queryParameterForPhysicalScreenSize()
{
    const MPSize size = MPScreenPixelSize();
    return MPFormat("&w=%.0f&h=%.0f", static_cast<double>(size.width), static_cast<double>(size.height));
}

std::string MPAdServerURLBuilder::queryParameterForBundleIdentifier()
{
    const char* identifier = foundation::GetMainBundleIdentifier();
    if (identifier == nullptr || *identifier == '\0')
        return "";
    return "&bundle=" + mp_URLEncodedString(identifier);
}

std::string MPAdServerURLBuilder::queryParameterForSorvelSDK()
{
    return "&sor_nv=" + mp_URLEncodedString(kMPForkVersion);
}

bool MPAdServerURLBuilder::advertisingTrackingEnabled()
{
    return MPIdentityProvider::advertisingTrackingEnabled();
}
} // namespace adnexa
