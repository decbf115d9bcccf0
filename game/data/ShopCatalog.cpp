/*
 * Keeps the shop's rows in one shared list and moves them between JSON text and typed entries.
 * Load hands the resource text to LoadFromText, which checks the digest and then has
 * FromDictionary fill one new entry per row. SaveToDataPath goes the other way, through
 * ToDictionary and a fresh digest. The functions work on the same entry objects, so a value
 * written into an entry by other code is found by later lookups and is also what gets saved.
 */
#include "game/data/ShopCatalog.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "scriptapi/Application.h"

namespace Game
{
namespace
{
// Loading clears and refills this list instead of swapping it, so a holder of the reference from
// Entries() sees the new rows. The entry objects themselves are new after each load.
brisol::ClassStatic<Ref<ShopCatalog::EntryList>> s_Entries(+[]()
                                                           { return brisol::New<ShopCatalog::EntryList>(); });

// The member a text value names; a name of none raises ArgumentException.
template <typename E>
E MemberOf(const Ref<brisol::Object>& value)
{
    return brisol::ParseEnum<E>(brisol::StringToUTF8(TextOf(value).Get()));
}
} // namespace

BRISOL_REGISTER(ShopEntry, "Bilm", "Game")
void ShopEntry::Bind(brisol::ClassBuilder<ShopEntry>& c)
{
    c.Field("TextA", &ShopEntry::TextA);
    c.Field("TextB", &ShopEntry::TextB);
    c.Field("TextC", &ShopEntry::TextC);
    c.Field("Currency", &ShopEntry::Currency);
    c.Field("NumberA", &ShopEntry::NumberA);
    c.Field("NumberB", &ShopEntry::NumberB);
    c.Field("GrantKind", &ShopEntry::Grant);
    c.Field("Amount", &ShopEntry::Amount);
    c.Field("NumberC", &ShopEntry::NumberC);
    c.Field("Id", &ShopEntry::Id);
}

// These values stay for any member a record leaves out, since FromDictionary overwrites only what
// it finds.
void ShopEntry::ctor()
{
    TextA = Key("");
    TextB = Key("");
    TextC = Key("");
    Currency = CurrencyKind::Coins;
    NumberA = 1;
    NumberB = 1;
    Grant = GrantKind::Coins;
    Amount = 1;
    NumberC = 0;
    Id = 0;
}

void ShopEntry::FromDictionary(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> value;
    // All checks fill the one shared `value`, so each read has to follow its own check directly;
    // moving one would read another member's value.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kTextAKey))
        TextA = TextOf(value);
    if (has(kTextBKey))
        TextB = TextOf(value);
    if (has(kTextCKey))
        TextC = TextOf(value);
    // Enum members are stored by name, so renaming a member breaks tables that hold the old name,
    // while renumbering does not.
    if (has(kCurrencyKey))
        Currency = MemberOf<CurrencyKind>(value);
    if (has(kShopNumberAKey))
        NumberA = ParsedInt32Of(value);
    if (has(kShopNumberBKey))
        NumberB = ParsedInt32Of(value);
    if (has(kKindKey))
        Grant = MemberOf<GrantKind>(value);
    if (has(kShopAmountKey))
        Amount = ParsedInt32Of(value);
    if (has(kShopNumberCKey))
        NumberC = ParsedInt32Of(value);
    if (has(kIndexKey))
        Id = ParsedInt32Of(value);
}

// Writes the same ten keys FromDictionary reads, with numbers as decimal texts: an Amount of 500
// goes out as "500" and is parsed back to 500.
Ref<JsonObject> ShopEntry::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    const auto add = [&](const char* key, const Ref<brisol::Object>& value) { record->Add(Key(key), value); };
    add(kTextAKey, TextA);
    add(kTextBKey, TextB);
    add(kTextCKey, TextC);
    add(kCurrencyKey, MemberName(Currency));
    add(kShopNumberAKey, DecimalText(NumberA));
    add(kShopNumberBKey, DecimalText(NumberB));
    add(kKindKey, MemberName(Grant));
    add(kShopAmountKey, DecimalText(Amount));
    add(kShopNumberCKey, DecimalText(NumberC));
    add(kIndexKey, DecimalText(Id));
    return record;
}

BRISOL_REGISTER(ShopCatalog, "Bilm", "Game")
void ShopCatalog::Bind(brisol::ClassBuilder<ShopCatalog>&) {}

GameLogger& ShopCatalog::Logger()
{
    // Built at the first call, so it does not depend on the order in which other statics start up.
    static GameLogger logger("ShopCatalog");
    return logger;
}

const Ref<ShopCatalog::EntryList>& ShopCatalog::Entries()
{
    return *s_Entries;
}

bool ShopCatalog::Load()
{
    Ref<brisol::String> text = LoadResourceText(kShopTableName);
    if (text.IsNull())
    {
        Logger().Warning(std::string("Shop table missing: ") + kShopTableName);
        return false;
    }
    return LoadFromText(text);
}

bool ShopCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    // The list is emptied before any check, so a text that fails its digest leaves no rows. A
    // missing resource is different: Load returns before this point and the former rows stay.
    Entries()->Clear();
    Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
    if (!SaveDigest::Verify(envelope))
        return false;
    Ref<brisol::Object> data;
    // The result is not needed: a missing member leaves `data` null, and the list check below ends
    // the load.
    TryGetEntry(envelope, kDigestDataKey, data);
    Ref<JsonList> rows = AsJsonList(data);
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<brisol::Object> row = rows->get_Item(index);
        Ref<JsonObject> record = AsJsonObject(row);
        // A row that is no object stops the load by raising; rows before it are already in the
        // list. A null row has no class to ask, so Object is reported in its place.
        if (record.IsNull())
            brisol::RaiseInvalidCast(row.IsNull() ? brisol::ClassOf<brisol::Object>() : row->GetClass(),
                                     brisol::ClassOf<JsonObject>());
        Ref<ShopEntry> entry = brisol::New<ShopEntry>();
        entry->FromDictionary(record);
        // Added only once it is filled, so a row that raises leaves no half-read entry behind.
        Entries()->Add(entry);
    }
    return true;
}

// Scans in list order and returns the list's own entry, not a copy; writing to it changes the
// catalogue.
Ref<ShopEntry> ShopCatalog::FindById(int32_t id)
{
    for (int32_t index = 0; index < Entries()->get_Count(); ++index)
    {
        if (Entries()->get_Item(index)->Id == id)
            return Entries()->get_Item(index);
    }
    return nullptr;
}

void ShopCatalog::SaveToDataPath()
{
    // The separator is narrowed to one char so that it can join the UTF-8 parts of the path: data
    // path, folder, then file name.
    const std::string separator(1, static_cast<char>(brisol::Path::get_DirectorySeparatorChar()));
    const std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_dataPath().Get()) +
                             separator + kTableWriteFolder + separator + kShopTableFile;
    Ref<JsonList> rows = NewJsonList();
    for (int32_t index = 0; index < Entries()->get_Count(); ++index)
        rows->Add(Entries()->get_Item(index)->ToDictionary());
    std::string error;
    // Wrap gives the rows the envelope and digest that LoadFromText verifies. A failed write is
    // only warned about; the caller gets no result.
    if (!WriteWholeFile(path, JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(rows).Get())),
                        &error))
        Logger().Warning("Shop table not written: " + error);
}
} // namespace Game
