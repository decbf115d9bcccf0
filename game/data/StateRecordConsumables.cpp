// The consumable counts rewards add to, and the names the rewards show.

#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/services/ItemCatalog.h"
#include "game/services/ItemDefinition.h"
#include "game/services/StateRegistry.h"

#include <limits>

namespace Game
{
void StateRecord::AddConsumableCount(int32_t index, int32_t amount)
{
    if (index < 0 || index > ItemCatalog::HighestIndex())
        return;
    // Fills the gap with zeros: with two counts held and index 4, three are added so that item 4
    // has an entry.
    while (ConsumableCounts->get_Count() <= index)
        ConsumableCounts->Add(0);
    // The sum is taken in 64 bits, so 2147483640 plus 100 stops at 2147483647 instead of
    // overflowing.
    const int64_t total = static_cast<int64_t>(ConsumableCounts->get_Item(index)) + amount;
    const int64_t bounded = std::min<int64_t>(std::max<int64_t>(total, std::numeric_limits<int32_t>::min()),
                                              std::numeric_limits<int32_t>::max());
    ConsumableCounts->set_Item(index, static_cast<int32_t>(bounded));
    // Without a registry the count still changes, but only in memory.
    if (const Ref<StateRegistry> registry = StateRegistry::Instance())
        registry->Save();
}

Ref<brisol::String> StateRecord::GetItemName(int32_t index)
{
    // An unknown item and one without a name key both give an empty string, not null.
    const Ref<ItemDefinition> item = ItemCatalog::FindByKey(index);
    if (item.IsNull() || item->NameKey.IsNull())
        return brisol::NewStringFromUTF8("");
    return LocalizationService::GetOrCreate()->Get(item->NameKey);
}
} // namespace Game
