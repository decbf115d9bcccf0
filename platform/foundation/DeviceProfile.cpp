#include "platform/foundation/DeviceProfile.h"

#include "platform/foundation/KeyValueText.h"
#include "platform/foundation/SearchPaths.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace foundation
{
namespace
{
std::mutex g_ProfileMutex;
bool g_ProfileLoaded = false;
DeviceProfile g_Profile;
// Its own lock: the profile's is held while the path is looked up.
std::mutex g_ReplayProfileMutex;
std::string g_ReplayProfilePath;

bool ParseYesNo(const std::string& value, bool& out)
{
    if (value == "yes")
        out = true;
    else if (value == "no")
        out = false;
    else
        return false;
    return true;
}

bool ParseInt(const std::string& value, int& out)
{
    if (value.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || parsed < 0 || parsed > 1000000)
        return false;
    out = static_cast<int>(parsed);
    return true;
}

// A whole number from `lowest` to `highest`; `out` changes only then.
bool ParseIntInRange(const std::string& value, int lowest, int highest, int& out)
{
    int parsed = 0;
    if (!ParseInt(value, parsed) || parsed < lowest || parsed > highest)
        return false;
    out = parsed;
    return true;
}

bool ParseFloat(const std::string& value, float& out)
{
    if (value.empty())
        return false;
    char* end = nullptr;
    const float parsed = std::strtof(value.c_str(), &end);
    if (*end != '\0' || !(parsed > 0.0f))
        return false;
    out = parsed;
    return true;
}

template <class T>
struct NamedValue
{
    const char* name;
    T value;
};

template <class T, size_t N>
bool ParseNamed(const std::string& value, const NamedValue<T> (&names)[N], T& out)
{
    for (const NamedValue<T>& entry : names)
    {
        if (value == entry.name)
        {
            out = entry.value;
            return true;
        }
    }
    return false;
}

constexpr NamedValue<CaptureAuthorizationStatus> kCaptureStatusNames[] = {
    {"notDetermined", CaptureAuthorizationStatus::NotDetermined},
    {"restricted", CaptureAuthorizationStatus::Restricted},
    {"denied", CaptureAuthorizationStatus::Denied},
    {"authorized", CaptureAuthorizationStatus::Authorized}};

constexpr NamedValue<LocationAuthorizationStatus> kLocationAuthorizationNames[] = {
    {"notDetermined", LocationAuthorizationStatus::NotDetermined},
    {"restricted", LocationAuthorizationStatus::Restricted},
    {"denied", LocationAuthorizationStatus::Denied},
    {"always", LocationAuthorizationStatus::Always},
    {"whenInUse", LocationAuthorizationStatus::WhenInUse}};

constexpr NamedValue<MusicPlaybackState> kMusicPlaybackStateNames[] = {
    {"stopped", MusicPlaybackState::Stopped},
    {"playing", MusicPlaybackState::Playing},
    {"paused", MusicPlaybackState::Paused},
    {"interrupted", MusicPlaybackState::Interrupted},
    {"seekingForward", MusicPlaybackState::SeekingForward},
    {"seekingBackward", MusicPlaybackState::SeekingBackward}};

constexpr NamedValue<NetworkConnection> kNetworkNames[] = {
    {"wifi", NetworkConnection::LocalArea},
    {"cellular", NetworkConnection::Cellular},
    {"connectionRequired", NetworkConnection::ConnectionRequired},
    {"offline", NetworkConnection::Offline},
    {"unknown", NetworkConnection::Unknown}};

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Pairs of hexadecimal digits; empty text is no token.
bool ParsePushToken(const std::string& value, std::optional<std::vector<uint8_t>>& out)
{
    if (value.empty())
    {
        out.reset();
        return true;
    }
    if (value.size() % 2 != 0)
        return false;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < value.size(); i += 2)
    {
        const int high = HexDigitValue(value[i]);
        const int low = HexDigitValue(value[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    out = std::move(bytes);
    return true;
}

bool ParseNetworkAddress(const std::string& value, std::optional<std::array<uint8_t, 6>>& out)
{
    if (value.empty())
    {
        out.reset();
        return true;
    }
    if (value.size() != 17)
        return false;
    std::array<uint8_t, 6> address{};
    for (size_t i = 0; i < 6; ++i)
    {
        const int high = HexDigitValue(value[i * 3]);
        const int low = HexDigitValue(value[i * 3 + 1]);
        if (high < 0 || low < 0 || (i < 5 && value[i * 3 + 2] != ':'))
            return false;
        address[i] = static_cast<uint8_t>(high * 16 + low);
    }
    out = address;
    return true;
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> SplitList(const std::string& value)
{
    std::vector<std::string> languages;
    std::stringstream stream(value);
    std::string item;
    while (std::getline(stream, item, ','))
    {
        item = TrimSpaces(item);
        if (!item.empty())
            languages.push_back(item);
    }
    return languages;
}

std::optional<std::string> OptionalText(const std::string& value)
{
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

// "UTC" or [+-]HHMM with at most 14 hours and 59 minutes.
bool ParseTimeZoneOffset(const std::string& value, int& minutes)
{
    if (value == "UTC")
    {
        minutes = 0;
        return true;
    }
    if (value.size() != 5 || (value[0] != '+' && value[0] != '-'))
        return false;
    for (size_t i = 1; i < 5; ++i)
    {
        if (value[i] < '0' || value[i] > '9')
            return false;
    }
    const int hours = (value[1] - '0') * 10 + (value[2] - '0');
    const int rest = (value[3] - '0') * 10 + (value[4] - '0');
    if (hours > 14 || rest > 59)
        return false;
    minutes = (value[0] == '-' ? -1 : 1) * (hours * 60 + rest);
    return true;
}

// Returns an empty text when the pair was applied, else what is wrong with it.
std::string ApplySetting(const std::string& key, const std::string& value, DeviceProfile& profile)
{
    bool valid = true;
    if (key == "model")
        profile.model = value;
    else if (key == "systemName")
        profile.systemName = OptionalText(value);
    else if (key == "systemVersion")
        profile.systemVersion = OptionalText(value);
    else if (key == "metal")
        valid = ParseYesNo(value, profile.metalOffered);
    else if (key == "idiom")
    {
        valid = value == "phone" || value == "pad";
        if (valid)
            profile.idiom = value == "pad" ? DeviceIdiom::Pad : DeviceIdiom::Phone;
    }
    else if (key == "screenWidth")
        valid = ParseInt(value, profile.screenWidth);
    else if (key == "screenHeight")
        valid = ParseInt(value, profile.screenHeight);
    else if (key == "screenScale")
        valid = ParseFloat(value, profile.screenScale);
    else if (key == "languages")
        profile.languages = SplitList(value);
    else if (key == "region")
        profile.region = value;
    else if (key == "vendorIdentifier")
        profile.vendorIdentifier = value;
    else if (key == "advertisingService")
        valid = ParseYesNo(value, profile.advertisingService);
    else if (key == "advertisingIdentifier")
        profile.advertisingIdentifier = value;
    else if (key == "advertisingTrackingEnabled")
        valid = ParseYesNo(value, profile.advertisingTrackingEnabled);
    else if (key == "pushToken")
        valid = ParsePushToken(value, profile.pushToken);
    else if (key == "networkAddress")
        valid = ParseNetworkAddress(value, profile.networkAddress);
    else if (key == "captureAuthorizationQuery")
        valid = ParseYesNo(value, profile.captureAuthorizationQuery);
    else if (key == "videoCaptureStatus")
        valid = ParseNamed(value, kCaptureStatusNames, profile.videoCaptureStatus);
    else if (key == "audioCaptureStatus")
        valid = ParseNamed(value, kCaptureStatusNames, profile.audioCaptureStatus);
    else if (key == "avkit")
        valid = ParseYesNo(value, profile.avKit);
    else if (key == "cameras")
    {
        std::optional<std::vector<CameraDescription>> cameras = ParseCameras(value);
        valid = cameras.has_value();
        if (valid)
            profile.cameras = std::move(*cameras);
    }
    else if (key == "platform")
        valid = ParseInt(value, profile.platform);
    else if (key == "cpuCount")
    {
        // Each processor becomes a worker thread of the engine's pools: a
        // count no device has would start that many threads.
        constexpr int kMaxCPUCount = 256;
        valid = ParseIntInRange(value, 1, kMaxCPUCount, profile.cpuCount);
    }
    else if (key == "systemFontSize")
    {
        // Glyphs are rendered at this size: past the largest one a text
        // would need more pixels than any texture holds.
        constexpr int kLargestFontSize = 4096;
        valid = ParseIntInRange(value, 1, kLargestFontSize, profile.systemFontSize);
    }
    else if (key == "accelerometer")
        valid = ParseYesNo(value, profile.accelerometer);
    else if (key == "gyroscope")
        valid = ParseYesNo(value, profile.gyroscope);
    else if (key == "deviceMotion")
        valid = ParseYesNo(value, profile.deviceMotion);
    else if (key == "network")
        valid = ParseNamed(value, kNetworkNames, profile.network);
    else if (key == "carrierName")
        profile.carrierName = OptionalText(value);
    else if (key == "carrierIsoCountryCode")
        profile.carrierIsoCountryCode = OptionalText(value);
    else if (key == "carrierMobileCountryCode")
        profile.carrierMobileCountryCode = OptionalText(value);
    else if (key == "carrierMobileNetworkCode")
        profile.carrierMobileNetworkCode = OptionalText(value);
    else if (key == "timeZone")
        valid = ParseTimeZoneOffset(value, profile.timeZoneOffsetMinutes);
    else if (key == "locale")
    {
        valid = !value.empty();
        if (valid)
            profile.locale = value;
    }
    else if (key == "userAgent")
        profile.userAgent = value;
    else if (key == "locationServicesEnabled")
        valid = ParseYesNo(value, profile.locationServicesEnabled);
    else if (key == "locationAuthorization")
        valid = ParseNamed(value, kLocationAuthorizationNames, profile.locationAuthorization);
    else if (key == "musicPlaybackState")
        valid = ParseNamed(value, kMusicPlaybackStateNames, profile.musicPlaybackState);
    else if (key == "servedSchemes")
    {
        profile.servedSchemes.clear();
        for (const std::string& scheme : SplitList(value))
            profile.servedSchemes.push_back(LowerCase(scheme));
    }
    else if (key == "canSendMail")
        valid = ParseYesNo(value, profile.canSendMail);
    else if (key == "gameKit")
        valid = ParseYesNo(value, profile.gameKit);
    else
        return "unknown key '" + key + "'";
    return valid ? std::string() : "invalid value '" + value + "' for '" + key + "'";
}

} // namespace

bool ServesScheme(const DeviceProfile& profile, const std::string& scheme)
{
    const std::string lower = LowerCase(scheme);
    for (const std::string& served : profile.servedSchemes)
    {
        if (served == lower)
            return true;
    }
    return false;
}

std::string FormatTimeZoneOffset(int offsetMinutes)
{
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60 % 100,
                  magnitude % 60);
    return text;
}

namespace
{
DeviceProfile LoadProfileFile(const std::string& path)
{
    DeviceProfile profile;
    std::string text;
    const FileRead read = ReadWholeFile(path, text);
    if (read == FileRead::TooLarge)
        std::fprintf(stderr, "device profile %s: larger than %zu bytes, left out\n", path.c_str(),
                     kMaxSettingsFileBytes);
    if (read != FileRead::Read)
        return profile;
    std::vector<std::string> problems;
    ParseDeviceProfile(text, profile, &problems);
    ReportLeftOutLines("device profile", path, problems);
    return profile;
}
} // namespace

void ParseDeviceProfile(const std::string& text, DeviceProfile& profile, std::vector<std::string>* problems)
{
    ParseKeyValueLines(
        text,
        [&profile](const std::string& key, const std::string& value)
        { return ApplySetting(key, value, profile); },
        problems);
}

bool SystemVersionAtLeast(const std::optional<std::string>& version, const char* minimum)
{
    if (!version)
        return false;
    const char* left = version->c_str();
    const char* right = minimum;
    while (*left != '\0' || *right != '\0')
    {
        char* leftEnd = nullptr;
        char* rightEnd = nullptr;
        const unsigned long a = std::strtoul(left, &leftEnd, 10);
        const unsigned long b = std::strtoul(right, &rightEnd, 10);
        if (a != b)
            return a > b;
        left = *leftEnd == '.' ? leftEnd + 1 : leftEnd + std::strlen(leftEnd);
        right = *rightEnd == '.' ? rightEnd + 1 : rightEnd + std::strlen(rightEnd);
    }
    return true;
}

std::string GetDeviceProfilePath()
{
    const char* explicitPath = std::getenv("ORVEX_DEVICE_PROFILE");
    if (explicitPath != nullptr && explicitPath[0] != '\0')
        return explicitPath;
    std::string replayProfile;
    {
        std::lock_guard<std::mutex> lock(g_ReplayProfileMutex);
        replayProfile = g_ReplayProfilePath;
    }
    struct stat status;
    if (!replayProfile.empty() && stat(replayProfile.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return replayProfile;
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : home + "/DeviceProfile.txt";
}

void SetReplayDeviceProfile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_ReplayProfileMutex);
    g_ReplayProfilePath = path;
}

DeviceProfile GetDeviceProfile()
{
    std::lock_guard<std::mutex> lock(g_ProfileMutex);
    if (!g_ProfileLoaded)
    {
        g_Profile = LoadProfileFile(GetDeviceProfilePath());
        g_ProfileLoaded = true;
    }
    return g_Profile;
}

void SetDeviceProfile(const DeviceProfile& profile)
{
    std::lock_guard<std::mutex> lock(g_ProfileMutex);
    g_Profile = profile;
    g_ProfileLoaded = true;
}

void ReloadDeviceProfile()
{
    DeviceProfile profile = LoadProfileFile(GetDeviceProfilePath());
    SetDeviceProfile(profile);
}
} // namespace foundation
