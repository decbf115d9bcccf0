#include "Runtime/PlatformEntry/DeviceQueries.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Classes/Orvex/DeviceSettings.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PhysicalMemory.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace
{
struct LanguageCode
{
    const char* code;
    int language;
};

// Searched in this order: an exact match wins over a two-character one, and
// among two-character matches the first entry wins ("zh-TW" is "zh").
constexpr LanguageCode kLanguageCodes[] = {
    {"af", 0},       {"ar", 1},       {"eu", 2},     {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},
    {"zh-Hans", 40}, {"zh-Hant", 41}, {"zh-HK", 41}, {"hr", 31}, {"cs", 7},  {"da", 8},  {"nl", 9},
    {"en", 10},      {"et", 11},      {"fo", 12},    {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17},      {"iw", 17},      {"hu", 18},    {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21},
    {"ja", 22},      {"ko", 23},      {"lv", 24},    {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27},
    {"pt", 28},      {"ro", 29},      {"ru", 30},    {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34},
    {"sv", 35},      {"th", 36},      {"tr", 37},    {"uk", 38}, {"vi", 39},
};

constexpr unsigned kBackupFlagExclude = 1u << 0;
constexpr unsigned kBackupFlagDoNotBackUp = 1u << 3;
constexpr unsigned kBackupFlags = kBackupFlagExclude | kBackupFlagDoNotBackUp;

const char* ProcessArchitectureName()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "arm64";
#elif defined(__i386__)
    return "i386";
#elif defined(__arm__)
    return "armv7";
#else
    return nullptr;
#endif
}
} // namespace

double GetTimeSinceStartup()
{
    static const double start = foundation::GetClockTime();
    return foundation::GetClockTime() - start;
}

int GetProcessorCount()
{
    static std::once_flag once;
    static int count = 0;
    std::call_once(once, [] { count = GetPhysicalProcessorCount(); });
    return count;
}

std::string GetProcessorType()
{
    const char* name = ProcessArchitectureName();
    return name != nullptr ? name : "UNKNOWN";
}

int GetProcessorFrequencyMHz()
{
    return 0;
}

int GetPhysicalMemoryMB()
{
    // A failed query is asked again next time; the first success is kept.
    static std::atomic<int> cached{0};
    int memory = cached.load(std::memory_order_acquire);
    if (memory == 0)
    {
        memory = foundation::GetPhysicalMemoryMB();
        cached.store(memory, std::memory_order_release);
    }
    return memory;
}

int GetDeviceGeneration()
{
    return DeviceGenerationFromModel();
}

std::string GetOperatingSystem()
{
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    return std::string(name != nullptr ? name : "") + " " + (version != nullptr ? version : "");
}

int GetSystemLanguageFromCode(const char* code)
{
    if (code == nullptr)
        return kSystemLanguageUnknown;
    for (const LanguageCode& entry : kLanguageCodes)
        if (std::strcmp(entry.code, code) == 0)
            return entry.language;
    for (const LanguageCode& entry : kLanguageCodes)
        if (std::strncmp(entry.code, code, 2) == 0)
            return entry.language;
    return kSystemLanguageUnknown;
}

const char* SystemLanguageToISOCode(int language)
{
    // The table lists the generic two-letter code of each language before its
    // regional forms and aliases.
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.language == language && std::strlen(entry.code) == 2)
            return entry.code;
    return "";
}

int GetSystemLanguage()
{
    static std::once_flag once;
    static int language = -1;
    std::call_once(once, [] { language = GetSystemLanguageFromCode(GetDeviceLanguage()); });
    return language;
}

bool SetFileBackupFlags(const char* path, unsigned mask, unsigned value)
{
    if ((mask & kBackupFlags) == 0)
        return true;
    const bool exclude = (value & kBackupFlags) != 0;
    if ((mask & kBackupFlagDoNotBackUp) != 0 || exclude)
        return SetExcludeFromBackup(path, exclude);
    return true;
}
