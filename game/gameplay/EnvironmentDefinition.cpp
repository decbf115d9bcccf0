/*
 * Reads an environment's definition from a text asset, derives what the track needs from it,
 * checks it against the catalogue and the resources, and can write it back to the project. Load is
 * the main path: construct with defaults, fill from JSON, compute the look-ahead margin,
 * optionally validate, then follow language changes and look up the display name. The margin and
 * the display name are derived values, so code that changes the distances or the name key has to
 * refresh them. The catalogue queries match entries by name.
 */
#include "game/gameplay/EnvironmentDefinition.h"

#include "game/common/EnvironmentNames.h"
#include "game/data/JsonText.h"
#include "game/data/LocalizationService.h"
#include "game/data/ReflectionSerializer.h"
#include "game/data/ResourceText.h"
#include "game/data/WholeFile.h"
#include "game/gameplay/EnvironmentCatalog.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Resources.h"

#include <algorithm>

namespace Game
{
namespace
{
Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

bool IsEmpty(const Ref<brisol::String>& text)
{
    // Treats null and zero length alike, so the checks in Validate need one test for both.
    return text.IsNull() || text->GetLength() == 0;
}

bool IsGameObjectResource(const Ref<brisol::String>& path)
{
    if (IsEmpty(path))
        return false;
    // The asset is actually loaded to learn its class, so a path that leads to another kind of
    // asset fails as a missing one does.
    const Ref<OrvexEngine::Object> asset = OrvexEngine::Resources::Load(path);
    return !asset.IsNull() && asset->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>());
}

// The catalogue entry named like the definition, loading the catalogue
// when it holds none yet.
Ref<EnvironmentCatalogEntry> CatalogEntryNamed(const Ref<brisol::String>& name)
{
    const Ref<EnvironmentCatalog::EntryList> entries = EnvironmentCatalog::GetEntries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<EnvironmentCatalogEntry> entry = entries->get_Item(i);
        // Compares the text, not the reference; the first entry with the name wins.
        if (!entry.IsNull() && brisol::StringEquals(entry->name.Get(), name.Get()))
            return entry;
    }
    return nullptr;
}

std::string MessageOf(const brisol::ScriptException& raised)
{
    return Utf8(raised.GetException()->m_Message);
}
} // namespace

BRISOL_REGISTER(EnvironmentDefinition, "Bilm", "Game")
void EnvironmentDefinition::Bind(brisol::ClassBuilder<EnvironmentDefinition>& c)
{
    c.Field("index", &EnvironmentDefinition::index);
    c.Field("name", &EnvironmentDefinition::name);
    c.Field("nameKey", &EnvironmentDefinition::nameKey);
    c.Field("displayName", &EnvironmentDefinition::displayName);
    c.Field("text5", &EnvironmentDefinition::text5);
    c.Field("text6", &EnvironmentDefinition::text6);
    c.Field("text7", &EnvironmentDefinition::text7);
    c.Field("text8", &EnvironmentDefinition::text8);
    c.Field("text9", &EnvironmentDefinition::text9);
    c.Field("text10", &EnvironmentDefinition::text10);
    c.Field("text11", &EnvironmentDefinition::text11);
    c.Field("text12", &EnvironmentDefinition::text12);
    c.Field("startPrefabName", &EnvironmentDefinition::startPrefabName);
    c.Field("startAreaName", &EnvironmentDefinition::startAreaName);
    c.Field("text15", &EnvironmentDefinition::text15);
    c.Field("text16", &EnvironmentDefinition::text16);
    c.Field("text17", &EnvironmentDefinition::text17);
    c.Field("text18", &EnvironmentDefinition::text18);
    c.Field("text19", &EnvironmentDefinition::text19);
    c.Field("text20", &EnvironmentDefinition::text20);
    c.Field("value21", &EnvironmentDefinition::value21);
    c.Field("value22", &EnvironmentDefinition::value22);
    c.Field("value23", &EnvironmentDefinition::value23);
    c.Field("distance1", &EnvironmentDefinition::distance1);
    c.Field("distance2", &EnvironmentDefinition::distance2);
    c.Field("distance3", &EnvironmentDefinition::distance3);
    c.Field("distance4", &EnvironmentDefinition::distance4);
    c.Field("distance5", &EnvironmentDefinition::distance5);
    c.Field("distance6", &EnvironmentDefinition::distance6);
    c.Field("distance7", &EnvironmentDefinition::distance7);
    c.Field("distance8", &EnvironmentDefinition::distance8);
    c.Field("distance9", &EnvironmentDefinition::distance9);
    c.Field("distance10", &EnvironmentDefinition::distance10);
    c.Field("text34", &EnvironmentDefinition::text34);
    c.Field("text35", &EnvironmentDefinition::text35);
    c.Field("text36", &EnvironmentDefinition::text36);
    c.Field("text37", &EnvironmentDefinition::text37);
    c.Field("text38", &EnvironmentDefinition::text38);
    c.Field("text39", &EnvironmentDefinition::text39);
    c.Field("count40", &EnvironmentDefinition::count40);
    c.Method<&EnvironmentDefinition::GetLookAheadMargin>("GetLookAheadMargin");
    c.Method<&EnvironmentDefinition::GetDistance7>("GetDistance7");
    c.Method<&EnvironmentDefinition::GetDisplayName>("GetDisplayName");
    c.Method<&EnvironmentDefinition::RefreshDisplayName>("RefreshDisplayName");
    c.Method<&EnvironmentDefinition::OnLanguageChanged>("OnLanguageChanged");
}

GameLogger& EnvironmentDefinition::Logger()
{
    static GameLogger logger("EnvironmentDefinition");
    return logger;
}

void EnvironmentDefinition::ctor()
{
    // Gives every text field a string object, so a field that is never filled is not null. A new
    // text field has to be added to this list as well as to Bind.
    for (Ref<brisol::String>* text : {&name,   &nameKey, &displayName, &text5,  &text6,  &text7,  &text8,
                                      &text9,  &text10,  &text11,      &text12, &startPrefabName,
                                      &startAreaName,    &text15,      &text16, &text17, &text18, &text19,
                                      &text20, &text34,  &text35,      &text36, &text37, &text38, &text39})
        *text = Text("");
    // Starting distances for a definition that has not been filled. The margin derived from them
    // is not set here; Load and FromDictionary compute it after filling.
    distance1 = 200.0f;
    distance2 = 350.0f;
    distance3 = 250.0f;
    distance4 = 350.0f;
    distance5 = 120.0f;
    distance6 = 220.0f;
    distance7 = 10000.0f;
    distance8 = 1000.0f;
    distance9 = 1000.0f;
    distance10 = 1000.0f;
    count40 = 4;
}

bool EnvironmentDefinition::Load(Ref<brisol::String> environmentName, Ref<EnvironmentDefinition>& definition,
                                 bool validate)
{
    // Cleared first, so a load that raises leaves the caller with null and not with an earlier
    // definition.
    definition = nullptr;
    Ref<EnvironmentDefinition> loaded = brisol::New<EnvironmentDefinition>();
    try
    {
        const std::string resource = kEnvironmentDefinitionPrefix + Utf8(environmentName);
        const Ref<brisol::String> text = LoadResourceText(resource.c_str());
        // Raised so that the handler below logs a missing asset like any other failure and returns
        // false.
        if (text.IsNull())
            brisol::RaiseNullReference(("No text asset " + resource).c_str());
        // An unreadable text is only logged and the load goes on with what the object holds. If
        // validation was not asked for, the result can still be true.
        if (!ReflectionSerializer::FromJson(Ref<brisol::Object>(loaded.Get()), text.Get()))
            Logger().WarningFormat("Environment definition not read from: {0}", Utf8(text).c_str());
        // The track and the run controller read the margin of a loaded
        // definition, so it is computed here as after any other fill.
        loaded->lookAheadMargin = loaded->ComputeLookAheadMargin();
        bool result = true;
        // A failed validation does not stop the load: the caller gets false together with a
        // usable, non-null definition. Only a raised exception gives false with null, so the two
        // cases can be told apart by the reference.
        if (validate)
            result = loaded->Validate();
        // Done whatever the validation said, so a definition that failed it follows the language
        // too, until StopFollowingLanguage is called on it.
        LocalizationService::add_LanguageChanged(
            brisol::MakeDelegate<LanguageChangedHandler, &EnvironmentDefinition::OnLanguageChanged>(loaded));
        loaded->RefreshDisplayName();
        definition = loaded;
        return result;
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Error("Environment definition failed to load: " + MessageOf(raised));
        return false;
    }
}

void EnvironmentDefinition::FromDictionary(Ref<JsonObject> dictionary)
{
    // A null dictionary leaves the object as it was, margin included.
    if (dictionary.IsNull())
    {
        Logger().Warning("No dictionary to read an environment definition from");
        return;
    }
    ReflectionSerializer::FromDictionary(Ref<brisol::Object>(this), dictionary);
    // The margin is not among the bound fields and depends on three distances that may just have
    // changed, so it is computed again after the fill.
    lookAheadMargin = ComputeLookAheadMargin();
}

Ref<JsonObject> EnvironmentDefinition::ToDictionary()
{
    return ReflectionSerializer::ToDictionary(Ref<brisol::Object>(this));
}

float EnvironmentDefinition::ComputeLookAheadMargin() const
{
    // Takes the largest of distance2, distance4, distance6 and a floor of 50, then adds 50. The
    // constructor's 350, 350 and 220 give 400; three zeros give 100, the smallest possible result.
    return std::max(std::max(std::max(50.0f, distance2), distance4), distance6) + 50.0f;
}

// Before the texts are ready the key stands for its text, as it does for a
// key without one; the language change that readies them refreshes it. A
// definition loaded early must not make a localisation service of its own.
Ref<brisol::String> EnvironmentDefinition::RefreshDisplayName()
{
    displayName = LocalizationService::IsReady() ? LocalizationService::GetOrCreateInstance()->Get(nameKey) : nameKey;
    return displayName;
}

void EnvironmentDefinition::OnLanguageChanged(Ref<brisol::String>)
{
    // The language passed in is not needed: the text is looked up again through the name key.
    RefreshDisplayName();
}

void EnvironmentDefinition::StopFollowingLanguage()
{
    // Load keeps no copy of its delegate, so an equal one is built here from the same method and
    // object in order to remove it.
    LocalizationService::remove_LanguageChanged(
        brisol::MakeDelegate<LanguageChangedHandler, &EnvironmentDefinition::OnLanguageChanged>(
            Ref<EnvironmentDefinition>(this)));
}

bool EnvironmentDefinition::Validate()
{
    // Index 0 is valid; only negative values count as missing. The checks stop at the first
    // failure, so one warning is logged at a time, and the ones that load assets come last.
    if (index < 0)
    {
        Logger().Warning("Environment definition without an index");
        return false;
    }
    if (IsEmpty(name))
    {
        Logger().Warning("Environment definition without a name");
        return false;
    }
    // Must come before the name lookup, which searches the shared entries. It also has an effect
    // beyond this definition: the catalogue is reread on each validation, replacing entries put
    // there through SetEntries.
    if (!EnvironmentCatalog::LoadFromResources())
    {
        Logger().Warning("Environment catalogue not loaded");
        return false;
    }
    // A definition has to be listed under exactly its own name, since later queries find its entry
    // by that name.
    if (CatalogEntryNamed(name).IsNull())
    {
        Logger().Warning("Environment not in the catalogue: " + Utf8(name));
        return false;
    }
    if (IsEmpty(nameKey))
    {
        displayName = Text("(unnamed environment)");
        Logger().Warning("Environment definition without a display name key");
        return false;
    }
    // The start prefab and the start area must both load as game objects; either one missing fails
    // the definition.
    if (!IsGameObjectResource(startPrefabName))
    {
        Logger().Warning("Environment start prefab missing: " + Utf8(startPrefabName));
        return false;
    }
    if (!IsGameObjectResource(startAreaName))
    {
        Logger().Warning("Environment start area missing: " + Utf8(startAreaName));
        return false;
    }
    return true;
}

bool EnvironmentDefinition::SaveToProject()
{
    // The file is named after the environment, so saving two definitions with the same name writes
    // to the same path.
    const std::string path = Utf8(OrvexEngine::Application::get_dataPath()) + "/" + kEnvironmentProjectFolder +
                             "/" + kEnvironmentProjectSubfolder + "/" + Utf8(name) +
                             kEnvironmentDefinitionExtension;
    Logger().Info("Saving the environment definition to " + path);
    try
    {
        std::string error;
        // A failed write comes back as false with the error text, while serializing may raise;
        // both are logged as warnings and return false.
        if (!WriteWholeFile(path, Utf8(ReflectionSerializer::ToJson(Ref<brisol::Object>(this))), &error))
        {
            Logger().Warning("Environment definition not saved: " + error);
            return false;
        }
        return true;
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("Environment definition not saved: " + MessageOf(raised));
        return false;
    }
}

bool EnvironmentDefinition::IsCatalogFlagSet() const
{
    const Ref<EnvironmentCatalogEntry> entry = CatalogEntryNamed(name);
    // The flag reported is the entry's separateContent; an environment the catalogue does not list
    // gives false.
    return !entry.IsNull() && entry->separateContent;
}

bool EnvironmentDefinition::IsSelfContained() const
{
    const Ref<EnvironmentCatalogEntry> entry = CatalogEntryNamed(name);
    // Being built in is not enough: an entry with both flags set gives false, as does a name
    // without an entry.
    return !entry.IsNull() && entry->builtIn && !entry->separateContent;
}
} // namespace Game
