#pragma once

// Which font group a language draws with, by its lower-case name: four
// languages have fonts of their own, every other shares the default group's.
// The localisation service loads a group's fonts by this rule and the atlas
// tool renders each group's font from the characters of the same languages'
// tables, so both must read it from here.

#include "game/common/LanguageNames.h"

#include <cstddef>
#include <string_view>

namespace Game
{
// Groups in the order of the service's font names and label values.
inline constexpr size_t kFontGroupCount = 5;
inline constexpr size_t kDefaultFontGroup = 0;
// The lower-case keys of the groups after the default one, in group order.
inline constexpr const char* kFontGroupKeys[kFontGroupCount - 1] = {kFontKeyJapanese, kFontKeyRussian,
                                                                   kFontKeyChineseSimplified, kFontKeyKorean};

constexpr size_t FontGroupOf(std::string_view lowerLanguage)
{
    for (size_t key = 0; key < kFontGroupCount - 1; ++key)
    {
        if (lowerLanguage == kFontGroupKeys[key])
            return key + 1;
    }
    return kDefaultFontGroup;
}
} // namespace Game
