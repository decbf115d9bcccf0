#pragma once

// PowerUpStoreList: the store's power-up page, one card per power-up by
// ascending price. A tap on an owned power-up the selected character does
// not use yet gives it to every character; otherwise the power-up is bought
// when affordable, else the store asks for its currency page.

#include "game/screens/StoreItemList.h"
#include "game/services/PowerUp.h"

namespace Game
{
class PowerUpCard;

class PowerUpStoreList : public StoreItemList
{
    BRISOL_CLASS(PowerUpStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/PowerUpCard";
    static constexpr int32_t kSeenCategory = 0;

    void OnBuyClicked(brisol::Ref<OrvexEngine::GameObject> button) override;
    void BuySelected();

    brisol::Ref<PowerUpCard> selectedCard;

protected:
    int32_t EntryCount() override;
    void SortEntries() override;
    const char* CardPrefabPath() override { return kCardPath; }
    void SetUpCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override;
    void BindCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override;
    std::string EntryCardName(int32_t index) override;

private:
    brisol::Ref<PowerUp> Entry(int32_t index);
    // Every character uses the power-up from now on.
    void EquipForEveryone(const brisol::Ref<PowerUp>& powerUp);
};
} // namespace Game
