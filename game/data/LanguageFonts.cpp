/*
 * Answers questions about a language's fonts and picture from the shared tables.
 */
#include "game/data/LanguageFonts.h"

#include "game/common/LanguageNames.h"

#include <string>

namespace Game
{
bool FontGroupNeedsBothFonts(size_t group)
{
    return group != kDefaultFontGroup && group != FontGroupOf(kFontKeyChineseSimplified);
}

const char* LanguagePictureOf(const std::string& lowerLanguage)
{
    for (const LanguagePicture& picture : kLanguagePictures)
    {
        // The comparison is exact, so the name must already be in lower case.
        if (lowerLanguage == picture.languageKey)
            return picture.pictureName;
    }
    return nullptr;
}
} // namespace Game
