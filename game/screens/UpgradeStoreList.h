#pragma once

// UpgradeStoreList: the store's upgrade page, one row per upgrade in the
// order of the upgrades' sort values. A tap buys the next level when the
// player can afford it and asks for the currency page otherwise; a maxed
// upgrade is only marked seen.

#include "game/screens/StoreItemList.h"
#include "game/services/UpgradeDefinition.h"

namespace Game
{
class UpgradeStoreList : public StoreItemList
{
    BRISOL_CLASS(UpgradeStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/UpgradeCard";
    static constexpr int32_t kSeenCategory = 1;
    static constexpr int32_t kBoughtHint = 3;

    void OnBuyClicked(brisol::Ref<OrvexEngine::GameObject> button) override;
    void BuySelected();

    brisol::Ref<OrvexEngine::MonoBehaviour> selectedCard;

protected:
    int32_t EntryCount() override;
    void SortEntries() override;
    const char* CardPrefabPath() override { return kCardPath; }
    void SetUpCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override;
    void BindCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override;
    std::string EntryCardName(int32_t index) override;

private:
    brisol::Ref<UpgradeDefinition> Entry(int32_t index);
};
} // namespace Game
