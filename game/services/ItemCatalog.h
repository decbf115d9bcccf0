#pragma once

// Every consumable item of the game, read from the shipped item table: each
// row becomes the kind its type name names (a plain definition for another
// name). The highest item index sizes the player record's counts.

#include "game/data/GameLogger.h"
#include "game/services/ItemDefinition.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class ItemCatalog
{
public:
    using ItemList = brisol::List<Ref<ItemDefinition>>;

    // The most of one item the player may hold.
    static constexpr int32_t MaxCount = 9;

    // A missing resource is warned and leaves the list; a failed digest or
    // data that is no list leaves it empty and answers false; a row that is
    // no dictionary or holds a bad value raises.
    static bool Load();
    static bool LoadFromText(const Ref<brisol::String>& text);
    // The first item of that index, or null.
    static Ref<ItemDefinition> FindByKey(int32_t id);
    // -1 for an empty catalogue.
    static int32_t HighestIndex();

    static const Ref<ItemList>& Items();
    static GameLogger& Logger();
};
} // namespace Game
