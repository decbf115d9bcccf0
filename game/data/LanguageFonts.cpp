#include "game/data/LanguageFonts.h"

#include "game/common/LanguageNames.h"

namespace Game
{
namespace
{
// The lower-case keys of the groups after the default one, in group order.
constexpr const char* kGroupKeys[kFontGroupCount - 1] = {kFontKeyJapanese, kFontKeyRussian,
                                                         kFontKeyChineseSimplified, kFontKeyKorean};
} // namespace

size_t FontGroupOf(const std::string& lowerLanguage)
{
    for (size_t key = 0; key < kFontGroupCount - 1; ++key)
    {
        if (lowerLanguage == kGroupKeys[key])
            return key + 1;
    }
    return kDefaultFontGroup;
}

bool FontGroupNeedsBothFonts(size_t group)
{
    return group != kDefaultFontGroup && group != FontGroupOf(kFontKeyChineseSimplified);
}

const char* LanguagePictureOf(const std::string& lowerLanguage)
{
    for (const LanguagePicture& picture : kLanguagePictures)
    {
        if (lowerLanguage == picture.languageKey)
            return picture.pictureName;
    }
    return nullptr;
}
} // namespace Game
