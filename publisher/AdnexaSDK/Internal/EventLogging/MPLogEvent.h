#pragma once
// One client-side measurement for the analytics upload: the event, the ad it
// concerns, the device, the network and the location, flattened into one
// dictionary. The device's advertising identifier appears only in its
// obfuscated form, also inside the request URI.

#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <cstdint>
#include <optional>
#include <string>

namespace adnexa
{
// The part of an event that comes from the ad server's configuration.
struct MPAdConfigurationLogEventProperties
{
    std::optional<std::string> adType;
    std::optional<std::string> adCreativeId;
    std::optional<std::string> dspCreativeId;
    std::optional<std::string> adNetworkType;
    MPSize adSize;
    std::optional<std::string> requestId;
    std::optional<std::string> adUnitId;
};

inline constexpr const char* kMPLogEventCategoryRequests = "requests";
inline constexpr const char* kMPLogEventNameAdRequest = "ad_request";

class MPLogEvent
{
public:
    // Stamped now with the device, the location and the network as they are.
    // Main thread.
    MPLogEvent(std::string eventCategory, std::string eventName);

    // Nothing happens without properties.
    void setLogEventProperties(const std::optional<MPAdConfigurationLogEventProperties>& properties);
    // The URL's text with every occurrence of the identifier obfuscated.
    void setRequestURI(const std::string& uri);
    void setRequestStatusCode(uint64_t code) { m_RequestStatusCode = code; }
    // The milliseconds since the event was made.
    void recordEndTime();

    const std::optional<std::string>& requestId() const { return m_Properties.requestId; }
    const std::optional<std::string>& requestURI() const { return m_RequestURI; }
    foundation::Dictionary asDictionary() const;

private:
    std::string m_EventName;
    std::string m_EventCategory;
    double m_CreationTime = 0.0; // calendar seconds
    MPAdConfigurationLogEventProperties m_Properties;
    std::string m_ClientAdvertisingId;
    bool m_ClientDoNotTrack = false;
    std::string m_DeviceModel;
    std::optional<std::string> m_DeviceOSVersion;
    MPSize m_DeviceSize;
    double m_GeoLat = 0.0, m_GeoLon = 0.0, m_GeoAccuracy = 0.0;
    uint64_t m_PerformanceDurationMs = 0;
    int64_t m_NetworkType = 0;
    std::optional<std::string> m_NetworkOperatorCode;
    std::optional<std::string> m_NetworkOperatorName;
    std::optional<std::string> m_NetworkISOCountryCode;
    std::optional<std::string> m_NetworkSimISOCountryCode;
    uint64_t m_RequestStatusCode = 0;
    std::optional<std::string> m_RequestURI;
};
} // namespace adnexa
