#pragma once

// ConsumableStoreList: the store's item page, one card per consumable item
// by ascending price. A tap buys one more when the player can afford it and
// asks for the currency page otherwise; a full stack is only marked seen.

#include "game/screens/StoreItemList.h"
#include "game/services/ItemDefinition.h"

namespace Game
{
class ConsumableCard;

class ConsumableStoreList : public StoreItemList
{
    BRISOL_CLASS(ConsumableStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/ConsumableCard";
    static constexpr int32_t kSeenCategory = 2;

    void OnBuyClicked(brisol::Ref<OrvexEngine::GameObject> button) override;
    void BuySelected();

    brisol::Ref<ConsumableCard> selectedCard;

protected:
    int32_t EntryCount() override;
    void SortEntries() override;
    const char* CardPrefabPath() override { return kCardPath; }
    void SetUpCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override;
    void BindCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override;
    std::string EntryCardName(int32_t index) override;

private:
    brisol::Ref<ItemDefinition> Entry(int32_t index);
};
} // namespace Game
