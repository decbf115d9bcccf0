#include "Classes/Orvex/DeviceSettings.h"

#include "Classes/Orvex/DeviceGeneration.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemFacts.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <openssl/evp.h>
#include <optional>
#include <string>

namespace
{
const char* TextOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

std::optional<std::string> NonEmpty(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// The address as "%02X:..." hashed with MD5, as 32 lower-case hex digits.
std::optional<std::string> HashedNetworkAddress(const std::array<uint8_t, 6>& address)
{
    char formatted[18];
    std::snprintf(formatted, sizeof(formatted), "%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1],
                  address[2], address[3], address[4], address[5]);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(formatted, 17, digest, &digestLength, EVP_md5(), nullptr) != 1 || digestLength != 16)
        return std::nullopt;
    char hex[33];
    for (unsigned int i = 0; i < 16; ++i)
        std::snprintf(hex + i * 2, 3, "%02x", digest[i]);
    return std::string(hex, 32);
}

bool SystemVersionBefore7()
{
    const char* version = GetSystemVersion();
    return version != nullptr && std::atoi(version) < 7;
}

// The last identifier the advertising service gave. Engine threads ask too, so
// the replacement is locked; a caller that kept the previous text past a
// change would read freed memory, which is why callers copy at once.
std::mutex g_AdvertisingMutex;
std::optional<std::string> g_AdvertisingIdentifier;
} // namespace

const char** GetFallbackFontNames()
{
    static const char* names[] = {"Hiragino Kaku Gothic ProN",
                                  "Heiti TC",
                                  "Heiti SC",
                                  "AppleSDGothic Neo",
                                  "Apple SD Gothic Neo",
                                  ".Sukhumvit Set UI",
                                  "AppleGothic",
                                  "Noto Sans Yi",
                                  "Helvetica",
                                  "Helvetica Neue",
                                  "Arial Hebrew",
                                  "Kohinoor Devanagari",
                                  "Kohinoor Bangla",
                                  "Kohinoor Telugu",
                                  "Lao Sangam MN",
                                  ".LastResort",
                                  nullptr};
    return names;
}

const char* GetAdvertisingIdentifier()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    std::lock_guard<std::mutex> lock(g_AdvertisingMutex);
    if (profile.advertisingService && g_AdvertisingIdentifier != profile.advertisingIdentifier)
        g_AdvertisingIdentifier = profile.advertisingIdentifier;
    return TextOrNull(g_AdvertisingIdentifier);
}

bool IsAdvertisingTrackingEnabled()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    return profile.advertisingService && profile.advertisingTrackingEnabled;
}

const char* GetVendorIdentifier()
{
    static const std::optional<std::string> identifier =
        NonEmpty(foundation::GetDeviceProfile().vendorIdentifier);
    return TextOrNull(identifier);
}

const char* GetSystemName()
{
    static const std::optional<std::string> name = foundation::GetDeviceProfile().systemName;
    return TextOrNull(name);
}

const char* GetSystemVersion()
{
    static const std::optional<std::string> version = foundation::GetDeviceProfile().systemVersion;
    return TextOrNull(version);
}

const char* GetDeviceModel()
{
    static const std::string model = foundation::GetDeviceProfile().model;
    return model.c_str();
}

int GetPhysicalProcessorCount()
{
    static std::atomic<int> count{0};
    int known = count.load(std::memory_order_relaxed);
    if (known <= 0)
    {
        known = foundation::GetSystemCPUCount();
        count.store(known, std::memory_order_relaxed);
    }
    return known;
}

const char* GetDeviceLanguage()
{
    static const std::optional<std::string> language = []() -> std::optional<std::string>
    {
        const std::vector<std::string> languages = foundation::GetDeviceProfile().languages;
        return languages.empty() ? std::nullopt : std::optional<std::string>(languages.front());
    }();
    return TextOrNull(language);
}

int DeviceGenerationFromModel()
{
    static const int generation = ComputeDeviceGeneration(GetDeviceModel());
    return generation;
}

bool IsStylusCapableDevice()
{
    const int generation = DeviceGenerationFromModel();
    return generation == 27 || generation == 30;
}

float GetDeviceDPI()
{
    static const float dpi = ComputeDeviceDPI(DeviceGenerationFromModel());
    return dpi;
}

const char* GetDeviceUniqueIdentifier()
{
    static const std::optional<std::string> identifier = []() -> std::optional<std::string>
    {
        if (SystemVersionBefore7())
        {
            const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
            if (profile.networkAddress)
            {
                std::optional<std::string> hashed = HashedNetworkAddress(*profile.networkAddress);
                if (hashed)
                    return hashed;
            }
        }
        const char* vendor = GetVendorIdentifier();
        return vendor != nullptr ? std::optional<std::string>(vendor) : std::nullopt;
    }();
    return TextOrNull(identifier);
}

int GetCapturePermission(int kind)
{
    if (kind != kCaptureKindVideo && kind != kCaptureKindAudio)
        return kCapturePermissionDenied;
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // Systems without the authorization query grant capture.
    if (!profile.captureAuthorizationQuery)
        return kCapturePermissionGranted;
    const foundation::CaptureAuthorizationStatus status =
        kind == kCaptureKindVideo ? profile.videoCaptureStatus : profile.audioCaptureStatus;
    switch (status)
    {
    case foundation::CaptureAuthorizationStatus::NotDetermined:
        return kCapturePermissionNotDetermined;
    case foundation::CaptureAuthorizationStatus::Authorized:
        return kCapturePermissionGranted;
    default:
        return kCapturePermissionDenied;
    }
}
