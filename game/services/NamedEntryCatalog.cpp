/*
 * Keeps one class-wide list of named entries, filled from the shipped table and written back by
 * SaveToDataPath. Loading unwraps a digest envelope, checks it, and turns each row into an entry;
 * saving wraps the rows in the same kind of envelope. The lookups walk or index the shared list
 * directly, so they see whatever the last load left there.
 */
#include "game/services/NamedEntryCatalog.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "scriptapi/Application.h"
#include "scriptapi/Random.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<NamedEntryCatalog::EntryList>> s_Entries(+[]() {
    return brisol::New<NamedEntryCatalog::EntryList>();
});
} // namespace

BRISOL_REGISTER(NamedEntry, "Bilm", "Game")
void NamedEntry::Bind(brisol::ClassBuilder<NamedEntry>& c)
{
    c.Field("NameKey", &NamedEntry::NameKey);
    c.Field("SecondKey", &NamedEntry::SecondKey);
    c.Field("Id", &NamedEntry::Id);
}

void NamedEntry::ctor()
{
    NameKey = Key("");
    SecondKey = Key("");
    Id = 0;
}

// Absent keys leave their fields as they were. The index is written by ToDictionary as a boxed
// number, not as text, unlike the numbers of the item table.
void NamedEntry::FromDictionary(const Ref<JsonObject>& record)
{
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    Ref<brisol::Object> value;
    if (TryGetEntry(record, kNameKey, value))
        NameKey = TextOf(value);
    if (TryGetEntry(record, kSecondKey, value))
        SecondKey = TextOf(value);
    if (TryGetEntry(record, kIndexKey, value))
        Id = JsonValue::ToInt(value);
}

Ref<JsonObject> NamedEntry::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kNameKey), NameKey);
    record->Add(Key(kSecondKey), SecondKey);
    record->Add(Key(kIndexKey), BoxedInt(Id));
    return record;
}

Ref<brisol::String> NamedEntry::ToJson() const
{
    return JsonCodec::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}

BRISOL_REGISTER(NamedEntryCatalog, "Bilm", "Game")
void NamedEntryCatalog::Bind(brisol::ClassBuilder<NamedEntryCatalog>&) {}

GameLogger& NamedEntryCatalog::Logger()
{
    static GameLogger logger("NamedEntryCatalog");
    return logger;
}

const Ref<NamedEntryCatalog::EntryList>& NamedEntryCatalog::Entries()
{
    return *s_Entries;
}

void NamedEntryCatalog::Load()
{
    Ref<brisol::String> text = LoadResourceText(kNamedEntryTableName);
    // Returning before LoadFromText is what keeps the earlier entries, since that method clears
    // the list first.
    if (text.IsNull())
    {
        Logger().Warning(std::string("Named entry table missing: ") + kNamedEntryTableName);
        return;
    }
    LoadFromText(text);
}

void NamedEntryCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    // Cleared in place before any check, so the list object stays the same and a rejected text
    // leaves it empty.
    Entries()->Clear();
    Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
    if (!SaveDigest::Verify(envelope))
        return;
    Ref<brisol::Object> data;
    // The answer is not tested here: data stays null without the key, and the list check below
    // decides.
    TryGetEntry(envelope, kDigestDataKey, data);
    Ref<JsonList> rows = AsJsonList(data);
    if (rows.IsNull())
        return;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<brisol::Object> row = rows->get_Item(index);
        Ref<JsonObject> record = AsJsonObject(row);
        // Rows before the bad one are already in the list and stay there when this raises. A null
        // row has no class to report, so it is named as a plain Object.
        if (record.IsNull())
            brisol::RaiseInvalidCast(row.IsNull() ? brisol::ClassOf<brisol::Object>() : row->GetClass(),
                                     brisol::ClassOf<JsonObject>());
        Ref<NamedEntry> entry = brisol::New<NamedEntry>();
        entry->FromDictionary(record);
        Entries()->Add(entry);
    }
}

Ref<NamedEntry> NamedEntryCatalog::FindById(int32_t id)
{
    // With duplicate indexes the first in table order wins.
    for (int32_t index = 0; index < Entries()->get_Count(); ++index)
    {
        if (Entries()->get_Item(index)->Id == id)
            return Entries()->get_Item(index);
    }
    return nullptr;
}

Ref<NamedEntry> NamedEntryCatalog::GetRandom()
{
    if (Entries()->get_Count() == 0)
        return nullptr;
    // The upper bound is exclusive: three entries give index 0, 1 or 2. An empty list has no valid
    // index, hence the test above.
    return Entries()->get_Item(OrvexEngine::Random::Range(0, Entries()->get_Count()));
}

void NamedEntryCatalog::SaveToDataPath()
{
    const std::string separator(1, static_cast<char>(brisol::Path::get_DirectorySeparatorChar()));
    const std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_dataPath().Get()) +
                             separator + kTableWriteFolder + separator + kNamedEntryTableFile;
    Ref<JsonList> rows = NewJsonList();
    for (int32_t index = 0; index < Entries()->get_Count(); ++index)
        rows->Add(Entries()->get_Item(index)->ToDictionary());
    std::string error;
    // A failed write is only logged and nothing is raised, so the caller does not learn of it.
    if (!WriteWholeFile(path, JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(rows).Get())),
                        &error))
        Logger().Warning("Named entry table not written: " + error);
}
} // namespace Game
