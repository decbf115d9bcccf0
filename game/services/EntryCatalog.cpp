#include "game/services/EntryCatalog.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "game/data/TableRows.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Random.h"

#include <vector>

BRISOL_REGISTER_ENUM(Game::EntryKind, "Bilm", "Game", "EntryKind")
{
    c.Value("Common", Game::EntryKind::Common);
    c.Value("Rare", Game::EntryKind::Rare);
    c.Value("Special", Game::EntryKind::Special);
}

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<EntryCatalog::EntryList>> s_Entries;
} // namespace

BRISOL_REGISTER(CatalogEntry, "Bilm", "Game")
void CatalogEntry::Bind(brisol::ClassBuilder<CatalogEntry>& c)
{
    c.Field("Id", &CatalogEntry::Id);
    c.Field("Name", &CatalogEntry::Name);
    c.Field("Values", &CatalogEntry::Values);
    c.Field("Items", &CatalogEntry::Items);
    c.Field("Kind", &CatalogEntry::Kind);
}

void CatalogEntry::ctor(Ref<JsonObject> record)
{
    Values = NewJsonObject();
    Items = NewJsonList();
    if (record.IsNull())
        return;
    Ref<brisol::Object> value;
    if (TryGetEntry(record, kRowIdColumn, value))
        Id = JsonValue::ToInt(value);
    if (TryGetEntry(record, kNameKey, value))
        Name = TextOf(value);
    if (TryGetEntry(record, kEntryValuesKey, value) && AsJsonObject(value))
        Values = AsJsonObject(value);
    if (TryGetEntry(record, kEntryItemsKey, value) && AsJsonList(value))
        Items = AsJsonList(value);
    if (TryGetEntry(record, kKindKey, value))
        Kind = static_cast<EntryKind>(JsonValue::ToInt(value));
}

GameLogger& EntryCatalog::Logger()
{
    static GameLogger logger("EntryCatalog");
    return logger;
}

const Ref<EntryCatalog::EntryList>& EntryCatalog::Entries()
{
    return *s_Entries;
}

bool EntryCatalog::Load()
{
    const Ref<brisol::String> text = LoadTableText(Logger(), "Entry", kEntryTableName);
    return !text.IsNull() && LoadFromText(text);
}

bool EntryCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    if (s_Entries->IsNull())
        s_Entries = brisol::New<EntryList>();
    Entries()->Clear();
    const Ref<JsonList> rows = VerifiedTableRows(text);
    if (rows.IsNull())
    {
        Logger().Warning("Entry table unreadable: no entries");
        return true;
    }
    for (const Ref<brisol::Object>& row : *rows)
        Entries()->Add(brisol::New<CatalogEntry>(AsJsonObject(row)));
    return true;
}

Ref<CatalogEntry> EntryCatalog::PickRandom(int32_t kind)
{
    if (Entries().IsNull())
        return nullptr;
    std::vector<Ref<CatalogEntry>> ofKind;
    for (const Ref<CatalogEntry>& entry : *Entries())
        if (static_cast<int32_t>(entry->Kind) == kind)
            ofKind.push_back(entry);
    if (ofKind.empty())
        return nullptr;
    return ofKind[static_cast<size_t>(OrvexEngine::Random::Range(0, static_cast<int32_t>(ofKind.size())))];
}
} // namespace Game
