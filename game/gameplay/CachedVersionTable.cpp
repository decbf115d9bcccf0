/*
 * Keeps a persistent list of bundles with the version stored on the device and the latest version
 * known. Load and Save move the list between memory and a JSON file, with FromJson and ToJson
 * doing the conversion. The lookups and setters go through Find, which matches by name. SetVersion
 * and InvalidatePromoBundle save at once, SetLatest saves on request, and PruneMissing changes
 * memory only. Read and write failures handled here end in a logged warning, and an unreadable
 * table is replaced by an empty one.
 */
#include "game/gameplay/CachedVersionTable.h"

#include "game/common/BundleNames.h"
#include "game/data/JsonText.h"
#include "game/data/ReflectionSerializer.h"
#include "game/data/WholeFile.h"
#include "game/services/BundleDownload.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/File.h"

#include <fstream>
#include <sstream>

namespace Game
{
namespace
{
constexpr char kEntriesKey[] = "entries";

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

bool SameName(const Ref<CachedVersionEntry>& entry, const Ref<brisol::String>& name)
{
    return brisol::StringEquals(entry->name.Get(), name.Get());
}

// Where a bundle outside the game's table is kept once downloaded.
std::string DownloadedFilePath(const Ref<CachedVersionEntry>& entry)
{
    // The version is part of the file name, so changing an entry's version also changes which file
    // is looked for.
    return PersistentFilePath(Utf8(entry->name) + kBundleFileSeparator + kBundlePlatformTag + kBundleFileSeparator +
                              std::to_string(entry->version) + kBundleFileSuffix);
}
} // namespace

BRISOL_REGISTER(CachedVersionEntry, "Bilm", "Game")
void CachedVersionEntry::Bind(brisol::ClassBuilder<CachedVersionEntry>& c)
{
    c.Field("name", &CachedVersionEntry::name);
    c.Field("version", &CachedVersionEntry::version);
    c.Field("latest", &CachedVersionEntry::latest);
}

void CachedVersionEntry::ctor()
{
    name = Text("");
}

Ref<brisol::String> CachedVersionEntry::ToJson()
{
    return ReflectionSerializer::ToJson(Ref<brisol::Object>(this));
}

BRISOL_REGISTER(CachedVersionTable, "Bilm", "Game")
void CachedVersionTable::Bind(brisol::ClassBuilder<CachedVersionTable>& c)
{
    c.Field("entries", &CachedVersionTable::entries);
    c.Method<&CachedVersionTable::Find>("Find");
    c.Method<&CachedVersionTable::GetLatest>("GetLatest");
    c.Method<&CachedVersionTable::IsUpToDate>("IsUpToDate");
    c.Method<&CachedVersionTable::HasAtLeast>("HasAtLeast");
}

GameLogger& CachedVersionTable::Logger()
{
    // Built on first use and shared by all tables.
    static GameLogger logger("Game.CachedVersionTable");
    return logger;
}

void CachedVersionTable::ctor()
{
    entries = brisol::New<EntryList>();
}

Ref<brisol::String> CachedVersionTable::GetPath()
{
    return Text(PersistentFilePath(kCachedVersionFile));
}

Ref<brisol::String> CachedVersionTable::ToJson()
{
    // The result is an object whose one key, "entries", holds an array with one object per entry,
    // in list order. FromJson expects the same shape.
    Ref<JsonList> list = NewJsonList();
    for (const Ref<CachedVersionEntry>& entry : *entries)
        list->Add(Ref<brisol::Object>(ReflectionSerializer::ToDictionary(Ref<brisol::Object>(entry))));
    Ref<JsonObject> table = NewJsonObject();
    table->Add(Text(kEntriesKey), Ref<brisol::Object>(list));
    return JsonText::Serialize(Ref<brisol::Object>(table));
}

bool CachedVersionTable::FromJson(const Ref<brisol::String>& text)
{
    // Entries are collected in a separate list and assigned only after the last one has been read,
    // so a failure halfway never leaves a partly filled table.
    Ref<EntryList> read = brisol::New<EntryList>();
    try
    {
        const Ref<JsonObject> table = AsJsonObject(JsonText::Deserialize(text.Get()));
        Ref<brisol::Object> listed;
        // Text that is no object, has no "entries" key or holds something other than a list there
        // ends up as a null list, which empties the table and returns false.
        const Ref<JsonList> list =
            table.IsNull() || !table->TryGetValue(Text(kEntriesKey), listed) ? nullptr : AsJsonList(listed);
        if (list.IsNull())
        {
            entries = brisol::New<EntryList>();
            return false;
        }
        for (const Ref<brisol::Object>& item : *list)
        {
            const Ref<JsonObject> fields = AsJsonObject(item);
            if (fields.IsNull())
                brisol::Raise<brisol::FormatException>("An entry of the table is no object");
            Ref<CachedVersionEntry> entry = brisol::New<CachedVersionEntry>();
            ReflectionSerializer::FromDictionary(Ref<brisol::Object>(entry), fields);
            // Keeps a name present on every entry read, as ctor does for new ones.
            if (entry->name.IsNull())
                entry->name = Text("");
            read->Add(entry);
        }
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("The cached version table is unreadable: " + raised.GetException()->GetMessageUTF8());
        entries = brisol::New<EntryList>();
        return false;
    }
    entries = read;
    return true;
}

void CachedVersionTable::Load()
{
    const Ref<brisol::String> path = GetPath();
    // A missing file is no error: the current entries stay as they are and nothing is logged.
    if (brisol::IsNullOrEmpty(path.Get()) || !brisol::File::Exists(path))
        return;
    std::ifstream file(Utf8(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // A file that failed to open is neither good nor at its end, so it is caught here before any
    // parsing.
    if (!file.good() && !file.eof())
    {
        Logger().Warning("The cached version table cannot be read; it starts empty");
        entries = brisol::New<EntryList>();
        return;
    }
    if (!FromJson(Text(bytes.str())))
        Logger().Warning("The cached version file holds no table; it starts empty");
}

void CachedVersionTable::Save()
{
    const std::string path = Utf8(GetPath());
    // This text is reported when there is no path; once WriteWholeFile is called, it receives the
    // string to describe its own failure.
    std::string error = "no persistent data folder";
    if (path.empty() || !WriteWholeFile(path, Utf8(ToJson()), &error))
        Logger().Warning("The cached version table was not saved: " + error);
}

void CachedVersionTable::Delete()
{
    const Ref<brisol::String> path = GetPath();
    // Removes only the file; the entries in memory stay, and a later Save writes them out again.
    if (!brisol::IsNullOrEmpty(path.Get()) && brisol::File::Exists(path))
        brisol::File::Delete(path);
}

Ref<CachedVersionEntry> CachedVersionTable::Find(Ref<brisol::String> bundleName)
{
    // A linear scan in which the first match wins. The returned entry is the table's own object,
    // so callers that change it change the table.
    for (const Ref<CachedVersionEntry>& entry : *entries)
    {
        if (SameName(entry, bundleName))
            return entry;
    }
    return nullptr;
}

void CachedVersionTable::PruneMissing()
{
    for (const Ref<CachedVersionEntry>& entry : *entries)
    {
        // Bundles marked in the cache are accepted without looking for a downloaded file.
        if (BundleDownload::IsCacheMarked(entry->name))
            continue;
        // The path has to be built before the version is overwritten, because it contains the
        // version.
        const std::string path = DownloadedFilePath(entry);
        if (path.empty() || !brisol::File::Exists(Text(path)))
            entry->version = CachedVersionEntry::kStale;
    }
}

void CachedVersionTable::InvalidatePromoBundle()
{
    const Ref<CachedVersionEntry> entry = Find(Text(kPromoBundleName));
    if (entry.IsNull())
        return;
    entry->version = CachedVersionEntry::kStale;
    Save();
}

bool CachedVersionTable::SetLatest(Ref<brisol::String> bundleName, int32_t latestVersion, bool save)
{
    const Ref<CachedVersionEntry> entry = Find(bundleName);
    // The latest version only rises: with 5 recorded, 5 or 4 changes nothing and returns false,
    // while 6 is stored. An unknown bundle is not added.
    if (entry.IsNull() || entry->latest >= latestVersion)
        return false;
    entry->latest = latestVersion;
    if (save)
        Save();
    return true;
}

int32_t CachedVersionTable::GetLatest(Ref<brisol::String> bundleName)
{
    const Ref<CachedVersionEntry> entry = Find(bundleName);
    // An unknown bundle gives -1.
    return entry.IsNull() ? -1 : entry->latest;
}

bool CachedVersionTable::IsUpToDate(Ref<brisol::String> bundleName)
{
    const Ref<CachedVersionEntry> entry = Find(bundleName);
    // A stored version 4 with latest 5 is out of date; 5 or 6 is up to date. An unknown bundle
    // never is.
    return !entry.IsNull() && entry->version >= entry->latest;
}

bool CachedVersionTable::HasAtLeast(Ref<brisol::String> bundleName, int32_t minimum)
{
    const Ref<CachedVersionEntry> entry = Find(bundleName);
    return !entry.IsNull() && entry->version >= minimum;
}

void CachedVersionTable::SetVersion(Ref<brisol::String> bundleName, int32_t storedVersion)
{
    Ref<CachedVersionEntry> entry = Find(bundleName);
    if (entry.IsNull())
    {
        entry = brisol::New<CachedVersionEntry>();
        entry->name = bundleName.IsNull() ? Text("") : bundleName;
        // A new entry takes the stored version as its latest too, so it counts as up to date until
        // SetLatest raises the number. For a known bundle, `latest` is left alone.
        entry->latest = storedVersion;
        entries->Add(entry);
    }
    entry->version = storedVersion;
    Save();
}

Ref<brisol::String> CachedVersionTable::SerializerSelfCheck()
{
    // Sends two sample entries through ToJson and FromJson and returns the second table's JSON, so
    // a caller can see whether names and versions survive the round trip. It uses temporary tables
    // and touches no file.
    Ref<CachedVersionTable> first = brisol::New<CachedVersionTable>();
    const std::pair<const char*, int32_t> samples[] = {{"sample-a", 3}, {"sample-b", 6}};
    for (const auto& [sampleName, sampleVersion] : samples)
    {
        Ref<CachedVersionEntry> entry = brisol::New<CachedVersionEntry>();
        entry->name = Text(sampleName);
        entry->version = sampleVersion;
        first->entries->Add(entry);
    }
    Ref<CachedVersionTable> second = brisol::New<CachedVersionTable>();
    second->FromJson(first->ToJson());
    return second->ToJson();
}
} // namespace Game
