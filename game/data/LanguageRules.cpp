/*
 * Finds entries of kLanguages by name or by device tag. FindLanguage reports a miss as
 * kNoLanguage, while the other lookups fall back to the default language.
 */
#include "game/data/LanguageRules.h"

#include <string_view>

namespace Game
{
namespace
{
// Changes only A to Z, whatever the locale; other bytes stay as they are.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// Languages whose code is also the device prefix that selects them.
constexpr size_t kPrefixedByCode[] = {0, 1, 2, 3, 4, 5, 6, kJapaneseLanguage, 10};
} // namespace

size_t FindLanguage(const std::string& name)
{
    for (size_t index = 0; index < kLanguages.size(); ++index)
    {
        if (name == kLanguages[index].name)
            return index;
    }
    return kNoLanguage;
}

const char* LanguageForDeviceTag(const std::string& tag)
{
    // Too short to hold a two-letter prefix.
    if (tag.size() < 2)
        return kLanguages[kDefaultLanguage].name;
    const std::string prefix = tag.substr(0, 2);
    if (prefix == kChineseDevicePrefix)
    {
        // Only the one full tag, in any letter case, selects Traditional; every other tag with
        // this prefix gives Simplified.
        return EqualIgnoringAsciiCase(tag, kTraditionalChineseTag) ? kLanguages[kTraditionalChineseLanguage].name
                                                                    : kLanguages[kSimplifiedChineseLanguage].name;
    }
    // Japanese answers to two prefixes: this one, and its own code in the loop below.
    if (prefix == kJapaneseSecondPrefix)
        return kLanguages[kJapaneseLanguage].name;
    for (size_t index : kPrefixedByCode)
    {
        // Case matters here, unlike in the full Chinese tag.
        if (prefix == kLanguages[index].code)
            return kLanguages[index].name;
    }
    return kLanguages[kDefaultLanguage].name;
}

const char* LanguageCodeOf(const std::string& name)
{
    const size_t index = FindLanguage(name);
    // kNoLanguage is not a valid index, so it is replaced before the table is read.
    return kLanguages[index == kNoLanguage ? kDefaultLanguage : index].code;
}

const char* DownloadLanguageCodeOf(const std::string& name)
{
    const size_t index = FindLanguage(name);
    return kLanguages[index == kNoLanguage ? kDefaultLanguage : index].downloadCode;
}
} // namespace Game
