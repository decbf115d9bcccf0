#include "game/screens/ConsumableStoreList.h"

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ScreenBadges.h"
#include "game/hud/ConsumableCard.h"
#include "game/services/ItemCatalog.h"
#include "game/services/StateRegistry.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(ConsumableStoreList, "Bilm", "Game")
void ConsumableStoreList::Bind(brisol::ClassBuilder<ConsumableStoreList>& c)
{
    c.Field("selectedCard", &ConsumableStoreList::selectedCard, brisol::kFieldPrivate);
    c.Method<&ConsumableStoreList::BuySelected>("BuySelected");
}

int32_t ConsumableStoreList::EntryCount()
{
    const Ref<ItemCatalog::ItemList>& list = ItemCatalog::Items();
    return list.IsNull() ? 0 : list->get_Count();
}

void ConsumableStoreList::SortEntries()
{
    const Ref<ItemCatalog::ItemList>& list = ItemCatalog::Items();
    if (list.IsNull())
        return;
    list->Sort([](const Ref<ItemDefinition>& a, const Ref<ItemDefinition>& b) {
        return a->Price < b->Price ? -1 : (a->Price > b->Price ? 1 : 0);
    });
}

Ref<ItemDefinition> ConsumableStoreList::Entry(int32_t index)
{
    return ItemCatalog::Items()->get_Item(index);
}

std::string ConsumableStoreList::EntryCardName(int32_t index)
{
    const Ref<ItemDefinition> entry = Entry(index);
    return CardName(entry->Price, entry->Id);
}

void ConsumableStoreList::SetUpCard(const Ref<OrvexEngine::GameObject>& card, int32_t index)
{
    const Ref<ConsumableCard> component = card->GetComponent<ConsumableCard>();
    if (!component)
    {
        Logger().Error("an item card without its card component");
        return;
    }
    component->item = Entry(index);
    component->buttonTarget = storeRoot;
    component->actionTarget = get_gameObject();
}

void ConsumableStoreList::BindCard(const Ref<OrvexEngine::GameObject>& card, int32_t index)
{
    if (const Ref<ConsumableCard> component = card->GetComponent<ConsumableCard>())
        component->SetItem(Entry(index));
}

void ConsumableStoreList::OnBuyClicked(Ref<OrvexEngine::GameObject> button)
{
    const Ref<OrvexEngine::GameObject> cardObject = CardOfButton(button);
    const Ref<ConsumableCard> card = cardObject ? cardObject->GetComponent<ConsumableCard>() : nullptr;
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!card || card->item.IsNull() || !state)
        return;
    const int32_t id = card->item->Id;
    const Ref<StateRecord> record = state->GetPlayerRecord();
    if (const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
    {
        save->MarkSeen(kSeenCategory, id);
    }
    ScreenBadges::Refresh(ScreenBadges::kStoreGroup);
    // A full stack has nothing more to sell.
    if (!record->IsConsumableMaxed(id))
    {
        if (record->CanBuyConsumable(id))
        {
            selectedCard = card;
            BuySelected();
        }
        else
        {
            AskForCurrency();
        }
    }
    RefreshCounters();
    card->Refresh();
}

void ConsumableStoreList::BuySelected()
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!selectedCard || selectedCard->item.IsNull() || !state)
        return;
    state->GetPlayerRecord()->BuyConsumable(selectedCard->item->Id);
    RefreshCounters();
    selectedCard->Refresh();
}
} // namespace Game
