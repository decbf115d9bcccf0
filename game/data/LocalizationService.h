#pragma once

// The game's display texts: which language is current (set explicitly, else
// the device's preferred one, else the starting language), that language's
// key = value table from its text asset, lookups by key, the culture that
// localised labels format numbers in, and a change event. Screens reach it
// through GetOrCreate; the toolkit, by name, through GetOrCreateInstance,
// Get, get_currentLanguage, set_currentLanguage, FormatNumber,
// get_languageAssets and get_languageDataA/B. A language also brings its
// font group (the labels' two reference fonts point at the group's fonts,
// with the group's two label values) and, for some, a title picture.

#include "game/data/GameLogger.h"
#include "game/data/KeyValueTextReader.h"
#include "game/data/LanguageFonts.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/NumberCulture.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/TextAsset.h"
#include "toolkit/UIBitmapFont.h"

#include <array>
#include <cstdint>

namespace Game
{
class LanguageChangedHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(LanguageChangedHandler, brisol::MulticastDelegate)
};

class LocalizationService : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LocalizationService, OrvexEngine::MonoBehaviour)

public:
    using Table = KeyValueTextReader::Table;

    void ctor();
    void Awake();
    void OnEnable();
    void OnDestroy();

    static Ref<LocalizationService> GetOrCreate();
    static Ref<LocalizationService> GetOrCreateInstance();
    static bool IsReady();
    static void add_LanguageChanged(Ref<LanguageChangedHandler> handler);
    static void remove_LanguageChanged(Ref<LanguageChangedHandler> handler);
    static Ref<brisol::String> GetDeviceLanguage();
    static Ref<brisol::String> MapLanguageCode(Ref<brisol::String> language);
    static Ref<brisol::String> K7PGetCountry();

    Ref<brisol::String> get_currentLanguage();
    void set_currentLanguage(Ref<brisol::String> name);
    void ApplyCurrentLanguage();
    Ref<brisol::String> Get(Ref<brisol::String> key);
    void CycleLanguage();
    Ref<brisol::String> GetLanguageCode();
    Ref<brisol::String> GetDownloadLanguageCode();
    Ref<brisol::String> get_LoadedLanguage() { return loadedLanguage; }
    Ref<Table> get_table() { return table; }
    Ref<brisol::String> get_countryCode() { return countryCode; }
    void LoadDeviceLanguageTable();
    void RefreshCountry();
    // The number written by the pattern, with the current culture's
    // separators (invariant before a language is applied).
    Ref<brisol::String> FormatNumber(double value, Ref<brisol::String> pattern);
    Ref<brisol::Array> get_languageAssets() { return languages; }
    Ref<brisol::Object> get_languageDataA();
    Ref<brisol::Object> get_languageDataB();

    // The culture of the current language's labels; null before the first.
    const brisol::NumberCulture* get_culture() const { return m_Culture; }

    bool isReady;
    Ref<brisol::String> startingLanguage;
    bool preferStartingLanguage;
    Ref<brisol::ArrayOf<Ref<OrvexEngine::TextAsset>>> languages;
    Ref<Table> table;
    Ref<OrvexEngine::TextAsset> loadedAsset;
    Ref<brisol::String> language;
    Ref<brisol::String> loadedLanguage;
    int32_t cycleIndex;
    Ref<brisol::String> countryCode;
    using Font = Ref<Toolkit::UIBitmapFont>;
    using FontNames = Ref<brisol::ArrayOf<Ref<brisol::String>>>;
    using LabelValues = Ref<brisol::ArrayOf<int32_t>>;
    Font fontReferenceA;
    Font fontReferenceB;
    // Per font group (LanguageFonts.h order): the resource names of font A
    // and font B, on low-resolution screens and on the others.
    FontNames lowResolutionFontsA;
    FontNames fontsA;
    FontNames lowResolutionFontsB;
    FontNames fontsB;
    // Per font group, the two values a game label carries along, and the
    // current group's pair.
    LabelValues labelValuesA;
    LabelValues labelValuesB;
    int32_t currentValueA;
    int32_t currentValueB;
    // Only the current group's fonts stay loaded.
    std::array<Font, kFontGroupCount> loadedFontsA;
    std::array<Font, kFontGroupCount> loadedFontsB;

    static inline brisol::StaticEvent<LanguageChangedHandler> LanguageChanged;

private:
    static GameLogger& Logger();
    bool LoadLanguage(const Ref<brisol::String>& name);
    bool ApplyAsset(const Ref<OrvexEngine::TextAsset>& asset);
    void RelocalizeTaggedObjects();
    void BroadcastRefresh();
    Ref<OrvexEngine::TextAsset> LanguageAt(size_t index);
    bool LoadFonts();
    void ReleaseOtherFontGroups();
    void ShowLanguagePicture();

    const brisol::NumberCulture* m_Culture = nullptr;
};
} // namespace Game
