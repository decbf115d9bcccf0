#include "game/screens/PowerUpStoreList.h"

#include "game/data/PowerUpCatalog.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ScreenBadges.h"
#include "game/hud/PowerUpCard.h"
#include "game/screens/PowerUpPurchase.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/StateRegistry.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(PowerUpStoreList, "Bilm", "Game")
void PowerUpStoreList::Bind(brisol::ClassBuilder<PowerUpStoreList>& c)
{
    c.Field("selectedCard", &PowerUpStoreList::selectedCard, brisol::kFieldPrivate);
    c.Method<&PowerUpStoreList::BuySelected>("BuySelected");
}

int32_t PowerUpStoreList::EntryCount()
{
    const Ref<PowerUpCatalog::PowerUpList>& list = PowerUpCatalog::PowerUps();
    return list.IsNull() ? 0 : list->get_Count();
}

void PowerUpStoreList::SortEntries()
{
    const Ref<PowerUpCatalog::PowerUpList>& list = PowerUpCatalog::PowerUps();
    if (list.IsNull())
        return;
    list->Sort([](const Ref<PowerUp>& a, const Ref<PowerUp>& b) {
        return a->Price < b->Price ? -1 : (a->Price > b->Price ? 1 : 0);
    });
}

Ref<PowerUp> PowerUpStoreList::Entry(int32_t index)
{
    return PowerUpCatalog::PowerUps()->get_Item(index);
}

std::string PowerUpStoreList::EntryCardName(int32_t index)
{
    const Ref<PowerUp> entry = Entry(index);
    return CardName(entry->Price, entry->Kind);
}

void PowerUpStoreList::SetUpCard(const Ref<OrvexEngine::GameObject>& card, int32_t index)
{
    const Ref<PowerUpCard> component = card->GetComponent<PowerUpCard>();
    if (!component)
    {
        Logger().Error("a power-up card without its card component");
        return;
    }
    component->powerUp = Entry(index);
    component->storeRoot = storeRoot;
    component->owner = get_gameObject();
}

void PowerUpStoreList::BindCard(const Ref<OrvexEngine::GameObject>& card, int32_t index)
{
    if (const Ref<PowerUpCard> component = card->GetComponent<PowerUpCard>())
        component->SetPowerUp(Entry(index));
}

void PowerUpStoreList::OnBuyClicked(Ref<OrvexEngine::GameObject> button)
{
    const Ref<OrvexEngine::GameObject> cardObject = CardOfButton(button);
    const Ref<PowerUpCard> card = cardObject ? cardObject->GetComponent<PowerUpCard>() : nullptr;
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!card || card->powerUp.IsNull() || !state)
        return;
    const Ref<PowerUp> powerUp = card->powerUp;
    const Ref<StateRecord> record = state->GetPlayerRecord();
    if (const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
    {
        save->MarkSeen(kSeenCategory, powerUp->Kind);
    }
    ScreenBadges::Refresh(ScreenBadges::kStoreGroup);
    if (record->OwnsPowerUp(powerUp->Kind))
    {
        // A registry without characters has nobody to equip.
        const Ref<CharacterDefinition> selected =
            state->Characters->get_Count() > 0 ? state->GetSelectedCharacter() : nullptr;
        if (selected && !state->HasCharacterEntry(powerUp->Kind, selected->id))
            EquipForEveryone(powerUp);
    }
    else if (PowerUpPurchase::CanAfford(*record, *powerUp))
    {
        selectedCard = card;
        BuySelected();
    }
    else
    {
        AskForCurrency();
    }
    RefreshCounters();
    card->Refresh();
}

void PowerUpStoreList::EquipForEveryone(const Ref<PowerUp>& powerUp)
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    for (int32_t index = 0; index < state->Characters->get_Count(); ++index)
        state->Characters->get_Item(index)->powerUpKind = powerUp->Kind;
    AnalyticsFacade::LogEventWithPlayer(PowerUpPurchase::kPowerUpEvent, PowerUpPurchase::kEquipValue,
                                        powerUp->NameKey.IsNull() ? std::string() : powerUp->NameKey->ToUTF8(),
                                        PowerUpPurchase::AnalyticsCharacterKey(), 0);
    state->Save();
    if (!container)
        return;
    auto active = brisol::New<brisol::List<Ref<PowerUpCard>>>();
    container->GetComponentsInChildren<PowerUpCard>(false, active);
    for (int32_t index = 0; index < active->get_Count(); ++index)
        active->get_Item(index)->Refresh();
}

void PowerUpStoreList::BuySelected()
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!selectedCard || selectedCard->powerUp.IsNull() || !state)
        return;
    PowerUpPurchase::Buy(*state->GetPlayerRecord(), *selectedCard->powerUp);
    RefreshCounters();
    selectedCard->Refresh();
}
} // namespace Game
