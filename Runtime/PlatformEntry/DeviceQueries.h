#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The engine's questions about the device and system. Answers that cannot
// change while the process runs are computed once, on first use from any
// thread (the job system's workers ask too), and kept.

// Seconds since the first call, from the process clock (stepped runs and tests
// move it explicitly); never decreases.
double GetTimeSinceStartup();
int GetProcessorCount();
// The architecture of the running process, or "UNKNOWN".
std::string GetProcessorType();
// The platform does not tell; always 0.
int GetProcessorFrequencyMHz();
// 0 while the platform cannot tell; the first answer above 0 is kept.
int GetPhysicalMemoryMB();
int GetDeviceGeneration();
// System name and version, separated by a space.
std::string GetOperatingSystem();

// The system-language number of the user's first preferred language; 42
// (unknown) when there is none or it is not known.
int GetSystemLanguage();
// An exact code first ("zh-Hant"), then the first code that shares the first
// two characters ("pt-BR" is "pt"); else 42.
int GetSystemLanguageFromCode(const char* code);
constexpr int kSystemLanguageUnknown = 42;
// The two-letter code of a system-language number; empty for a language
// without one (Chinese Simplified and Traditional, unknown, out of range).
const char* SystemLanguageToISOCode(int language);

// The scripts' number for the platform the player runs on.
constexpr int kRuntimePlatform = 8;
inline int GetRuntimePlatform()
{
    return kRuntimePlatform;
}

// Changes the exclude-from-backup attribute of a file when the mask (bit 0 or
// bit 3) asks for it; true when nothing was asked or the change succeeded.
bool SetFileBackupFlags(const char* path, unsigned mask, unsigned value);

// How the internet can be reached now: 0 not at all, 1 through the carrier's
// data network, 2 through a local area network.
enum InternetReachability : int
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};
int GetInternetReachability();

// The device's advertising identifier ("" before the advertising service
// has answered) and whether the user allows tracking with it, asked anew on
// each call.
struct AdvertisingIdentifierRecord
{
    std::string identifier;
    bool trackingEnabled = false;
};
// The shell's own query keeps the name without arguments.
void GetAdvertisingIdentifier(AdvertisingIdentifierRecord& record);

// The bundle's launch storyboard name, read once; null when it names none.
const char* GetLaunchStoryboardName();

// The RFC 1321 digest of `length` bytes into `digest`. Always true.
bool ComputeMD5(const void* bytes, size_t length, uint8_t digest[16]);

// An installed font as the font system asks for it by family.
struct SystemFontInfo
{
    std::string fontName;
    std::string familyName;
    std::string styleName;
    std::string filePath;
    bool bold = false;
    bool italic = false;
};
// Fills `info` with the installed font of the family closest to the traits
// (the platform's symbolic trait bits; `bold` adds the bold bit). The texts
// are cleared first; without a font of that family bold and italic keep their
// values. A file path longer than 255 bytes is left empty.
void FindSystemFont(SystemFontInfo& info, const char* familyName, bool bold, uint32_t traits);

// Platform strings are the platform layer's UTF-8 texts. A null string, or
// one that is not valid UTF-8, gives the empty text and the empty string.
EngineString PlatformStringToText(const std::string* string);
std::string TextToPlatformString(const char* text);
std::string TextToPlatformString(const EngineString& text);
