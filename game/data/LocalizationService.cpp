/*
 * Settles which language is current, loads its table and fonts, and tells the scene about the
 * change. get_currentLanguage picks and remembers a language without loading it;
 * set_currentLanguage loads one through LoadLanguage, ApplyAsset and LoadFonts, then refreshes the
 * tagged objects and raises the event. The member language holds the choice and loadedLanguage the
 * last one applied in full, and comparing a request with the latter decides whether there is work
 * to do. Two static references, s_Latest and s_Persistent, lead static callers to a service.
 */
#include "game/data/LocalizationService.h"

#include "game/data/DeviceBridges.h"
#include "game/data/LanguageRules.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Type.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

#include <memory>
#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;
// The service that woke last, used by GetOrCreate and IsReady.
brisol::ClassStatic<Ref<LocalizationService>> s_Latest;
// The service that survives scene changes, used by GetOrCreateInstance. Awake lets a second one
// destroy itself while this one exists.
brisol::ClassStatic<Ref<LocalizationService>> s_Persistent;

// The class the toolkit's localise component has, found by name so that the
// game's data needs no link to the toolkit.
constexpr char kLocalizeComponentName[] = "UILocalize";
constexpr char kLocalizeMethodName[] = "Localize";

// Asks the engine's own conversion to bool instead of comparing the pointer with null. The
// const_cast is there because Ref takes a non-const pointer.
bool Exists(const OrvexEngine::Object* object)
{
    return OrvexEngine::Object::op_Implicit(
        Ref<OrvexEngine::Object>(const_cast<OrvexEngine::Object*>(object)));
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// A null text becomes an empty string, so the table lookups by name can be called without a check.
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

bool IsEmpty(const Ref<brisol::String>& text)
{
    return text.IsNull() || text->GetLength() == 0;
}

// Lowers both sides by the invariant rules, so the match of asset and language names does not
// depend on the device's culture.
bool SameLowerCase(const Ref<brisol::String>& a, const Ref<brisol::String>& b)
{
    return brisol::StringEquals(brisol::ToLowerInvariant(a.Get()).Get(),
                                brisol::ToLowerInvariant(b.Get()).Get());
}
} // namespace

BRISOL_REGISTER(LanguageChangedHandler, "Bilm", "Game")
void LanguageChangedHandler::Bind(brisol::ClassBuilder<LanguageChangedHandler>&) {}

// The strings are the names under which fields and methods are found at run time. Callers that go
// by name, such as the toolkit, depend on them, so a renamed member has to keep its string.
BRISOL_REGISTER(LocalizationService, "Bilm", "Game")
void LocalizationService::Bind(brisol::ClassBuilder<LocalizationService>& c)
{
    c.Field("isReady", &LocalizationService::isReady);
    c.Field("startingLanguage", &LocalizationService::startingLanguage);
    c.Field("preferStartingLanguage", &LocalizationService::preferStartingLanguage);
    c.Field("languages", &LocalizationService::languages);
    c.Field("table", &LocalizationService::table);
    c.Field("loadedAsset", &LocalizationService::loadedAsset);
    c.Field("language", &LocalizationService::language);
    c.Field("loadedLanguage", &LocalizationService::loadedLanguage);
    c.Field("cycleIndex", &LocalizationService::cycleIndex);
    c.Field("countryCode", &LocalizationService::countryCode);
    c.Method<&LocalizationService::GetOrCreate>("GetOrCreate");
    c.Method<&LocalizationService::GetOrCreateInstance>("GetOrCreateInstance");
    c.Method<&LocalizationService::IsReady>("IsReady");
    c.Method<&LocalizationService::add_LanguageChanged>("add_LanguageChanged");
    c.Method<&LocalizationService::remove_LanguageChanged>("remove_LanguageChanged");
    c.Method<&LocalizationService::GetDeviceLanguage>("GetDeviceLanguage");
    c.Method<&LocalizationService::MapLanguageCode>("MapLanguageCode");
    c.Method<&LocalizationService::K7PGetCountry>("K7PGetCountry");
    c.Method<&LocalizationService::get_currentLanguage>("get_currentLanguage");
    c.Method<&LocalizationService::set_currentLanguage>("set_currentLanguage");
    c.Method<&LocalizationService::ApplyCurrentLanguage>("ApplyCurrentLanguage");
    c.Method<&LocalizationService::Get>("Get");
    c.Method<&LocalizationService::CycleLanguage>("CycleLanguage");
    c.Method<&LocalizationService::GetLanguageCode>("GetLanguageCode");
    c.Method<&LocalizationService::GetDownloadLanguageCode>("GetDownloadLanguageCode");
    c.Method<&LocalizationService::get_LoadedLanguage>("get_LoadedLanguage");
    c.Method<&LocalizationService::get_table>("get_table");
    c.Method<&LocalizationService::get_countryCode>("get_countryCode");
    c.Method<&LocalizationService::LoadDeviceLanguageTable>("LoadDeviceLanguageTable");
    c.Method<&LocalizationService::RefreshCountry>("RefreshCountry");
    c.Field("fontReferenceA", &LocalizationService::fontReferenceA);
    c.Field("fontReferenceB", &LocalizationService::fontReferenceB);
    c.Field("lowResolutionFontsA", &LocalizationService::lowResolutionFontsA);
    c.Field("fontsA", &LocalizationService::fontsA);
    c.Field("lowResolutionFontsB", &LocalizationService::lowResolutionFontsB);
    c.Field("fontsB", &LocalizationService::fontsB);
    c.Field("labelValuesA", &LocalizationService::labelValuesA);
    c.Field("labelValuesB", &LocalizationService::labelValuesB);
    c.Method<&LocalizationService::FormatNumber>("FormatNumber");
    c.Method<&LocalizationService::get_languageAssets>("get_languageAssets");
    c.Method<&LocalizationService::get_languageDataA>("get_languageDataA");
    c.Method<&LocalizationService::get_languageDataB>("get_languageDataB");
}

void LocalizationService::ctor()
{
    startingLanguage = Text("");
    table = brisol::New<Table>();
    language = Text("");
    loadedLanguage = Text("");
    countryCode = Text("");
}

GameLogger& LocalizationService::Logger()
{
    if (!*s_Logger)
        s_Logger = std::make_shared<GameLogger>("LocalizationService");
    return **s_Logger;
}

void LocalizationService::Awake()
{
    // Set before the duplicate check, so it can name a service that is about to be destroyed;
    // GetOrCreate tests it with Exists and searches again when that fails.
    s_Latest = Ref<LocalizationService>(this);
    Logger();
    // A persistent service already exists, so this one removes its whole game object, with every
    // other component on it.
    if (Exists(s_Persistent.Get().Get()))
    {
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get()));
        return;
    }
    s_Persistent = Ref<LocalizationService>(this);
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
}

void LocalizationService::OnEnable()
{
    // Takes the persistent place only when it is vacant, for example after the former holder
    // cleared it in OnDestroy.
    if (!Exists(s_Persistent.Get().Get()))
        s_Persistent = Ref<LocalizationService>(this);
}

void LocalizationService::OnDestroy()
{
    // Only the holder clears the reference; the end of a duplicate must not cut off the surviving
    // service.
    if (s_Persistent.Get().Get() == this)
        s_Persistent = nullptr;
    // Detaches the reference fonts from the language's fonts, which this service loaded and holds.
    for (const Font& reference : {fontReferenceA, fontReferenceB})
    {
        if (Exists(reference.Get()))
            reference->set_replacement(nullptr);
    }
}

Ref<LocalizationService> LocalizationService::GetOrCreate()
{
    if (Exists(s_Latest.Get().Get()))
        return *s_Latest;
    s_Latest = OrvexEngine::Object::FindObjectOfType<LocalizationService>();
    if (!Exists(s_Latest.Get().Get()))
    {
        Ref<OrvexEngine::GameObject> holder = brisol::New<OrvexEngine::GameObject>();
        // The returned component is not stored: Awake of the new service sets s_Latest, which the
        // return below relies on.
        holder->AddComponent<LocalizationService>();
        Logger().Warning("No localisation service in the scene: one was made");
    }
    return *s_Latest;
}

// Unlike GetOrCreate, this gives the new object a name and keeps it across scene loads.
Ref<LocalizationService> LocalizationService::GetOrCreateInstance()
{
    if (Exists(s_Persistent.Get().Get()))
        return *s_Persistent;
    s_Persistent = OrvexEngine::Object::FindObjectOfType<LocalizationService>();
    if (!Exists(s_Persistent.Get().Get()))
    {
        Ref<OrvexEngine::GameObject> holder =
            brisol::New<OrvexEngine::GameObject>(Text(kLocalizationObjectName));
        OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(holder.Get()));
        s_Persistent = holder->AddComponent<LocalizationService>();
    }
    return *s_Persistent;
}

// Never makes a service, so it can be polled at any time. isReady is set at the end of LoadFonts
// and not cleared by a later change of language.
bool LocalizationService::IsReady()
{
    return Exists(s_Latest.Get().Get()) && s_Latest.Get()->isReady;
}

// The event is static and outlives any one service, so a handler stays subscribed until it is
// removed.
void LocalizationService::add_LanguageChanged(Ref<LanguageChangedHandler> handler)
{
    LanguageChanged.Add(handler);
}

void LocalizationService::remove_LanguageChanged(Ref<LanguageChangedHandler> handler)
{
    LanguageChanged.Remove(handler);
}

// The player is never the editor, so only the device's rule applies.
Ref<brisol::String> LocalizationService::GetDeviceLanguage()
{
    return Text(LanguageForDeviceTag(FirstPreferredLanguage()));
}

Ref<brisol::String> LocalizationService::MapLanguageCode(Ref<brisol::String> language)
{
    brisol::ToLowerInvariant(language.Get());
    return Text("");
}

Ref<brisol::String> LocalizationService::K7PGetCountry()
{
    // The Game:: prefix is needed: inside the class the bare name finds this member, not the free
    // function.
    return Text(Game::K7PGetCountry().c_str());
}

// The first non-empty choice is stored in language and returned from then on, so later changes to
// startingLanguage or preferStartingLanguage have no effect on it. Nothing is loaded here.
Ref<brisol::String> LocalizationService::get_currentLanguage()
{
    if (!IsEmpty(language))
        return language;
    // With no starting language set, the name of the first language asset serves as one.
    if (IsEmpty(startingLanguage) && !languages.IsNull() && languages->GetLength() > 0)
    {
        Ref<OrvexEngine::TextAsset> first = LanguageAt(0);
        if (Exists(first.Get()))
            startingLanguage = first->get_name();
    }
    if (!preferStartingLanguage)
    {
        language = GetDeviceLanguage();
        if (!IsEmpty(language))
            return language;
    }
    language = startingLanguage;
    return language;
}

void LocalizationService::set_currentLanguage(Ref<brisol::String> name)
{
    // Compared with loadedLanguage, not language: get_currentLanguage may already have filled
    // language without loading anything, and ApplyCurrentLanguage would then do nothing. The
    // comparison is case-sensitive, while the search for the asset is not.
    if (brisol::StringEquals(name.Get(), loadedLanguage.Get()))
        return;
    if (!languages.IsNull())
    {
        // Has to be set before LoadLanguage, since ApplyAsset takes the culture, and LoadFonts the
        // font group, from language and not from the argument.
        language = name;
        if (!LoadLanguage(name))
        {
            // An unknown name, or a language whose required fonts are missing, falls back to the
            // default language, again with language set first.
            language = Text(kLanguages[kDefaultLanguage].name);
            LoadLanguage(language);
        }
    }
    // The tagged objects are refreshed before the handlers run, so a handler finds them already
    // localised. Both steps also happen when there are no language assets.
    RelocalizeTaggedObjects();
    LanguageChanged.Invoke(name);
}

void LocalizationService::ApplyCurrentLanguage()
{
    set_currentLanguage(get_currentLanguage());
}

// A key without an entry comes back as its own text, so a missing translation shows up as the key.
// A null key is returned without asking the table.
Ref<brisol::String> LocalizationService::Get(Ref<brisol::String> key)
{
    Ref<brisol::String> text;
    if (!key.IsNull() && table->TryGetValue(key, text))
        return text;
    return key;
}

// Steps first and then wraps, so an index on the last language of the cycle goes to 0. The index
// is kept apart from the current language: a language set by other means does not move it.
void LocalizationService::CycleLanguage()
{
    ++cycleIndex;
    if (cycleIndex >= static_cast<int32_t>(kLanguagesInCycle))
        cycleIndex = 0;
    set_currentLanguage(Text(kLanguages[static_cast<size_t>(cycleIndex)].name));
}

// Goes through get_currentLanguage, so the first call may also settle the language.
Ref<brisol::String> LocalizationService::GetLanguageCode()
{
    return Text(LanguageCodeOf(Utf8(get_currentLanguage())));
}

Ref<brisol::String> LocalizationService::GetDownloadLanguageCode()
{
    return Text(DownloadLanguageCodeOf(Utf8(get_currentLanguage())));
}

// Swaps only the table and its asset to the device's language; the current language, culture,
// fonts and event stay untouched. An asset that is already loaded is not read again.
void LocalizationService::LoadDeviceLanguageTable()
{
    if (languages.IsNull())
        return;
    const Ref<brisol::String> deviceLanguage = GetDeviceLanguage();
    for (size_t index = 0; index < languages->GetLength(); ++index)
    {
        Ref<OrvexEngine::TextAsset> asset = LanguageAt(index);
        if (!Exists(asset.Get()) || asset.Get() == loadedAsset.Get() ||
            !SameLowerCase(asset->get_name(), deviceLanguage))
            continue;
        table = KeyValueTextReader(*asset).ReadAll();
        loadedAsset = asset;
    }
}

// countryCode is a stored copy that changes only here; get_countryCode does not ask the device.
void LocalizationService::RefreshCountry()
{
    countryCode = K7PGetCountry();
}

// The caller makes sure that languages is not null and that index is within its length.
Ref<OrvexEngine::TextAsset> LocalizationService::LanguageAt(size_t index)
{
    return Ref<OrvexEngine::TextAsset>::FromObject(languages->GetObject(index).Get());
}

// True only when an asset of that name was found and its fonts could be applied. The caller has
// checked that languages is not null.
bool LocalizationService::LoadLanguage(const Ref<brisol::String>& name)
{
    if (IsEmpty(name))
    {
        // Forgetting the asset along with its texts matters: otherwise ApplyAsset would take the
        // emptied table for a loaded one and not read it again.
        table->Clear();
        loadedAsset = nullptr;
        return false;
    }
    for (size_t index = 0; index < languages->GetLength(); ++index)
    {
        Ref<OrvexEngine::TextAsset> asset = LanguageAt(index);
        if (Exists(asset.Get()) && SameLowerCase(asset->get_name(), name))
            return ApplyAsset(asset);
    }
    return false;
}

// The order is fixed: culture, table, broadcast, then the fonts, the loaded
// language, the picture and readiness.
bool LocalizationService::ApplyAsset(const Ref<OrvexEngine::TextAsset>& asset)
{
    Logger();
    const size_t row = FindLanguage(Utf8(language));
    // The row is found by exact name; for a name outside the table the previous culture stays in
    // force.
    if (row != kNoLanguage)
        m_Culture = brisol::FindNumberCulture(kLanguages[row].cultureName);
    // The table is read only when the asset changes, so applying the same one again costs no
    // parsing but still refreshes the scene and the fonts.
    if (asset.Get() != loadedAsset.Get())
    {
        table = KeyValueTextReader(*asset).ReadAll();
        loadedAsset = asset;
    }
    BroadcastRefresh();
    // A false result makes set_currentLanguage try the default language, although the table has
    // been replaced by then.
    return LoadFonts();
}

void LocalizationService::BroadcastRefresh()
{
    Ref<brisol::Array> objects = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::GameObject>();
    const Ref<brisol::String> message = Text(kLanguageRefreshMessage);
    for (size_t index = 0; index < objects->GetLength(); ++index)
    {
        auto object = Ref<OrvexEngine::GameObject>::FromObject(objects->GetObject(index).Get());
        // Most objects have no method for this message, and DontRequireReceiver keeps that from
        // counting as an error. Receivers get the service itself as the argument. Existence is
        // tested for each object in turn because an earlier receiver may have destroyed it.
        if (Exists(object.Get()))
            object->SendMessage(message, Ref<brisol::Object>(this),
                                OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void LocalizationService::RelocalizeTaggedObjects()
{
    Ref<brisol::Array> tagged = OrvexEngine::GameObject::FindGameObjectsWithTag(Text(kLocalizeTag));
    const Ref<brisol::String> componentName = Text(kLocalizeComponentName);
    for (size_t index = 0; tagged && index < tagged->GetLength(); ++index)
    {
        auto object = Ref<OrvexEngine::GameObject>::FromObject(tagged->GetObject(index).Get());
        if (!Exists(object.Get()))
            continue;
        Ref<OrvexEngine::Component> localize = object->get_transform()->GetComponent(componentName);
        if (!Exists(localize.Get()))
            continue;
        Ref<brisol::Exception> raised;
        // The call hands an exception back through raised instead of throwing it. It is raised
        // again below, which ends the loop and keeps set_currentLanguage from reaching the change
        // event.
        brisol::InvokeByName(localize.Get(), kLocalizeMethodName, nullptr, 0, &raised);
        if (raised)
            brisol::Raise(raised);
    }
}
} // namespace Game
