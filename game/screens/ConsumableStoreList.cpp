/*
 * Fills in the item-specific steps of the typed store list: it ties a card to its item and passes
 * the questions about buying, and the purchase itself, to the state record by item id.
 */
#include "game/screens/ConsumableStoreList.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(ConsumableStoreList, "Bilm", "Game")
void ConsumableStoreList::Bind(brisol::ClassBuilder<ConsumableStoreList>& c)
{
    c.Field("selectedCard", &ConsumableStoreList::selectedCard, brisol::kFieldPrivate);
    c.Method<&ConsumableStoreList::BuySelected>("BuySelected");
}

void ConsumableStoreList::AttachCard(ConsumableCard& card, const Ref<ItemDefinition>& entry)
{
    // CardEntry reads the item back from this field, so it has to be set for a card to be traced
    // to its entry.
    card.item = entry;
    card.buttonTarget = storeRoot;
    card.actionTarget = get_gameObject();
}

void ConsumableStoreList::ShowEntry(ConsumableCard& card, const Ref<ItemDefinition>& entry)
{
    card.SetItem(entry);
}

bool ConsumableStoreList::CanBuy(const StateRecord& record, const Ref<ItemDefinition>& entry)
{
    return record.CanBuyConsumable(entry->Id);
}

void ConsumableStoreList::Buy(StateRecord& record, const Ref<ItemDefinition>& entry)
{
    record.BuyConsumable(entry->Id);
}

bool ConsumableStoreList::AnswerWithoutSale(StateRecord& record, const Ref<ItemDefinition>& entry)
{
    // A full stack has nothing more to sell.
    return record.IsConsumableMaxed(entry->Id);
}
} // namespace Game
