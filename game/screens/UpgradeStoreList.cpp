#include "game/screens/UpgradeStoreList.h"

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ScreenBadges.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeRow.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(UpgradeStoreList, "Bilm", "Game")
void UpgradeStoreList::Bind(brisol::ClassBuilder<UpgradeStoreList>& c)
{
    c.Field("selectedCard", &UpgradeStoreList::selectedCard, brisol::kFieldPrivate);
    c.Method<&UpgradeStoreList::BuySelected>("BuySelected");
}

int32_t UpgradeStoreList::EntryCount()
{
    const Ref<UpgradeDefinition::DefinitionList>& list = UpgradeDefinition::Definitions();
    return list.IsNull() ? 0 : list->get_Count();
}

void UpgradeStoreList::SortEntries()
{
    const Ref<UpgradeDefinition::DefinitionList>& list = UpgradeDefinition::Definitions();
    if (list.IsNull())
        return;
    list->Sort([](const Ref<UpgradeDefinition>& a, const Ref<UpgradeDefinition>& b) {
        return a->DisplayOrder < b->DisplayOrder ? -1 : (a->DisplayOrder > b->DisplayOrder ? 1 : 0);
    });
}

Ref<UpgradeDefinition> UpgradeStoreList::Entry(int32_t index)
{
    return UpgradeDefinition::Definitions()->get_Item(index);
}

std::string UpgradeStoreList::EntryCardName(int32_t index)
{
    const Ref<UpgradeDefinition> entry = Entry(index);
    return CardName(entry->DisplayOrder, entry->Id);
}

void UpgradeStoreList::SetUpCard(const Ref<OrvexEngine::GameObject>& card, int32_t index)
{
    const Ref<UpgradeRow> row = card->GetComponent<UpgradeRow>();
    if (!row)
    {
        Logger().Error("an upgrade card without its row component");
        return;
    }
    row->definition = Entry(index);
    row->target = storeRoot;
    row->handler = get_gameObject();
}

void UpgradeStoreList::BindCard(const Ref<OrvexEngine::GameObject>& card, int32_t index)
{
    if (const Ref<UpgradeRow> row = card->GetComponent<UpgradeRow>())
        row->SetDefinition(Entry(index));
}

void UpgradeStoreList::OnBuyClicked(Ref<OrvexEngine::GameObject> button)
{
    const Ref<OrvexEngine::GameObject> cardObject = CardOfButton(button);
    const Ref<UpgradeRow> card = cardObject ? cardObject->GetComponent<UpgradeRow>() : nullptr;
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!card || card->definition.IsNull() || !state)
        return;
    const Ref<UpgradeDefinition> definition = card->definition;
    const Ref<StateRecord> record = state->GetPlayerRecord();
    if (const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
    {
        save->MarkSeen(kSeenCategory, definition->Id);
    }
    ScreenBadges::Refresh(ScreenBadges::kStoreGroup);
    // A maxed upgrade has nothing more to sell.
    if (!record->IsUpgradeMaxed(definition->Id))
    {
        if (record->CanAffordUpgrade(definition->Id, definition))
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

void UpgradeStoreList::BuySelected()
{
    const Ref<UpgradeRow> card = Ref<UpgradeRow>::FromObject(selectedCard.Get());
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!card || card->definition.IsNull() || !state)
        return;
    state->GetPlayerRecord()->BuyUpgrade(card->definition->Id, card->definition);
    RefreshCounters();
    card->Refresh();
}
} // namespace Game
