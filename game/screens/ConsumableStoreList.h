#pragma once

// ConsumableStoreList: the store's item page, one card per consumable item
// by ascending price. A tap buys one more when the player can afford it and
// asks for the currency page otherwise; a full stack is only marked seen.

#include "game/hud/ConsumableCard.h"
#include "game/screens/TypedStoreList.h"
#include "game/services/ItemCatalog.h"

namespace Game
{
class ConsumableStoreList : public TypedStoreList<ItemDefinition, ConsumableCard>
{
    BRISOL_CLASS(ConsumableStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/ConsumableCard";
    static constexpr int32_t kSeenCategory = 2;

protected:
    const char* CardPrefabPath() override { return kCardPath; }
    int32_t BannerKind() override { return 1; }
    const brisol::Ref<EntryList>& Entries() override { return ItemCatalog::Items(); }
    int32_t SortValue(const ItemDefinition& entry) override { return entry.Price; }
    int32_t EntryId(const ItemDefinition& entry) override { return entry.Id; }
    int32_t SeenCategory() override { return kSeenCategory; }
    brisol::Ref<ItemDefinition> CardEntry(const ConsumableCard& card) override { return card.item; }
    void AttachCard(ConsumableCard& card, const brisol::Ref<ItemDefinition>& entry) override;
    void ShowEntry(ConsumableCard& card, const brisol::Ref<ItemDefinition>& entry) override;
    bool CanBuy(const StateRecord& record, const brisol::Ref<ItemDefinition>& entry) override;
    void Buy(StateRecord& record, const brisol::Ref<ItemDefinition>& entry) override;
    bool AnswerWithoutSale(StateRecord& record, const brisol::Ref<ItemDefinition>& entry) override;
};
} // namespace Game
