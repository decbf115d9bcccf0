#pragma once

// What a language's font group and picture mean to the localisation service:
// three of the four groups of their own cannot show their texts without both
// of their fonts, the groups are released in a fixed order, and some
// languages show a picture of their own.

#include "game/common/LanguageFontGroups.h"

#include <cstddef>
#include <string>

namespace Game
{
// The order the groups' fonts are released in.
inline constexpr size_t kFontReleaseOrder[kFontGroupCount] = {0, 3, 1, 2, 4};

// Whether a language of the group fails to load without both of its fonts.
bool FontGroupNeedsBothFonts(size_t group);
// The language's picture name, null when it has none.
const char* LanguagePictureOf(const std::string& lowerLanguage);
} // namespace Game
