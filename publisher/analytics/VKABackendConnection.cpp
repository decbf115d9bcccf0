#include "publisher/analytics/VKABackendConnection.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"
#include "publisher/analytics/AnalyticsSettings.h"
#include "publisher/analytics/DataChangeHelper.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKADevice.h"
#include "publisher/analytics/VKASignature.h"

#include <openssl/rand.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace analytics
{
namespace
{
std::weak_ptr<VKABackendConnection>& SharedConnection()
{
    static std::weak_ptr<VKABackendConnection> shared;
    return shared;
}

void AddMethodTagFields(const std::string& method, foundation::Dictionary& fields)
{
    if (method == "game_action")
        fields["tag"] = "game_action";
    else if (method == "payment_action")
    {
        fields["tag"] = "money";
        fields["source"] = "CCBILL";
        fields["subtype"] = "CCBILL";
    }
    else if (method == "app_foreground")
    {
        fields["tag"] = "clicked_link";
        fields["is_new_user"] = foundation::Number::Integer(0);
    }
}
} // namespace

std::string NewUUIDText()
{
    uint8_t bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
    {
        // Without the generator a session still needs a distinct name: the clock's.
        const double now = foundation::GetWallClockTime() * 1e6;
        for (size_t i = 0; i < sizeof(bytes); ++i)
            bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(now) >> ((i % 8) * 8));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

VKABackendConnection::VKABackendConnection(std::string url, std::string key, std::string secret)
    : m_ApiURL(std::move(url)),
      m_AppKey(std::move(key)),
      m_AppSecret(std::move(secret)),
      m_SessionID(NewUUIDText()),
      m_MacInfo(VKADevice::macInfo()),
      m_VendorID(DataChangeHelper::VKAChange(VKADevice::vendorIdentifier())),
      m_Reachability(VKAReachabilityHandler::reachabilityForInternetConnection())
{
}

std::shared_ptr<VKABackendConnection> VKABackendConnection::initWithURL(const std::string& url, const std::string& key,
                                                                        const std::string& secret)
{
    std::shared_ptr<VKABackendConnection> connection(new VKABackendConnection(url, key, secret));
    SharedConnection() = connection;
    return connection;
}

std::shared_ptr<VKABackendConnection> VKABackendConnection::sharedBackendConnection()
{
    return SharedConnection().lock();
}

VKABackendConnection::~VKABackendConnection() = default;

void VKABackendConnection::setAdvertisingID(const std::optional<std::string>& identifier)
{
    if (std::optional<std::string> enciphered = DataChangeHelper::VKAChange(identifier))
        m_AdvertisingID = std::move(enciphered);
}

std::string VKABackendConnection::unixTimestamp()
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f", std::round(foundation::GetWallClockTime()));
    return text;
}

std::string VKABackendConnection::localTimeText()
{
    const int offsetMinutes = foundation::GetDeviceProfile().timeZoneOffsetMinutes;
    const time_t local = static_cast<time_t>(std::floor(foundation::GetWallClockTime())) + offsetMinutes * 60;
    tm parts{};
    gmtime_r(&local, &parts);
    const std::string zone = offsetMinutes == 0 ? "UTC" : "GMT" + foundation::FormatTimeZoneOffset(offsetMinutes);
    char text[96];
    std::snprintf(text, sizeof(text), "%04d%s%02d%s%02d %02d:%02d:%02d %05ld (%s)", parts.tm_year + 1900, "-",
                  parts.tm_mon + 1, "-", parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<long>(offsetMinutes) * 60, zone.c_str());
    return text;
}

foundation::Dictionary VKABackendConnection::coreTrackingInfo() const
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const NetworkStatus status =
        m_Reachability ? m_Reachability->currentReachabilityStatus() : NetworkStatus::NotReachable;
    const int limited = VKADIIDAHelper::isLimitedUser();
    foundation::Dictionary fields{
        {"app_version", foundation::GetInfoString(info, "CFBundleVersion", "")},
        {"VKALibVersion", kVKALibVersion},
        {"bundle_id", foundation::GetInfoString(info, "CFBundleIdentifier", "")},
        {"model", VKADevice::model()},
        {"os_version", profile.systemVersion.value_or("")},
        {"machine", VKADevice::machineIdentifier()},
        {"api_key", m_AppKey},
        {"onlineflag", std::to_string(static_cast<int>(status))},
        {"UTCTime", localTimeText()},
        {"timestamp", unixTimestamp()},
        {"session_hash", m_SessionID},
        {"is_lat", foundation::Number::Integer(limited)},
    };
    if (m_MacInfo)
        fields["m_token"] = *m_MacInfo;
    if (m_AdvertisingID && (limited == 0 || limited == 1))
        fields["ios_advertising_id"] = *m_AdvertisingID;
    if (m_VendorID)
        fields["ios_vendor_id"] = *m_VendorID;
    return fields;
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::makeSignedResponse(foundation::Dictionary fields)
{
    fields["api_sig"] = AnalyticsSignature(fields, m_AppSecret);
    return callAnalyticsRemoteMethodWithPOSTData(fields);
}

std::shared_ptr<VKABackendResponse>
VKABackendConnection::callAnalyticsRemoteMethod(const std::string& method, const std::optional<std::string>& context,
                                                const foundation::Dictionary* fields)
{
    foundation::Dictionary all = coreTrackingInfo();
    all["method"] = method;
    AddMethodTagFields(method, all);
    if (fields != nullptr)
    {
        for (const auto& [name, value] : *fields)
            all[name] = value;
    }
    if (context)
        all["data"] = *context;
    return makeSignedResponse(std::move(all));
}

std::shared_ptr<VKABackendResponse>
VKABackendConnection::callInitialAnalyticsRemoteMethod(const std::string& method, const foundation::Dictionary& parameters)
{
    foundation::Dictionary all = parameters;
    for (auto& [name, value] : coreTrackingInfo())
        all[name] = std::move(value);
    all["method"] = method;
    if (!m_ClientIdentifier.empty())
        all["client_id"] = m_ClientIdentifier;
    return makeSignedResponse(std::move(all));
}

std::shared_ptr<VKABackendResponse>
VKABackendConnection::callAnalyticsRemoteMethodWithPOSTData(const foundation::Dictionary& fields)
{
    const AnalyticsSettings settings = GetAnalyticsSettings();
    std::shared_ptr<VKABackendResponse> response =
        VKABackendResponse::initWithConnection(shared_from_this(), fields, {getKestrovaneCredentials()});
    response->authUsername = settings.clientIdentifier;
    response->authPassword = settings.clientSecret;
    return response;
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::callRemoteMethod(const std::string& method,
                                                                           const foundation::Dictionary& parameters)
{
    foundation::Dictionary all = parameters;
    all["method"] = method;
    all["format"] = "plist";
    all["api_key"] = m_AppKey;
    all["m_token"] = m_MacInfo.value_or("");
    all["timestamp"] = unixTimestamp();
    if (m_VendorID)
        all["ios_vendor_id"] = *m_VendorID;
    if (m_AdvertisingID)
        all["ios_advertising_id"] = *m_AdvertisingID;
    if (!m_ClientIdentifier.empty())
        all["client_id"] = m_ClientIdentifier;
    all["api_sig"] = SignBaseString(GenericBaseString(all, "POST", m_ApiURL), m_AppSecret);
    return VKABackendResponse::initWithConnection(shared_from_this(), all, {});
}

std::pair<std::string, std::string> VKABackendConnection::getKestrovaneCredentials() const
{
    const AnalyticsSettings settings = GetAnalyticsSettings();
    return {"Authorization", "FD " + settings.clientIdentifier + ":" + settings.clientSecret};
}

void VKABackendConnection::processStandardResponseFields(const foundation::Value& answer)
{
    const auto take = [&answer](const char* key, std::string& stored) {
        const foundation::Value* value = answer.Find(key);
        const std::string* text = value != nullptr ? value->As<std::string>() : nullptr;
        if (text != nullptr && !text->empty())
            stored = *text;
    };
    take("authenticated", m_AuthenticatedUsername);
    take("authenticated_id", m_AuthenticatedID);
    take("authenticated_email", m_AuthenticatedEmailAddress);
    take("authenticated_avatar", m_AuthenticatedAvatar);
}
} // namespace analytics
