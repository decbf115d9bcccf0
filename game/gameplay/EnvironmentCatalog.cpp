/*
 * Holds the list of catalogue entries in one static slot and moves it between JSON text and
 * memory. Loading clears the shared list, unwraps the envelope and turns each list element into an
 * entry; saving runs the same path backwards into a project file. Failures raised while parsing or
 * serializing are caught here, logged and returned as false. Lookups and the duplicate check walk
 * the list as it stands, so their answers depend on what was last loaded or set.
 */
#include "game/gameplay/EnvironmentCatalog.h"

#include "game/common/EnvironmentNames.h"
#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"

#include <unordered_map>
#include <vector>

namespace Game
{
namespace
{
// Starts as an empty list, so the entries can be read before the first load.
brisol::ClassStatic<Ref<EnvironmentCatalog::EntryList>> s_Entries{
    [] { return brisol::New<EnvironmentCatalog::EntryList>(); }};

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

std::string MessageOf(const brisol::ScriptException& raised)
{
    return Utf8(raised.GetException()->m_Message);
}

// A present value must be a boolean.
void ReadFlag(const Ref<JsonObject>& dictionary, const char* key, bool& flag)
{
    Ref<brisol::Object> value;
    // An absent key leaves the flag as the entry's construction set it.
    if (TryGetEntry(dictionary, key, value))
        flag = BooleanOf(value);
}

void ReadName(const Ref<JsonObject>& dictionary, const char* key, Ref<brisol::String>& text)
{
    Ref<brisol::Object> value;
    if (TryGetEntry(dictionary, key, value))
        text = TextOf(value);
}

void LogLoadError(const std::string& message)
{
    const std::string text = "Environment catalogue not loaded: " + message;
    // Outside play mode the message goes to the engine's debug log instead of the catalogue's
    // logger.
    if (OrvexEngine::Application::get_isPlaying())
        EnvironmentCatalog::Logger().Error(text);
    else
        OrvexEngine::Debug::LogError(Ref<brisol::Object>(Text(text.c_str()).Get()));
}
} // namespace

BRISOL_REGISTER(EnvironmentCatalogEntry, "Bilm", "Game")
void EnvironmentCatalogEntry::Bind(brisol::ClassBuilder<EnvironmentCatalogEntry>& c)
{
    c.Field("name", &EnvironmentCatalogEntry::name);
    c.Field("bundleName", &EnvironmentCatalogEntry::bundleName);
    c.Field("builtIn", &EnvironmentCatalogEntry::builtIn);
    c.Field("separateContent", &EnvironmentCatalogEntry::separateContent);
}

void EnvironmentCatalogEntry::ctor()
{
    name = Text("");
    bundleName = Text("");
}

Ref<EnvironmentCatalogEntry> EnvironmentCatalogEntry::Make(Ref<brisol::String> name, Ref<brisol::String> bundleName,
                                                           bool builtIn, bool separateContent)
{
    Ref<EnvironmentCatalogEntry> entry = brisol::New<EnvironmentCatalogEntry>();
    entry->name = std::move(name);
    entry->bundleName = std::move(bundleName);
    entry->builtIn = builtIn;
    entry->separateContent = separateContent;
    return entry;
}

Ref<EnvironmentCatalogEntry> EnvironmentCatalogEntry::FromDictionary(const Ref<JsonObject>& dictionary)
{
    Ref<EnvironmentCatalogEntry> entry = brisol::New<EnvironmentCatalogEntry>();
    // A null dictionary gives a newly constructed entry, not null, so the caller can add the
    // result without a check.
    if (dictionary.IsNull())
        return entry;
    ReadName(dictionary, kCatalogNameKey, entry->name);
    ReadName(dictionary, kCatalogBundleKey, entry->bundleName);
    ReadFlag(dictionary, kCatalogBuiltInKey, entry->builtIn);
    ReadFlag(dictionary, kCatalogSeparateKey, entry->separateContent);
    return entry;
}

Ref<JsonObject> EnvironmentCatalogEntry::ToDictionary()
{
    // Writes the same four keys that FromDictionary reads; a new field needs a line in both to
    // survive a save and a load.
    Ref<JsonObject> dictionary = NewJsonObject();
    dictionary->Add(Text(kCatalogNameKey), Ref<brisol::Object>(name.Get()));
    dictionary->Add(Text(kCatalogBundleKey), Ref<brisol::Object>(bundleName.Get()));
    dictionary->Add(Text(kCatalogBuiltInKey), brisol::Box(builtIn));
    dictionary->Add(Text(kCatalogSeparateKey), brisol::Box(separateContent));
    return dictionary;
}

Ref<brisol::String> EnvironmentCatalogEntry::ToJson()
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}

bool EnvironmentCatalogEntryComparer::Equals(const EnvironmentCatalogEntry* a, const EnvironmentCatalogEntry* b)
{
    // Also makes two null entries equal, which HasNoDuplicates relies on when a list holds nulls.
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return brisol::StringEquals(a->name.Get(), b->name.Get()) &&
           brisol::StringEquals(a->bundleName.Get(), b->bundleName.Get()) && a->builtIn == b->builtIn &&
           a->separateContent == b->separateContent;
}

int32_t EnvironmentCatalogEntryComparer::GetHashCode(const EnvironmentCatalogEntry* entry)
{
    // Entries without a name share hash 0 whatever their other fields hold; Equals then tells them
    // apart.
    if (entry == nullptr || entry->name.IsNull())
        return 0;
    // Unsigned arithmetic wraps as the runtime's 32-bit sums do.
    const uint32_t sum = brisol::ObjectHashCode(entry->name.Get()) +
                         (entry->bundleName.IsNull() ? 0u : brisol::ObjectHashCode(entry->bundleName.Get())) +
                         (entry->builtIn ? 1u : 0u);
    // With string hashes of 10 and 20, a built-in entry gives 31 and one that is not built in
    // gives 30.
    return static_cast<int32_t>(sum);
}

GameLogger& EnvironmentCatalog::Logger()
{
    static GameLogger logger("EnvironmentCatalog");
    return logger;
}

Ref<EnvironmentCatalog::EntryList> EnvironmentCatalog::GetEntries()
{
    // Hands out the shared list itself, so a later load changes what the caller holds.
    return *s_Entries;
}

void EnvironmentCatalog::SetEntries(Ref<EntryList> entries)
{
    // Null is replaced by an empty list because the other methods use the slot without a null
    // check.
    s_Entries = entries.IsNull() ? brisol::New<EntryList>() : std::move(entries);
}

bool EnvironmentCatalog::LoadFromResources()
{
    // Cleared before the asset is looked up, so a missing asset leaves an empty catalogue, not the
    // previous one.
    s_Entries.Get()->Clear();
    const Ref<brisol::String> text = LoadResourceText(kEnvironmentCatalogName);
    if (text.IsNull())
    {
        LogLoadError(std::string("no text asset ") + kEnvironmentCatalogName);
        return false;
    }
    return LoadFromText(text.Get());
}

bool EnvironmentCatalog::LoadFromText(const brisol::String* text)
{
    // The list object is kept and refilled, so references obtained earlier through GetEntries see
    // the new entries.
    const Ref<EntryList> entries = *s_Entries;
    entries->Clear();
    try
    {
        const Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text));
        // Raised instead of returned, so that the handler below does the logging for every parse
        // failure.
        if (envelope.IsNull())
            brisol::Raise<brisol::InvalidCastException>("The catalogue is no JSON object");
        const Ref<JsonList> list = AsJsonList(envelope->get_Item(Text(kDigestDataKey)));
        if (list.IsNull())
            brisol::Raise<brisol::InvalidCastException>("The catalogue's data is no list");
        // Each element is added as soon as it is read: if the third of five raises, the first two
        // stay in the list. An element that is no JSON object still adds an entry, with the values
        // of a new one.
        for (int32_t i = 0; i < list->get_Count(); ++i)
            entries->Add(EnvironmentCatalogEntry::FromDictionary(AsJsonObject(list->get_Item(i))));
        return true;
    }
    catch (const brisol::ScriptException& raised)
    {
        LogLoadError(MessageOf(raised));
        return false;
    }
}

bool EnvironmentCatalog::SaveToProject()
{
    const std::string path = Utf8(OrvexEngine::Application::get_dataPath()) + "/" + kEnvironmentProjectFolder +
                             "/" + kEnvironmentProjectSubfolder + "/" + kEnvironmentCatalogFileName;
    try
    {
        Ref<JsonList> list = NewJsonList();
        const Ref<EntryList> entries = *s_Entries;
        for (int32_t i = 0; i < entries->get_Count(); ++i)
            list->Add(Ref<brisol::Object>(entries->get_Item(i)->ToDictionary().Get()));
        // The list is wrapped before it is written because LoadFromText expects an envelope with
        // the list under a key, not a bare list.
        const Ref<brisol::String> text =
            JsonText::Serialize(Ref<brisol::Object>(SaveDigest::Wrap(Ref<brisol::Object>(list.Get())).Get()));
        std::string error;
        // A failed write is reported through the return value and the error text, while
        // serializing can raise; both end in a logged false.
        if (!WriteWholeFile(path, Utf8(text), &error))
        {
            Logger().Error("Environment catalogue not saved: " + error);
            return false;
        }
        return true;
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Error("Environment catalogue not saved: " + MessageOf(raised));
        return false;
    }
}

Ref<EnvironmentCatalogEntry> EnvironmentCatalog::FindByBundle(const Ref<brisol::String>& bundleName)
{
    const Ref<EntryList> entries = *s_Entries;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<EnvironmentCatalogEntry> entry = entries->get_Item(i);
        // Compares the text of the bundle names; the first match in list order wins when several
        // entries share a bundle.
        if (!entry.IsNull() && brisol::StringEquals(entry->bundleName.Get(), bundleName.Get()))
            return entry;
    }
    return nullptr;
}

bool EnvironmentCatalog::HasNoDuplicates()
{
    const Ref<EntryList> entries = *s_Entries;
    // Keyed by hash alone, and a multimap because different entries can share a hash, for instance
    // two that differ only in separateContent. The raw pointers rely on the list keeping its
    // entries while the scan runs.
    std::unordered_multimap<int32_t, const EnvironmentCatalogEntry*> seen;
    int32_t distinct = 0;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const EnvironmentCatalogEntry* entry = entries->get_Item(i).Get();
        const int32_t hash = EnvironmentCatalogEntryComparer::GetHashCode(entry);
        bool found = false;
        // Only earlier entries with the same hash are compared in full, and the walk stops at the
        // first equal one.
        for (auto [it, end] = seen.equal_range(hash); it != end && !found; ++it)
            found = EnvironmentCatalogEntryComparer::Equals(it->second, entry);
        if (!found)
        {
            seen.emplace(hash, entry);
            ++distinct;
        }
    }
    // Three entries of which two are equal give 2 distinct against a count of 3, so false; an
    // empty list gives true.
    return distinct == entries->get_Count();
}
} // namespace Game
