/*
 * Turns the platform layer's answers into the engine's own numbers, texts and records. Some
 * answers stay in function-local statics after the first call, while reachability, the advertising
 * identifier and font matches are queried on each call. Null texts from the platform are replaced
 * before they reach a std::string. The text conversions at the end share one UTF-8 check, so
 * malformed bytes become empty text instead of being passed on.
 */
#include "Runtime/PlatformEntry/DeviceQueries.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/Strings/UnicodeConversion.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FontDescriptor.h"
#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/NetworkReachability.h"
#include "platform/foundation/PhysicalMemory.h"

#include <openssl/evp.h>

#include <netinet/in.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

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

// The font system keeps file paths in fixed buffers of this many bytes.
constexpr size_t kMaxFontFilePathBytes = 255;

constexpr unsigned kBackupFlagExclude = 1u << 0;
constexpr unsigned kBackupFlagDoNotBackUp = 1u << 3;
constexpr unsigned kBackupFlags = kBackupFlagExclude | kBackupFlagDoNotBackUp;

// Tests the bytes by converting them into a scratch buffer; only the converter's verdict is used
// and the units are thrown away.
bool IsValidUtf8(const char* bytes, size_t length)
{
    // UTF-8 never needs more UTF-16 units than it has bytes.
    std::vector<char16_t> units(length);
    size_t count = 0;
    return ConvertUtf8ToUtf16Buffer(bytes, length, units.data(), &count);
}

// Chosen when the code is compiled, so it names the architecture of this build and not of the
// hardware: an x86_64 build run under translation still reports x86_64.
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
    // The first call sets the zero point and so returns about 0. Initialisation of a local static
    // is thread-safe, so threads that race here agree on one start.
    static const double start = foundation::GetClockTime();
    return foundation::GetClockTime() - start;
}

int GetProcessorCount()
{
    static std::once_flag once;
    static int count = 0;
    // Threads that arrive during the first query wait for it to finish, so the plain int below is
    // never read half-set.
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
    // Zero doubles as the mark for "not known yet". No lock is taken, so threads that arrive
    // before the first store may each run the query.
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
    // The space is added even when a part is missing: a null version gives the name followed by a
    // space.
    return std::string(name != nullptr ? name : "") + " " + (version != nullptr ? version : "");
}

int GetSystemLanguageFromCode(const char* code)
{
    if (code == nullptr)
        return kSystemLanguageUnknown;
    // This pass must finish before the looser one starts. "zh-Hant" gives 41 here, whereas the
    // two-character pass would stop at "zh" and give 6.
    for (const LanguageCode& entry : kLanguageCodes)
        if (std::strcmp(entry.code, code) == 0)
            return entry.language;
    // "en-GB" has no exact entry and takes 10 from "en". An empty or one-character code matches
    // nothing, because its terminator differs from the entry's character at that place.
    for (const LanguageCode& entry : kLanguageCodes)
        if (std::strncmp(entry.code, code, 2) == 0)
            return entry.language;
    return kSystemLanguageUnknown;
}

// The first entry that fits wins, so 17 gives "he" and not its alias "iw". The numbers 40 and 41
// occur only with longer codes and fall through to the empty string.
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
    // A null device language is turned into 42 by the lookup, and that answer is kept like any
    // other until the process ends.
    std::call_once(once, [] { language = GetSystemLanguageFromCode(GetDeviceLanguage()); });
    return language;
}

bool SetFileBackupFlags(const char* path, unsigned mask, unsigned value)
{
    if ((mask & kBackupFlags) == 0)
        return true;
    const bool exclude = (value & kBackupFlags) != 0;
    // Bit 3 in the mask writes the attribute either way, while bit 0 alone can only set it. Mask 8
    // with value 0 clears the attribute; mask 1 with value 0 returns true and changes nothing.
    if ((mask & kBackupFlagDoNotBackUp) != 0 || exclude)
        return SetExcludeFromBackup(path, exclude);
    return true;
}

void GetAdvertisingIdentifier(AdvertisingIdentifierRecord& record)
{
    const char* identifier = GetAdvertisingIdentifier();
    record.identifier = identifier != nullptr ? identifier : "";
    record.trackingEnabled = IsAdvertisingTrackingEnabled();
}

int GetInternetReachability()
{
    // The zero address stands for the internet at large.
    sockaddr_in zeroAddress{};
    zeroAddress.sin_family = AF_INET;
    const std::unique_ptr<foundation::NetworkReachability> reachability =
        foundation::NetworkReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&zeroAddress),
                                                           sizeof(zeroAddress));
    uint32_t flags = 0;
    // A query that cannot be created or gives no flags counts as no connection.
    if (!reachability || !reachability->GetFlags(flags))
        return kNotReachable;
    if ((flags & foundation::kReachabilityReachable) == 0)
        return kNotReachable;
    const bool cellular = (flags & foundation::kReachabilityIsWWAN) != 0;
    // A link that must first be brought up counts as unreachable unless it is cellular. Reachable
    // with connection required gives 0; with the WWAN bit as well it gives 1.
    if ((flags & foundation::kReachabilityConnectionRequired) != 0 && !cellular)
        return kNotReachable;
    return cellular ? kReachableViaCarrierDataNetwork : kReachableViaLocalAreaNetwork;
}

const char* GetLaunchStoryboardName()
{
    // The static string owns the characters, so the returned pointer stays valid for later
    // callers. An empty name doubles as "none".
    static const std::string name =
        foundation::GetInfoString(foundation::GetMainBundleInfo(), "UILaunchStoryboardName", std::string());
    return name.empty() ? nullptr : name.c_str();
}

bool ComputeMD5(const void* bytes, size_t length, uint8_t digest[16])
{
    unsigned int digestLength = 0;
    EVP_Digest(bytes, length, digest, &digestLength, EVP_md5(), nullptr);
    return true;
}

void FindSystemFont(SystemFontInfo& info, const char* familyName, bool bold, uint32_t traits)
{
    info.fontName.clear();
    info.familyName.clear();
    info.styleName.clear();
    info.filePath.clear();
    // The flag only adds the bit: passing false does not remove a bold bit that the caller already
    // put in the traits.
    if (bold)
        traits |= foundation::kFontTraitBold;
    const std::optional<foundation::FontDescriptorAttributes> match =
        foundation::MatchFontDescriptor(familyName != nullptr ? familyName : "", traits);
    if (!match)
        return;
    // A path of 255 bytes is kept and one of 256 is dropped whole, since a shortened path would
    // name another file.
    if (match->filePath && match->filePath->size() <= kMaxFontFilePathBytes)
        info.filePath = *match->filePath;
    info.familyName = match->familyName.value_or(std::string());
    info.fontName = match->fontName.value_or(std::string());
    info.styleName = match->styleName.value_or(std::string());
    // The style flags describe the font that was found, not the one requested, so a bold request
    // can come back with bold false. Missing traits count as none.
    const uint32_t found = match->symbolicTraits.value_or(0);
    info.bold = (found & foundation::kFontTraitBold) != 0;
    info.italic = (found & foundation::kFontTraitItalic) != 0;
}

EngineString PlatformStringToText(const std::string* string)
{
    // The length comes from the string object, so zero bytes inside the text are kept.
    if (string == nullptr || !IsValidUtf8(string->data(), string->size()))
        return EngineString();
    return EngineString(string->data(), string->size());
}

std::string TextToPlatformString(const char* text)
{
    if (text == nullptr)
        return std::string();
    const size_t length = std::strlen(text);
    // One malformed byte empties the whole text; nothing is repaired or cut. Unlike the overload
    // below, this one ends at the first zero byte.
    return IsValidUtf8(text, length) ? std::string(text, length) : std::string();
}

std::string TextToPlatformString(const EngineString& text)
{
    return IsValidUtf8(text.data(), text.size()) ? std::string(text.data(), text.size()) : std::string();
}
