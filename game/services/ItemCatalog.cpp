/*
 * Builds the item list from a verified JSON table and answers lookups by id. Load fetches the text
 * and hands it to LoadFromText, which picks a class for each row by its type name and lets the new
 * object read its own fields. The list is shared static state that a reload empties and refills,
 * so lookups before the first load find nothing.
 */
#include "game/services/ItemCatalog.h"

#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/data/TableRows.h"
#include "game/gameplay/RunBonusItem.h"
#include "game/services/ItemKinds.h"
#include "platform/brisol/ClassStatics.h"

#include <algorithm>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<ItemCatalog::ItemList>> s_Items(+[]()
                                                        { return brisol::New<ItemCatalog::ItemList>(); });

Ref<ItemDefinition> NewKind(const Ref<brisol::String>& typeName)
{
    const std::string name = typeName.IsNull() ? std::string() : brisol::StringToUTF8(typeName.Get());
    if (name == kHeadStartItemTypeName)
        return brisol::New<HeadStartItem>();
    if (name == kMultiplierItemTypeName)
        return brisol::New<RunBonusItem>();
    if (name == kPlainItemTypeName)
        return brisol::New<PlainItem>();
    if (name == kPlainBonusItemTypeName)
        return brisol::New<PlainBonusItem>();
    if (name == kRunLoopItemTypeName)
        return brisol::New<RunLoopItem>();
    if (name == kPickupSettingItemTypeName)
        return brisol::New<PickupSettingItem>();
    // A null or unknown type name still yields a plain definition, so the row stays in the list
    // and can be found by id.
    return brisol::New<ItemDefinition>();
}
} // namespace

GameLogger& ItemCatalog::Logger()
{
    static GameLogger logger("ItemCatalog");
    return logger;
}

const Ref<ItemCatalog::ItemList>& ItemCatalog::Items()
{
    return *s_Items;
}

bool ItemCatalog::Load()
{
    // Without a text LoadFromText is not called, and the items loaded before remain.
    Ref<brisol::String> text = LoadTableText(Logger(), "Item", kItemTableName);
    return !text.IsNull() && LoadFromText(text);
}

bool ItemCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    // Emptied before the rows are verified: a rejected text leaves an empty list, not the former
    // items.
    Items()->Clear();
    Ref<JsonList> rows = VerifiedTableRows(text);
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<JsonObject> record = TableRow(rows->get_Item(index));
        Ref<brisol::Object> typeName;
        TryGetEntry(record, kTypeNameKey, typeName);
        Ref<ItemDefinition> item = NewKind(AsJsonString(typeName));
        item->FromDictionary(record);
        Items()->Add(item);
    }
    return true;
}

// Scans in table order, so the first of two rows with the same id wins; an unknown id gives null.
Ref<ItemDefinition> ItemCatalog::FindByKey(int32_t id)
{
    for (int32_t index = 0; index < Items()->get_Count(); ++index)
    {
        if (Items()->get_Item(index)->Id == id)
            return Items()->get_Item(index);
    }
    return nullptr;
}

// The result is an item's id, not its position: ids 3, 7 and 5 give 7, and an empty list gives -1.
int32_t ItemCatalog::HighestIndex()
{
    int32_t highest = -1;
    for (int32_t index = 0; index < Items()->get_Count(); ++index)
        highest = std::max(highest, Items()->get_Item(index)->Id);
    return highest;
}
} // namespace Game
