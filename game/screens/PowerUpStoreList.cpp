/*
 * Supplies the steps of a typed store list that are particular to power-ups: linking and filling a
 * card, buying through PowerUpPurchase, and answering a tap on something already owned. Such a tap
 * sells nothing but may equip the power-up for every character, after which the choice is logged
 * and saved and the active rows are refreshed.
 */
#include "game/screens/PowerUpStoreList.h"

#include "game/screens/PowerUpPurchase.h"
#include "game/services/AnalyticsFacade.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(PowerUpStoreList, "Bilm", "Game")
void PowerUpStoreList::Bind(brisol::ClassBuilder<PowerUpStoreList>& c)
{
    c.Field("selectedCard", &PowerUpStoreList::selectedCard, brisol::kFieldPrivate);
    c.Method<&PowerUpStoreList::BuySelected>("BuySelected");
}

// Only links the card to its entry and to this list's game object; ShowEntry is what hands the
// entry to SetPowerUp.
void PowerUpStoreList::AttachCard(PowerUpRow& card, const Ref<PowerUp>& entry)
{
    card.ShownPowerUp = entry;
    card.Owner = get_gameObject();
}

void PowerUpStoreList::ShowEntry(PowerUpRow& card, const Ref<PowerUp>& entry)
{
    card.SetPowerUp(entry);
}

bool PowerUpStoreList::CanBuy(const StateRecord& record, const Ref<PowerUp>& entry)
{
    return PowerUpPurchase::CanAfford(record, *entry);
}

void PowerUpStoreList::Buy(StateRecord& record, const Ref<PowerUp>& entry)
{
    PowerUpPurchase::Buy(record, *entry);
}

// True means the tap is dealt with, even when the selected character already has the power-up and
// nothing changes.
bool PowerUpStoreList::AnswerWithoutSale(StateRecord& record, const Ref<PowerUp>& entry)
{
    if (!record.OwnsPowerUp(entry->Kind))
        return false;
    const Ref<StateRegistry> state = StateRegistry::Instance();
    // A registry without characters has nobody to equip.
    const Ref<CharacterDefinition> selected =
        state->Characters->get_Count() > 0 ? state->GetSelectedCharacter() : nullptr;
    if (selected && !state->HasCharacterEntry(entry->Kind, selected->id))
        EquipForEveryone(entry);
    return true;
}

void PowerUpStoreList::EquipForEveryone(const Ref<PowerUp>& powerUp)
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    for (int32_t index = 0; index < state->Characters->get_Count(); ++index)
        state->Characters->get_Item(index)->powerUpKind = powerUp->Kind;
    AnalyticsFacade::LogEventWithPlayer(PowerUpPurchase::kPowerUpEvent, PowerUpPurchase::kEquipValue,
                                        powerUp->NameKey.IsNull() ? std::string() : powerUp->NameKey->ToUTF8(),
                                        PowerUpPurchase::AnalyticsCharacterKey(), 0);
    // Saved before the container check, so the choice is kept even when there are no rows to
    // refresh.
    state->Save();
    if (!container)
        return;
    auto active = brisol::New<brisol::List<Ref<PowerUpRow>>>();
    // Passing false leaves out rows on inactive objects.
    container->GetComponentsInChildren<PowerUpRow>(false, active);
    for (int32_t index = 0; index < active->get_Count(); ++index)
        active->get_Item(index)->Refresh();
}
} // namespace Game
