#pragma once

// PowerUpStoreList: the store's power-up page, one row per power-up by
// ascending price. A tap on an owned power-up the selected character does
// not use yet gives it to every character; otherwise the power-up is bought
// when affordable, else the store asks for its currency page.

#include "game/hud/PowerUpRow.h"
#include "game/data/PowerUpCatalog.h"
#include "game/screens/TypedStoreList.h"
#include "game/services/PowerUp.h"

namespace Game
{
class PowerUpStoreList : public TypedStoreList<PowerUp, PowerUpRow>
{
    BRISOL_CLASS(PowerUpStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/PowerUpCard";
    static constexpr int32_t kSeenCategory = 0;

protected:
    const char* CardPrefabPath() override { return kCardPath; }
    int32_t BannerKind() override { return 2; }
    const brisol::Ref<EntryList>& Entries() override { return PowerUpCatalog::PowerUps(); }
    int32_t SortValue(const PowerUp& entry) override { return entry.Price; }
    int32_t EntryId(const PowerUp& entry) override { return entry.Kind; }
    int32_t SeenCategory() override { return kSeenCategory; }
    brisol::Ref<PowerUp> CardEntry(const PowerUpRow& card) override { return card.ShownPowerUp; }
    void AttachCard(PowerUpRow& card, const brisol::Ref<PowerUp>& entry) override;
    void ShowEntry(PowerUpRow& card, const brisol::Ref<PowerUp>& entry) override;
    bool CanBuy(const StateRecord& record, const brisol::Ref<PowerUp>& entry) override;
    void Buy(StateRecord& record, const brisol::Ref<PowerUp>& entry) override;
    // An owned power-up sells nothing; the selected character lacking it
    // gets it, with everyone else.
    bool AnswerWithoutSale(StateRecord& record, const brisol::Ref<PowerUp>& entry) override;

private:
    // Every character uses the power-up from now on.
    void EquipForEveryone(const brisol::Ref<PowerUp>& powerUp);
};
} // namespace Game
