#pragma once
// The "/m/ad" request URL of every ad: the endpoint, the device's ad
// identity, the ad unit and the version, then a fixed sequence of query
// pieces describing the keywords, the screen, the network, the carrier, the
// location and the application. Each piece operation gives its text starting
// with "&", or "" when the piece is left out. Main thread only.

#include "platform/foundation/Location.h"

#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
// The base client's version, sent as "nv" or "nsv"; and the version of the
// publisher's changes, sent as "sor_nv" with every ad request.
inline constexpr const char* kMPSDKVersion = "4.6.0";
inline constexpr const char* kMPForkVersion = "4.6.3";

class MPAdServerURLBuilder
{
public:
    // Banners, interstitials and rewarded video: "nv" "4.6.0", no desired
    // assets, no sequence.
    static std::string URLWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                       const std::optional<foundation::Location>& location, bool testing);
    // Sequence -1.
    static std::string URLWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                       const std::optional<foundation::Location>& location,
                                       const std::string& versionParameterName, const std::string& version,
                                       bool testing, const std::optional<std::vector<std::string>>& desiredAssets);
    static std::string URLWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                       const std::optional<foundation::Location>& location,
                                       const std::string& versionParameterName, const std::string& version,
                                       bool testing, const std::optional<std::vector<std::string>>& desiredAssets,
                                       long adSequence);

    // The caller's keywords, the keyword provider's and the facade's pairs
    // whose keys the earlier entries did not use.
    static std::string queryParameterForKeywords(const std::string& keywords);
    static std::string queryParameterForOrientation();
    static std::string queryParameterForScaleFactor();
    static std::string queryParameterForTimeZone();
    // The geolocation provider's fix before the caller's.
    static std::string queryParameterForLocation(const std::optional<foundation::Location>& location);
    static std::string queryParameterForMRAID();
    static std::string queryParameterForDNT();
    static std::string queryParameterForConnectionType();
    static std::string queryParameterForApplicationVersion();
    static std::string queryParameterForCarrierName();
    static std::string queryParameterForISOCountryCode();
    static std::string queryParameterForMobileNetworkCode();
    static std::string queryParameterForMobileCountryCode();
    static std::string queryParameterForDeviceName();
    static std::string queryParameterForDesiredAdAssets(const std::optional<std::vector<std::string>>& assets);
    static std::string queryParameterForAdSequence(long adSequence);
    static std::string queryParameterForPhysicalScreenSize();
    static std::string queryParameterForBundleIdentifier();
    static std::string queryParameterForSorvelSDK();
    static bool advertisingTrackingEnabled();
};
} // namespace adnexa
