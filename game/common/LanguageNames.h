#pragma once

// The game's languages and what depends on them, shared by the localisation
// service, the screens and the content tools: the twelve language names (the
// first is the default, and each names its table "lang/NAME"), their codes,
// download codes and formatting cultures, the device prefixes and the
// system-language names that select them, the keys that choose fonts and
// pictures, and the tag and message of the objects that re-localise.

#include <array>
#include <cstddef>

namespace Game
{
struct LanguageRow
{
    const char* name;
    const char* code;
    const char* downloadCode;
    const char* cultureName;
};

inline constexpr size_t kLanguageCount = 12;

inline constexpr std::array<LanguageRow, kLanguageCount> kLanguages{{
    {"English", "en", "en-us", "en-US"},
    {"French", "fr", "fr-fr", "fr-FR"},
    {"German", "de", "de-de", "de-DE"},
    {"Italian", "it", "it-it", "it-IT"},
    {"Spanish", "es", "es-es", "es-ES"},
    {"Portuguese", "pt", "pt-br", "pt-BR"},
    {"Russian", "ru", "ru-ru", "ru-RU"},
    {"ChineseTraditional", "zh-TW", "zh-tw", "zh-CN"},
    {"ChineseSimplified", "zh", "zh-cn", "zh-CN"},
    {"Japanese", "ja", "ja-jp", "ja-JP"},
    {"Korean", "ko", "ko-kr", "ko-KR"},
    {"Turkish", "tr", "tr-tr", "tr-TR"},
}};

inline constexpr size_t kDefaultLanguage = 0;
inline constexpr size_t kTraditionalChineseLanguage = 7;
inline constexpr size_t kSimplifiedChineseLanguage = 8;
inline constexpr size_t kJapaneseLanguage = 9;
// The language one past the cycle's last; the cycle never reaches it.
inline constexpr size_t kLanguagesInCycle = 11;

// Device tags: the two letters of the Chinese prefix, the one whole tag that
// means the traditional script, and the second prefix of Japanese.
inline constexpr char kChineseDevicePrefix[] = "zh";
inline constexpr char kTraditionalChineseTag[] = "zh-TW";
inline constexpr char kJapaneseSecondPrefix[] = "jp";
// The editor's system-language name of the traditional script.
inline constexpr char kTraditionalChineseSystemName[] = "Chinese";

// Lower-case language keys: the four that have font groups of their own and
// the fifth that has only a picture.
inline constexpr char kFontKeyRussian[] = "russian";
inline constexpr char kFontKeyJapanese[] = "japanese";
inline constexpr char kFontKeyChineseSimplified[] = "chinesesimplified";
inline constexpr char kFontKeyKorean[] = "korean";
inline constexpr char kPictureKeyTurkish[] = "turkish";

// The device languages whose glyphs are wider: scrolling labels allow fewer
// and wider characters in them.
inline constexpr const char* kWideGlyphLanguages[3] = {"ChineseSimplified", "Japanese", "Korean"};

// Objects carrying the tag re-localise after a language change; the message
// every object of the scene receives after a language is applied.
inline constexpr char kLocalizeTag[] = "Localize";
inline constexpr char kLanguageRefreshMessage[] = "OnLanguageRefresh";
// The object made for the service when a scene holds none.
inline constexpr char kLocalizationObjectName[] = "Localization";
// Where the language tables are among the resources.
inline constexpr char kLanguageTablePrefix[] = "lang/";
} // namespace Game

namespace Game
{
// The pictures some languages show on the title screen: looked up by the
// lower-case language key, first in the bundles, then among the resources
// under the prefix.
struct LanguagePicture
{
    const char* languageKey;
    const char* pictureName;
};
inline constexpr std::array<LanguagePicture, 4> kLanguagePictures{{
    {kFontKeyRussian, "title_ru"},
    {kFontKeyJapanese, "title_ja"},
    {kFontKeyKorean, "title_ko"},
    {kPictureKeyTurkish, "title_tr"},
}};
inline constexpr char kLanguagePicturePrefix[] = "textures/language/";
} // namespace Game
