#pragma once

// Which font group and which picture a language uses, by its lower-case
// name: four languages draw with fonts of their own, every other with the
// default group; three of the four cannot show their texts without both of
// their fonts.

#include <cstddef>
#include <string>

namespace Game
{
// Groups in the order of the service's font names and label values.
inline constexpr size_t kFontGroupCount = 5;
inline constexpr size_t kDefaultFontGroup = 0;
// The order the groups' fonts are released in.
inline constexpr size_t kFontReleaseOrder[kFontGroupCount] = {0, 3, 1, 2, 4};

size_t FontGroupOf(const std::string& lowerLanguage);
// Whether a language of the group fails to load without both of its fonts.
bool FontGroupNeedsBothFonts(size_t group);
// The language's picture name, null when it has none.
const char* LanguagePictureOf(const std::string& lowerLanguage);
} // namespace Game
