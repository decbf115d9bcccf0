/*
 * Supplies the upgrade-specific answers for the generic store list and passes each sale question
 * to the player's StateRecord by upgrade id. Entries must not be null, as the sale methods read
 * entry->Id directly.
 */
#include "game/screens/UpgradeStoreList.h"

#include "game/data/OneTimeHints.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(UpgradeStoreList, "Bilm", "Game")
void UpgradeStoreList::Bind(brisol::ClassBuilder<UpgradeStoreList>& c)
{
    c.Field("selectedCard", &UpgradeStoreList::selectedCard, brisol::kFieldPrivate);
    c.Method<&UpgradeStoreList::BuySelected>("BuySelected");
}

// Sets the definition that CardEntry later reads back and makes this list's object the card's
// handler. ShowEntry fills the card separately.
void UpgradeStoreList::AttachCard(UpgradeRow& card, const Ref<UpgradeDefinition>& entry)
{
    card.definition = entry;
    card.target = storeRoot;
    card.handler = get_gameObject();
}

void UpgradeStoreList::ShowEntry(UpgradeRow& card, const Ref<UpgradeDefinition>& entry)
{
    card.SetDefinition(entry);
}

bool UpgradeStoreList::CanBuy(const StateRecord& record, const Ref<UpgradeDefinition>& entry)
{
    return record.CanAffordUpgrade(entry->Id, entry);
}

// Affordability is not asked here; that is CanBuy's part.
void UpgradeStoreList::Buy(StateRecord& record, const Ref<UpgradeDefinition>& entry)
{
    record.BuyUpgrade(entry->Id, entry);
}

bool UpgradeStoreList::AnswerWithoutSale(StateRecord& record, const Ref<UpgradeDefinition>& entry)
{
    // A maxed upgrade has nothing more to sell.
    return record.IsUpgradeMaxed(entry->Id);
}

void UpgradeStoreList::AfterSale()
{
    OneTimeHints::ShowInScene(OneTimeHints::kUpgradeBoughtHint);
}
} // namespace Game
