#pragma once

// TextTableRow: a row of a loaded text table: its name, its entries by
// decimal number (each a dictionary holding a text, or a list of texts to
// pick from), a list of item texts and the row's kind; read from and written
// to its dictionary form.

#include "game/data/JsonTree.h"
#include "platform/brisol/Registration.h"

namespace Game
{
enum class TextRowKind : int32_t
{
    Plain = 0,
    Heading = 1,
    Note = 2,
};

class TextTableRow : public brisol::Object
{
    BRISOL_CLASS(TextTableRow, brisol::Object)

public:
    using TextList = brisol::List<Ref<brisol::String>>;

    void ctor();
    // Defaults first; a name of another type raises InvalidCast, a kind
    // naming no member keeps Plain.
    void ctor(Ref<JsonObject> record);
    Ref<JsonObject> ToDictionary();
    Ref<brisol::String> ToJson();
    // The text of entry n, or null.
    Ref<brisol::String> GetText(int32_t n);
    // A uniformly drawn text of entry n's list, or null.
    Ref<brisol::String> GetRandomText(int32_t n);

    Ref<brisol::String> Name;
    Ref<JsonObject> Entries;
    Ref<TextList> Items;
    TextRowKind RowKind = TextRowKind::Plain;

private:
    Ref<JsonObject> Entry(int32_t n);
};

} // namespace Game

BRISOL_ENUM(Game::TextRowKind)
