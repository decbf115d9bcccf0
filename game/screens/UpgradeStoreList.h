#pragma once

// UpgradeStoreList: the store's upgrade page, one row per upgrade in the
// order of the upgrades' sort values. A tap buys the next level when the
// player can afford it and asks for the currency page otherwise; a maxed
// upgrade is only marked seen.

#include "game/screens/TypedStoreList.h"
#include "game/services/UpgradeDefinition.h"
#include "game/services/UpgradeRow.h"

namespace Game
{
class UpgradeStoreList : public TypedStoreList<UpgradeDefinition, UpgradeRow>
{
    BRISOL_CLASS(UpgradeStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/UpgradeCard";
    static constexpr int32_t kSeenCategory = 1;

protected:
    const char* CardPrefabPath() override { return kCardPath; }
    int32_t BannerKind() override { return 0; }
    const brisol::Ref<EntryList>& Entries() override { return UpgradeDefinition::Definitions(); }
    int32_t SortValue(const UpgradeDefinition& entry) override { return entry.DisplayOrder; }
    int32_t EntryId(const UpgradeDefinition& entry) override { return entry.Id; }
    int32_t SeenCategory() override { return kSeenCategory; }
    brisol::Ref<UpgradeDefinition> CardEntry(const UpgradeRow& card) override { return card.definition; }
    void AttachCard(UpgradeRow& card, const brisol::Ref<UpgradeDefinition>& entry) override;
    void ShowEntry(UpgradeRow& card, const brisol::Ref<UpgradeDefinition>& entry) override;
    bool CanBuy(const StateRecord& record, const brisol::Ref<UpgradeDefinition>& entry) override;
    void Buy(StateRecord& record, const brisol::Ref<UpgradeDefinition>& entry) override;
    bool AnswerWithoutSale(StateRecord& record, const brisol::Ref<UpgradeDefinition>& entry) override;
    void AfterSale() override;
};
} // namespace Game
