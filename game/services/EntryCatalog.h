#pragma once

// The shipped table of kinded entries: each row a name, a dictionary of
// values and a list, under one of the entry kinds; loaded with the player
// record's defaults, and drawn at random within a kind.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
enum class EntryKind : int32_t
{
    Common = 0,
    Rare = 1,
    Special = 2,
};

class CatalogEntry : public brisol::Object
{
    BRISOL_CLASS(CatalogEntry, brisol::Object)

public:
    // A null record leaves the defaults: no name, an empty dictionary and
    // list, the common kind.
    void ctor(Ref<JsonObject> record);

    int32_t Id = 0;
    Ref<brisol::String> Name;
    Ref<JsonObject> Values;
    Ref<JsonList> Items;
    EntryKind Kind = EntryKind::Common;
};

class EntryCatalog
{
public:
    using EntryList = brisol::List<Ref<CatalogEntry>>;

    // False, after a warning, when the resource is missing; a failed digest
    // or data that is no list leave the entries empty.
    static bool Load();
    static bool LoadFromText(const Ref<brisol::String>& text);
    // Null before the first load or when no entry has that kind.
    static Ref<CatalogEntry> PickRandom(int32_t kind);

    // Null until the first load.
    static const Ref<EntryList>& Entries();
    static GameLogger& Logger();
};
} // namespace Game

BRISOL_ENUM(Game::EntryKind)
