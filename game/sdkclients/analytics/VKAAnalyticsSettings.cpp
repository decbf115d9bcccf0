/*
 * Computes the values that describe the app, the device and the moment, and gathers them into the
 * event tables that the sender signs and posts. One switch selects endpoint, client id and client
 * secret together, while app key and secret come from the manager. Most values are read afresh at
 * each call, but the launch id is kept for the whole run and the first-launch mark is kept in the
 * player preferences. ShortDeviceInfo and FullDeviceInfo start an event; its name and signature
 * are added elsewhere.
 */
#include "game/sdkclients/analytics/VKAAnalyticsSettings.h"

#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Guid.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/SystemInfo.h"

#include <string>

namespace Game
{
namespace
{
// The service counts its timestamps from here.
constexpr char kReferenceDate[] = "01/01/2001 00:00:00";
constexpr int32_t kReachableByCarrier = 1;
constexpr int32_t kReachableByLocalArea = 2;

Ref<brisol::String> Key(const char* key)
{
    return brisol::NewStringFromUTF8(key);
}

void Put(const Ref<VKAAnalyticsEvent>& event, const char* key, Ref<brisol::String> value)
{
    // Add raises on a repeated key, so each key can be put into an event once. A null value is
    // stored as it is and is later sent and signed as empty text.
    event->Add(Key(key), Ref<brisol::Object>(std::move(value)));
}
} // namespace

BRISOL_REGISTER(VKAAnalyticsSettings, "Bilm", "Game")
void VKAAnalyticsSettings::Bind(brisol::ClassBuilder<VKAAnalyticsSettings>& c)
{
    c.Method<&VKAAnalyticsSettings::get_BaseUrl>("get_BaseUrl");
    c.Method<&VKAAnalyticsSettings::get_ClientId>("get_ClientId");
    c.Method<&VKAAnalyticsSettings::get_ClientSecret>("get_ClientSecret");
    c.Method<&VKAAnalyticsSettings::get_AppKey>("get_AppKey");
    c.Method<&VKAAnalyticsSettings::get_AppSecret>("get_AppSecret");
    c.Method<&VKAAnalyticsSettings::get_DeviceModel>("get_DeviceModel");
    c.Method<&VKAAnalyticsSettings::get_OperatingSystem>("get_OperatingSystem");
    c.Method<&VKAAnalyticsSettings::get_FirstLaunchFlag>("get_FirstLaunchFlag");
    c.Method<&VKAAnalyticsSettings::get_LaunchId>("get_LaunchId");
    c.Method<&VKAAnalyticsSettings::get_ReachabilityText>("get_ReachabilityText");
    c.Method<&VKAAnalyticsSettings::get_TimestampText>("get_TimestampText");
    c.Method<&VKAAnalyticsSettings::ShortDeviceInfo>("ShortDeviceInfo");
    c.Method<&VKAAnalyticsSettings::FullDeviceInfo>("FullDeviceInfo");
    c.Method<&VKAAnalyticsSettings::EncryptIdentifier>("EncryptIdentifier");
}

Ref<brisol::String> VKAAnalyticsSettings::get_BaseUrl()
{
    // The same switch is used for the client id and secret below, so an endpoint is never paired
    // with the other one's credentials.
    return *useEndpointA ? *baseUrlA : *baseUrlB;
}

Ref<brisol::String> VKAAnalyticsSettings::get_ClientId()
{
    return *useEndpointA ? *clientIdA : *clientIdB;
}

Ref<brisol::String> VKAAnalyticsSettings::get_ClientSecret()
{
    return *useEndpointA ? *clientSecretA : *clientSecretB;
}

Ref<brisol::String> VKAAnalyticsSettings::get_AppKey()
{
    // Reading the key can create the manager and its platform, so this and the event builders that
    // call it belong on the main thread.
    return VKAAnalyticsManager::get_Instance()->get_appKey();
}

Ref<brisol::String> VKAAnalyticsSettings::get_AppSecret()
{
    return VKAAnalyticsManager::get_Instance()->get_appSecret();
}

Ref<brisol::String> VKAAnalyticsSettings::get_DeviceModel()
{
    return OrvexEngine::SystemInfo::get_deviceModel();
}

Ref<brisol::String> VKAAnalyticsSettings::get_OperatingSystem()
{
    return OrvexEngine::SystemInfo::get_operatingSystem();
}

Ref<brisol::String> VKAAnalyticsSettings::get_FirstLaunchFlag()
{
    const Ref<brisol::String> key = Key(kFirstLaunchPreferenceKey);
    // Any stored text that is not empty counts as launched before, whatever it says.
    if (!brisol::IsNullOrEmpty(OrvexEngine::PlayerPrefs::GetString(key).Get()))
        return Literal(kOffFlag);
    // Asking is what sets the mark: the first call returns "YES" and a second one, even in the
    // same run, returns "NO". A caller that needs the answer twice has to keep it.
    OrvexEngine::PlayerPrefs::SetString(key, Literal(kOffFlag));
    return Literal(kOnFlag);
}

Ref<brisol::String> VKAAnalyticsSettings::get_LaunchId()
{
    // Null until the first call, then reused, so that events of one run can be matched by this id.
    if (brisol::IsNullOrEmpty(launchId->Get()))
        launchId = brisol::ToUpperInvariant(brisol::Guid::NewGuid().ToText().Get());
    return *launchId;
}

Ref<brisol::String> VKAAnalyticsSettings::get_ReachabilityText()
{
    // 1 gives "YES", 2 gives "WIFI", and 0 or an unknown value gives "NO".
    switch (OrvexEngine::Application::get_internetReachability())
    {
    case kReachableByCarrier:
        return Literal(kOnFlag);
    case kReachableByLocalArea:
        return Literal(kLocalAreaText);
    default:
        return Literal(kOffFlag);
    }
}

Ref<brisol::String> VKAAnalyticsSettings::get_TimestampText()
{
    // The reference date reads the same day first or month first, so the order the parser assumes
    // does not matter. The current time is local, so a clock change can make later events carry a
    // smaller number.
    const brisol::TimeSpan since =
        brisol::DateTime::get_Now().Subtract(brisol::DateTime::Parse(kReferenceDate));
    // Wraps as the service's 32-bit sum does, without signed overflow here.
    const uint32_t seconds =
        static_cast<uint32_t>(since.get_Days()) * 86400u + static_cast<uint32_t>(since.get_Hours()) * 3600u +
        static_cast<uint32_t>(since.get_Minutes()) * 60u + static_cast<uint32_t>(since.get_Seconds());
    // Read back as signed, the sum turns negative once it passes 2147483647, which happens in
    // January 2069.
    return Literal(std::to_string(static_cast<int32_t>(seconds)).c_str());
}

Ref<VKAAnalyticsEvent> VKAAnalyticsSettings::ShortDeviceInfo()
{
    // Leaves out the version, second custom field and device model that the full form has. Code
    // that extends the event must not add one of these six keys again.
    Ref<VKAAnalyticsEvent> event = brisol::New<VKAAnalyticsEvent>();
    Put(event, kAppKeyKey, get_AppKey());
    Put(event, kCustomField1Key, *customField1);
    Put(event, kReachabilityKey, get_ReachabilityText());
    Put(event, kOperatingSystemKey, get_OperatingSystem());
    Put(event, kLaunchIdKey, get_LaunchId());
    Put(event, kTimestampKey, get_TimestampText());
    return event;
}

Ref<VKAAnalyticsEvent> VKAAnalyticsSettings::FullDeviceInfo()
{
    Ref<VKAAnalyticsEvent> event = brisol::New<VKAAnalyticsEvent>();
    // The order of these calls is the order of the parts in the posted form. The signature sorts
    // the keys itself, so moving a line changes the body but not what is signed.
    Put(event, kVersionKey, *versionText);
    Put(event, kAppKeyKey, get_AppKey());
    Put(event, kCustomField2Key, *customField2);
    Put(event, kCustomField1Key, *customField1);
    Put(event, kDeviceModelKey, get_DeviceModel());
    Put(event, kReachabilityKey, get_ReachabilityText());
    Put(event, kOperatingSystemKey, get_OperatingSystem());
    Put(event, kLaunchIdKey, get_LaunchId());
    Put(event, kTimestampKey, get_TimestampText());
    return event;
}
} // namespace Game
