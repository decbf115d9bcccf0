/*
 * Turns a JSON record into a row and back, and looks up the row's texts by number. Both
 * constructors leave Items non-null, which ToDictionary needs; Entries may be null, and the
 * lookups then return null. GetText and GetRandomText both go through Entry and differ in the key
 * they read from what it finds.
 */
#include "game/objects/TextTableRow.h"

#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/New.h"
#include "scriptapi/Random.h"

#include <string>

namespace Game
{
namespace
{
constexpr char kName[] = "name";
constexpr char kEntries[] = "entries";
constexpr char kItems[] = "items";
constexpr char kKind[] = "kind";
constexpr char kChoices[] = "choices";

// Yields null for a value of another class instead of raising, so a malformed entry reads as
// having no text.
Ref<brisol::String> AsText(const Ref<brisol::Object>& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<brisol::String>())
        return nullptr;
    return Ref<brisol::String>::FromObject(value.Get());
}
} // namespace

BRISOL_REGISTER(TextTableRow, "Bilm", "Game")
void TextTableRow::Bind(brisol::ClassBuilder<TextTableRow>& c)
{
    c.Field("Name", &TextTableRow::Name);
    c.Field("Entries", &TextTableRow::Entries);
    c.Field("Items", &TextTableRow::Items);
    c.Field("RowKind", &TextTableRow::RowKind);
}

void TextTableRow::ctor()
{
    Name = brisol::NewStringFromUTF8("");
    Items = brisol::New<TextList>();
}

void TextTableRow::ctor(Ref<JsonObject> record)
{
    // Defaults come first, because a key the record lacks leaves its field untouched.
    ctor();
    Ref<brisol::Object> value;
    if (TryGetEntry(record, kName, value))
        Name = TextOf(value);
    if (TryGetEntry(record, kEntries, value))
        Entries = AsJsonObject(value);
    if (TryGetEntry(record, kItems, value))
    {
        // A null value gives an empty list, while a value that is neither null nor a list raises
        // an invalid cast.
        const Ref<JsonList> items = AsJsonList(value);
        if (items.IsNull() && !value.IsNull())
            brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<JsonList>());
        Items = brisol::New<TextList>();
        for (int32_t i = 0; !items.IsNull() && i < items->get_Count(); ++i)
            Items->Add(TextOf(items->get_Item(i)));
    }
    if (TryGetEntry(record, kKind, value))
        ReadMember(value, RowKind);
}

Ref<JsonObject> TextTableRow::ToDictionary()
{
    Ref<JsonObject> record = NewJsonObject();
    record->set_Item(Key(kName), Name);
    // The items go into a new list, but Entries is handed over as it is, so changing it through
    // the record changes the row.
    Ref<JsonList> items = NewJsonList();
    for (int32_t i = 0; i < Items->get_Count(); ++i)
        items->Add(Items->get_Item(i));
    record->set_Item(Key(kItems), items);
    record->set_Item(Key(kEntries), Entries);
    record->set_Item(Key(kKind), MemberName(RowKind));
    return record;
}

Ref<brisol::String> TextTableRow::ToJson()
{
    return JsonText::Serialize(ToDictionary());
}

// Entries is keyed by decimal text: n = 3 looks up "3".
Ref<JsonObject> TextTableRow::Entry(int32_t n)
{
    Ref<brisol::Object> entry;
    if (Entries.IsNull() || !Entries->TryGetValue(Key(std::to_string(n).c_str()), entry))
        return nullptr;
    return AsJsonObject(entry);
}

Ref<brisol::String> TextTableRow::GetText(int32_t n)
{
    const Ref<JsonObject> entry = Entry(n);
    Ref<brisol::Object> text;
    return !entry.IsNull() && entry->TryGetValue(Key(kName), text) ? AsText(text) : nullptr;
}

Ref<brisol::String> TextTableRow::GetRandomText(int32_t n)
{
    const Ref<JsonObject> entry = Entry(n);
    Ref<brisol::Object> listed;
    if (entry.IsNull() || !entry->TryGetValue(Key(kChoices), listed))
        return nullptr;
    const Ref<JsonList> choices = AsJsonList(listed);
    // An empty list has no index to draw, so it ends here.
    if (choices.IsNull() || choices->get_Count() == 0)
        return nullptr;
    // The count is passed as an upper bound that must itself be left out: three choices need index
    // 0, 1 or 2.
    return AsText(choices->get_Item(OrvexEngine::Random::Range(0, choices->get_Count())));
}

} // namespace Game

BRISOL_REGISTER_ENUM(Game::TextRowKind, "Bilm", "Game", "TextRowKind")
{
    c.Value("Plain", Game::TextRowKind::Plain);
    c.Value("Heading", Game::TextRowKind::Heading);
    c.Value("Note", Game::TextRowKind::Note);
}
