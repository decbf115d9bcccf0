/*
 * Builds identifier and device information JSON from the device profile and the bundle's Info
 * entries, and plays the part of location and beacon monitoring. The C functions at the end are
 * the client's way in; a text control injects locations and crossings, which go out as engine
 * messages. Monitoring state is one process-wide object behind one mutex, shared by the C
 * functions, the control and the readers. The mutex is not recursive, so nothing that locks it may
 * be called while it is held.
 */
#include "platform/sdk/attribution/AttributionSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SystemLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>

namespace attribution
{
namespace
{
std::mutex& StateMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns the shared object itself, so callers hold StateMutex for as long as they use the
// reference.
MonitoringState& State()
{
    static MonitoringState state;
    return state;
}

bool SystemFrom(const foundation::DeviceProfile& profile, const char* version)
{
    return foundation::SystemVersionAtLeast(profile.systemVersion, version);
}

// Before the advertising service existed the identifier reads empty.
std::string AdvertisingIdentifier(const foundation::DeviceProfile& profile)
{
    // Both conditions must hold: the system is at least 6.0 and the profile has the advertising
    // service.
    return SystemFrom(profile, "6.0") && profile.advertisingService ? profile.advertisingIdentifier
                                                                    : std::string();
}

std::string VendorIdentifier(const foundation::DeviceProfile& profile)
{
    return SystemFrom(profile, "6.0") ? profile.vendorIdentifier : std::string();
}

// The hardware address as "aa:bb:cc:dd:ee:ff"; empty when it cannot be read.
std::string HardwareAddress(const foundation::DeviceProfile& profile)
{
    if (!profile.networkAddress)
        return std::string();
    std::string text;
    for (uint8_t byte : *profile.networkAddress)
    {
        // The longest piece is a colon, two hex digits and the terminator, which fills the four
        // bytes exactly. The first byte is written while text is still empty and so gets no colon:
        // 0x0a, 0xff becomes "0a:ff".
        char part[4];
        std::snprintf(part, sizeof part, text.empty() ? "%02x" : ":%02x", byte);
        text += part;
    }
    return text;
}

// The address without separators: the identifier the system let
// applications read before it took the address away.
std::string LegacyDeviceId(const foundation::DeviceProfile& profile)
{
    // Built from the formatted address, so "aa:bb:cc:dd:ee:ff" becomes "aabbccddeeff" and an
    // absent address gives an empty id.
    std::string id;
    for (char c : HardwareAddress(profile))
        if (c != ':')
            id += c;
    return id;
}

std::string Written(const foundation::Dictionary& object)
{
    // A dictionary that cannot be written as JSON comes back as the empty text, not as an error.
    return foundation::WriteJson(foundation::Value(object)).value_or(std::string());
}

std::optional<double> ReadNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word has to be a number: "12.5x" stops at the x and is refused. from_chars also
    // accepts "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string SixDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// Splits at runs of whitespace, so repeated blanks yield no empty words.
std::vector<std::string> Words(std::string_view arguments)
{
    std::vector<std::string> words;
    std::istringstream stream{std::string(arguments)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Checks form and range first, then whether monitoring has started; false means that no message
// was sent. The limits themselves are allowed: "90 -180" passes and goes out as "90.000000" and
// "-180.000000".
bool Locate(std::string_view arguments)
{
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 2)
        return false;
    const std::optional<double> latitude = ReadNumber(words[0]);
    const std::optional<double> longitude = ReadNumber(words[1]);
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180)
        return false;
    // GetMonitoringState takes the mutex itself and returns a copy, so no lock may be held here.
    if (!GetMonitoringState().started)
        return false;
    foundation::Dictionary location;
    location["latitude"] = SixDecimals(*latitude);
    location["longitude"] = SixDecimals(*longitude);
    foundation::SendEngineMessage(kReceiver, "iBeaconDeviceLocationCallback", Written(location));
    return true;
}

bool Cross(std::string_view arguments)
{
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 4 || (words[3] != "entry" && words[3] != "exit"))
        return false;
    // The beacon is copied out under the lock and the message is sent after the lock is released,
    // so the engine hook never runs with the state locked.
    std::optional<Beacon> crossed;
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        if (!State().started)
            return false;
        for (const Beacon& beacon : State().beacons)
            if (beacon.uuid == words[0] && beacon.major == words[1] && beacon.minor == words[2])
                crossed = beacon;
    }
    if (!crossed)
        return false;
    foundation::Dictionary crossing;
    crossing["beaconUUID"] = crossed->uuid;
    crossing["beaconMajor"] = crossed->major;
    crossing["beaconMinor"] = crossed->minor;
    crossing["beaconName"] = crossed->name;
    crossing["boundaryAction"] = words[3];
    foundation::SendEngineMessage(kReceiver, "iBeaconBarrierCrossedCallback", Written(crossing));
    return true;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    if (verb == "locate")
        return Locate(arguments);
    if (verb == "cross")
        return Cross(arguments);
    return false;
}

void RegisterControl()
{
    foundation::RegisterStandInControl(kControlName, &Control);
}

// A beacon list entry's field as text: the lists carry numbers or texts.
std::string FieldText(const foundation::Dictionary& entry, const char* key)
{
    const auto found = entry.find(key);
    if (found == entry.end())
        return std::string();
    if (const std::string* text = found->second.As<std::string>())
        return *text;
    const foundation::Number* number = found->second.As<foundation::Number>();
    if (number == nullptr)
        return std::string();
    // The list is the service's answer: a real beyond what a whole number
    // holds would convert to nothing defined, so it names no field.
    constexpr double kWholeLimit = 9223372036854775808.0;
    // The lower limit is included because -2^63 fits a signed 64-bit integer, while 2^63 does not.
    // The test is written as a negated range so that a NaN, which fails both comparisons, is
    // refused too.
    if (foundation::IsFloatingNumberType(number->type) &&
        !(number->real >= -kWholeLimit && number->real < kWholeLimit))
        return std::string();
    return std::to_string(number->AsInteger());
}
} // namespace

std::string DeviceIdentifiersJson(bool incognito)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    foundation::Dictionary identifiers;
    // From 7.0 on the key stays in the JSON with an empty value; IDFV below is different, as its
    // key is missing altogether when incognito.
    identifiers["attriva_device_id"] = SystemFrom(profile, "7.0") ? std::string() : LegacyDeviceId(profile);
    identifiers["IDFA"] = AdvertisingIdentifier(profile);
    identifiers["user_agent"] = profile.userAgent;
    identifiers["orvex_shim_version"] = kShimVersion;
    if (!incognito)
        identifiers["IDFV"] = VendorIdentifier(profile);
    return Written(identifiers);
}

std::string DeviceInformationJson(bool incognito)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    foundation::Dictionary device;
    device["IDFA"] = AdvertisingIdentifier(profile);
    // The sense is reversed: tracking enabled in the profile gives "0", since the key tells
    // whether tracking is limited.
    device["device_limit_tracking"] = profile.advertisingTrackingEnabled ? "0" : "1";
    device["language"] = profile.languages.empty() ? std::string() : profile.languages.front();
    device["package_name"] = foundation::GetMainBundleIdentifier();
    device["app_short_string"] = foundation::GetInfoString(info, "CFBundleShortVersionString", "");
    device["app_version"] = foundation::GetInfoString(info, "CFBundleVersion", "");
    device["orvexShimVersion"] = kShimVersion;
    if (!incognito)
        device["IDFV"] = VendorIdentifier(profile);
    // Both keys are absent from 7.0 on. Below that they carry the same address, "mac" with colons
    // and "odin" without.
    if (!SystemFrom(profile, "7.0"))
    {
        device["mac"] = HardwareAddress(profile);
        device["odin"] = LegacyDeviceId(profile);
    }
    return Written(device);
}

// Returns a copy, so the caller can read it without the lock and does not see later changes.
MonitoringState GetMonitoringState()
{
    std::lock_guard<std::mutex> lock(StateMutex());
    return State();
}

void Reset()
{
    std::lock_guard<std::mutex> lock(StateMutex());
    // Only the state is replaced; the control stays registered and refuses its verbs until
    // monitoring starts again.
    State() = MonitoringState();
}
} // namespace attribution

extern "C"
{
    char* AttrivaReturnDeviceIdentifiers(bool incognito)
    {
        // strdup allocates with malloc, which is why the caller can release the result with free.
        // The temporary string lives until the copy is made.
        return ::strdup(attribution::DeviceIdentifiersJson(incognito).c_str());
    }

    void AttrivaReturnInfo(bool incognito)
    {
        foundation::SendEngineMessage(attribution::kReceiver, "DeviceInformationCallback",
                                      attribution::DeviceInformationJson(incognito));
    }

    void AttrivaStartBeaconMonitoring(bool verbose)
    {
        // Registered before the lock is taken, so the registry is not entered with the state
        // locked. A control call that slips in before started is set is simply refused.
        attribution::RegisterControl();
        std::lock_guard<std::mutex> lock(attribution::StateMutex());
        // Beacons listed earlier are kept, so listing and starting may come in either order. A
        // repeated start only replaces the verbose flag.
        attribution::State().started = true;
        attribution::State().verbose = verbose;
    }

    void AttrivaMonitorBeacons(const char* beaconsJson)
    {
        if (beaconsJson == nullptr)
            return;
        const std::optional<foundation::Value> list = foundation::ReadJson(beaconsJson);
        // entries points into list, so list has to live until the loop is done.
        const foundation::Array* entries = list ? list->As<foundation::Array>() : nullptr;
        if (entries == nullptr)
        {
            foundation::SystemLog("attribution: the beacon list is no JSON array; nothing is monitored");
            return;
        }
        std::lock_guard<std::mutex> lock(attribution::StateMutex());
        for (const foundation::Value& entry : *entries)
            if (const foundation::Dictionary* fields = entry.As<foundation::Dictionary>())
                attribution::State().beacons.push_back(
                    {attribution::FieldText(*fields, "uuid"), attribution::FieldText(*fields, "major"),
                     attribution::FieldText(*fields, "minor"), attribution::FieldText(*fields, "name")});
    }
}
