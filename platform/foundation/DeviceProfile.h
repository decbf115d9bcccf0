#pragma once
// Stands in for what UIKit, sysctl, the user defaults' "AppleLanguages", the
// advertising-identifier service and the capture-permission query tell an
// application about the device it runs on. The facts come from one small text
// file, the device profile, with defaults for every fact it does not name.
//
// Where the profile is: $ORVEX_DEVICE_PROFILE when set; else the profile the
// shell names beside a replay (SetReplayDeviceProfile), when that file exists;
// else "DeviceProfile.txt" in the application home folder (SearchPaths.h). No
// file means all defaults.
//
// Format: one "key = value" per line; blank lines and lines starting with "#"
// are ignored; spaces around key and value are dropped. Keys (default):
//   model                       hardware model, as "hw.machine" gives it ("iPhone7,2")
//   systemName                  ("iPhone OS"); an empty value: the system gives no name
//   systemVersion               ("9.3"); an empty value: the system gives no version
//   metal                       yes | no: the device offers Metal to the engine,
//                               when the bundle lists it among its graphics APIs
//                               and systemVersion is 8.0 or later (no)
//   idiom                       phone | pad (phone)
//   screenWidth, screenHeight   main screen in points (375, 667)
//   screenScale                 pixels per point (2)
//   languages                   preferred languages, comma separated ("en"); empty: none
//   region                      the country of the device's region settings,
//                               two letters ("US"); empty: no country
//   vendorIdentifier            identifierForVendor as text
//   advertisingService          yes | no: the advertising-identifier service exists (yes)
//   advertisingIdentifier       the advertising identifier as text
//   advertisingTrackingEnabled  yes | no (yes)
//   pushToken                   the push device token the platform grants at launch,
//                               as hexadecimal bytes; empty: none (the default)
//   networkAddress              link-level address of the primary interface,
//                               "AA:BB:CC:DD:EE:FF" (empty: unreadable)
//   captureAuthorizationQuery   yes | no: the system can be asked for capture permission (yes)
//   videoCaptureStatus,         notDetermined | restricted | denied | authorized
//   audioCaptureStatus          (authorized)
//   avkit                       yes | no: the system has the player view
//                               controller's framework (yes)
//   cameras                     the capture devices with their formats and
//                               frame-rate ranges (CameraProfile.h; one back camera)
//   platform                    the engine's platform number (8)
//   cpuCount                    processors the system reports, 1 to 256
//                               (absent: this machine's count)
//   systemFontSize              the system font's point size, 1 to 4096 (17)
//   accelerometer, gyroscope,   yes | no: the motion sensor exists (yes)
//   deviceMotion
//   network                     how the device reaches the internet now:
//                               wifi | cellular | connectionRequired (a link
//                               must be brought up first) | offline | unknown
//                               (the system cannot tell) (wifi)
//   carrierName, carrierIsoCountryCode,   the cellular provider's name, ISO country,
//   carrierMobileCountryCode,             mobile country and network codes, as the
//   carrierMobileNetworkCode              telephony service reports them (absent or
//                                         empty: no value, as without a SIM card)
//   timeZone                    the current time zone as its offset from UTC:
//                               "UTC" or a sign and four digits of hours and
//                               minutes, as "+0130" (UTC)
//   locale                      the current locale's identifier ("en_US")
//   userAgent                   what the system's web view sends as User-Agent
//   locationServicesEnabled     yes | no: location services are switched on (yes)
//   locationAuthorization       notDetermined | restricted | denied | always |
//                               whenInUse: the application's location permission
//                               (notDetermined)
//   musicPlaybackState          the system music player's state: stopped |
//                               playing | paused | interrupted |
//                               seekingForward | seekingBackward (stopped)
//   servedSchemes               the URL schemes some installed application
//                               opens, comma separated, compared ignoring case
//                               (http, https, tel, sms, itms-apps); empty: none
//   canSendMail                 yes | no: a mail account is set up, so the mail
//                               composer can be shown (yes)
//   gameKit                     yes | no: the game-centre framework loads (yes)
//
// The shell's OS-version flags follow systemVersion (SystemVersionAtLeast);
// the default version makes every flag true.
// Unknown keys and malformed values are reported by the parser and otherwise
// ignored: the default stays.

#include "platform/foundation/CameraProfile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace foundation
{
enum class DeviceIdiom : int
{
    Phone = 0,
    Pad = 1,
};

// The values of the system's capture authorization status.
enum class NetworkConnection : int
{
    LocalArea,
    Cellular,
    ConnectionRequired,
    Offline,
    Unknown,
};

// The values of the system's location authorization status.
enum class LocationAuthorizationStatus : int
{
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Always = 3,
    WhenInUse = 4,
};

// The values of the system music player's playback state.
enum class MusicPlaybackState : int
{
    Stopped = 0,
    Playing = 1,
    Paused = 2,
    Interrupted = 3,
    SeekingForward = 4,
    SeekingBackward = 5,
};

enum class CaptureAuthorizationStatus : int
{
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

struct DeviceProfile
{
    std::string model = "iPhone7,2";
    std::optional<std::string> systemName = std::string("iPhone OS");
    std::optional<std::string> systemVersion = std::string("9.3");
    bool metalOffered = false;
    DeviceIdiom idiom = DeviceIdiom::Phone;
    int screenWidth = 375;
    int screenHeight = 667;
    float screenScale = 2.0f;
    std::vector<std::string> languages = {"en"};
    std::string region = "US";
    std::string vendorIdentifier = "6F1C2B8E-3D47-4A5B-9C0D-1E2F3A4B5C6D";
    bool advertisingService = true;
    std::string advertisingIdentifier = "A1B2C3D4-E5F6-4789-8ABC-DEF012345678";
    bool advertisingTrackingEnabled = true;
    std::optional<std::array<uint8_t, 6>> networkAddress =
        std::array<uint8_t, 6>{0x02, 0x00, 0x5E, 0x10, 0x20, 0x30};
    std::optional<std::vector<uint8_t>> pushToken;
    bool captureAuthorizationQuery = true;
    CaptureAuthorizationStatus videoCaptureStatus = CaptureAuthorizationStatus::Authorized;
    CaptureAuthorizationStatus audioCaptureStatus = CaptureAuthorizationStatus::Authorized;
    std::vector<CameraDescription> cameras = DefaultCameras();
    bool avKit = true;
    int platform = 8;
    int cpuCount = 0; // 0: the machine's own count
    int systemFontSize = 17;
    bool accelerometer = true;
    bool gyroscope = true;
    bool deviceMotion = true;
    NetworkConnection network = NetworkConnection::LocalArea;
    std::optional<std::string> carrierName;
    std::optional<std::string> carrierIsoCountryCode;
    std::optional<std::string> carrierMobileCountryCode;
    std::optional<std::string> carrierMobileNetworkCode;
    int timeZoneOffsetMinutes = 0; // east of UTC
    std::string locale = "en_US";
    bool locationServicesEnabled = true;
    LocationAuthorizationStatus locationAuthorization = LocationAuthorizationStatus::NotDetermined;
    MusicPlaybackState musicPlaybackState = MusicPlaybackState::Stopped;
    std::vector<std::string> servedSchemes = {"http", "https", "tel", "sms", "itms-apps"}; // lower case
    bool canSendMail = true;
    bool gameKit = true;
    std::string userAgent = "Mozilla/5.0 (iPhone; CPU iPhone OS 9_3 like Mac OS X) AppleWebKit/601.1.46 "
                            "(KHTML, like Gecko) Mobile/13E230";
};

// The time zone offset as the date format "Z" writes it: "+0000", "-0530".
std::string FormatTimeZoneOffset(int offsetMinutes);

// Whether `version` is at least `minimum`, comparing dot-separated numbers as
// numbers ("9.0.2" is at least "9.0", "10.0" at least "9.1"). No version is
// at least nothing.
bool SystemVersionAtLeast(const std::optional<std::string>& version, const char* minimum);

// Whether some installed application opens URLs of `scheme` (any case).
bool ServesScheme(const DeviceProfile& profile, const std::string& scheme);

// Applies the lines of `text` over `profile`. Each rejected line is described
// in `problems` (when given) as "line N: ..." and leaves the profile as it was.
void ParseDeviceProfile(const std::string& text, DeviceProfile& profile, std::vector<std::string>* problems);

// Where the profile file is looked for.
std::string GetDeviceProfilePath();

// A replay is recorded on one phone: the profile file that comes with it
// (empty: none) is the device unless $ORVEX_DEVICE_PROFILE names another.
// Set before the profile is first read.
void SetReplayDeviceProfile(const std::string& path);

// The device as it is now: read from the profile file on first use. Safe from
// any thread.
DeviceProfile GetDeviceProfile();

// Replaces the current facts, as a change in the system settings would (the
// advertising identifier reset, tracking switched off, a permission granted).
void SetDeviceProfile(const DeviceProfile& profile);

// Reads the profile file again; problems go to standard error.
void ReloadDeviceProfile();
} // namespace foundation
