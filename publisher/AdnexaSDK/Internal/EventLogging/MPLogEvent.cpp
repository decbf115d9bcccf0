#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPReachability.h"

#include <cmath>

namespace adnexa
{
namespace
{
using foundation::Number;
using foundation::NumberType;
using foundation::Value;

std::optional<std::string> CarrierValue(const char* key)
{
    const std::map<std::string, std::string>& carrier = MPCoreInstanceProvider::sharedProvider().sharedCarrierInfo();
    const auto found = carrier.find(key);
    return found == carrier.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The country part of a locale identifier: "US" of "en_US".
std::optional<std::string> LocaleCountryCode(const std::string& locale)
{
    const size_t separator = locale.find_last_of("_-");
    if (separator == std::string::npos || separator + 1 >= locale.size())
        return std::nullopt;
    return locale.substr(separator + 1);
}

void SetText(foundation::Dictionary& dictionary, const char* key, const std::optional<std::string>& text)
{
    if (text)
        dictionary[key] = Value(*text);
}

Value Unsigned(uint64_t value)
{
    return Value(Number::Integer(static_cast<int64_t>(value), NumberType::Long));
}

Value Float(float value)
{
    return Value(Number::Real(value, NumberType::Float32));
}
} // namespace

MPLogEvent::MPLogEvent(std::string eventCategory, std::string eventName)
    : m_EventName(std::move(eventName)), m_EventCategory(std::move(eventCategory)),
      m_CreationTime(foundation::GetWallClockTime())
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    m_DeviceModel = profile.model;
    m_DeviceOSVersion = profile.systemVersion;
    const foundation::Rect bounds = MPOrientedScreenBounds();
    m_DeviceSize = MPSize{bounds.width, bounds.height};
    MPCoreInstanceProvider& provider = MPCoreInstanceProvider::sharedProvider();
    if (const std::optional<foundation::Location> location =
            provider.sharedMPGeolocationProvider()->lastKnownLocation())
    {
        m_GeoLat = location->latitude;
        m_GeoLon = location->longitude;
        m_GeoAccuracy = location->horizontalAccuracy;
    }
    m_ClientDoNotTrack = !MPIdentityProvider::advertisingTrackingEnabled();
    m_ClientAdvertisingId = MPIdentityProvider::obfuscatedIdentifier();
    const std::shared_ptr<MPReachability> reachability = provider.sharedMPReachability();
    if (reachability && reachability->hasWifi())
    {
        m_NetworkType = 2;
    }
    else if (reachability && reachability->hasCellular())
    {
        m_NetworkType = 3;
        const std::optional<std::string> countryCode = CarrierValue(kMPMobileCountryCodeKey);
        const std::optional<std::string> networkCode = CarrierValue(kMPMobileNetworkCodeKey);
        if (countryCode || networkCode)
            m_NetworkOperatorCode = countryCode.value_or("") + networkCode.value_or("");
        m_NetworkOperatorName = CarrierValue(kMPCarrierNameKey);
        m_NetworkISOCountryCode = LocaleCountryCode(profile.locale);
        m_NetworkSimISOCountryCode = m_NetworkISOCountryCode;
    }
}

void MPLogEvent::setLogEventProperties(const std::optional<MPAdConfigurationLogEventProperties>& properties)
{
    if (properties)
        m_Properties = *properties;
}

void MPLogEvent::setRequestURI(const std::string& uri)
{
    m_RequestURI = MPMaskedIdentifiers(uri);
}

void MPLogEvent::recordEndTime()
{
    const double elapsed = (foundation::GetWallClockTime() - m_CreationTime) * 1000.0;
    m_PerformanceDurationMs = elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0;
}

foundation::Dictionary MPLogEvent::asDictionary() const
{
    foundation::Dictionary dictionary;
    dictionary["_category_"] = Value("exchange_client_event");
    dictionary["name"] = Value(m_EventName);
    dictionary["name_category"] = Value(m_EventCategory);
    dictionary["sdk_product"] = Unsigned(0);
    dictionary["sdk_version"] = Value(kMPSDKVersion);
    SetText(dictionary, "ad_unit_id", m_Properties.adUnitId);
    SetText(dictionary, "ad_creative_id", m_Properties.adCreativeId);
    SetText(dictionary, "dsp_creative_id", m_Properties.dspCreativeId);
    SetText(dictionary, "ad_type", m_Properties.adType);
    SetText(dictionary, "ad_network_type", m_Properties.adNetworkType);
    dictionary["ad_width_px"] = Float(m_Properties.adSize.width);
    dictionary["ad_height_px"] = Float(m_Properties.adSize.height);
    dictionary["app_platform"] = Unsigned(1);
    dictionary["client_advertising_id"] = Value(m_ClientAdvertisingId);
    dictionary["client_do_not_track"] = Value(Number::Bool(m_ClientDoNotTrack));
    dictionary["device_manufacturer"] = Value("Apple");
    dictionary["device_model"] = Value(m_DeviceModel);
    dictionary["device_product"] = Value(m_DeviceModel);
    SetText(dictionary, "device_os_version", m_DeviceOSVersion);
    dictionary["device_screen_width_px"] = Float(m_DeviceSize.width);
    dictionary["device_screen_height_px"] = Float(m_DeviceSize.height);
    dictionary["geo_lat"] = Value(Number::Real(m_GeoLat));
    dictionary["geo_lon"] = Value(Number::Real(m_GeoLon));
    dictionary["geo_accuracy_radius_meters"] = Value(Number::Real(m_GeoAccuracy));
    dictionary["perf_duration_ms"] = Unsigned(m_PerformanceDurationMs);
    dictionary["network_type"] = Value(Number::Integer(m_NetworkType));
    SetText(dictionary, "network_operator_code", m_NetworkOperatorCode);
    SetText(dictionary, "network_operator_name", m_NetworkOperatorName);
    SetText(dictionary, "network_iso_country_code", m_NetworkISOCountryCode);
    SetText(dictionary, "network_sim_iso_country_code", m_NetworkSimISOCountryCode);
    SetText(dictionary, "req_id", m_Properties.requestId);
    dictionary["req_status_code"] = Unsigned(m_RequestStatusCode);
    SetText(dictionary, "req_uri", m_RequestURI);
    dictionary["req_retries"] = Unsigned(0);
    dictionary["timestamp_client"] = Unsigned(static_cast<uint64_t>(std::floor(m_CreationTime)));
    return dictionary;
}
} // namespace adnexa
