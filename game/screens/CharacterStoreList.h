#pragma once

// CharacterStoreList: the character page, one card per playable character
// in the characters' display order. A tap on an owned character selects
// it; on a locked one it buys the character when the player can afford it
// (without selecting it) and asks for the currency page otherwise.

#include "game/data/CharacterDefinition.h"
#include "game/hud/CharacterCard.h"
#include "game/screens/TypedStoreList.h"

namespace Game
{
class CharacterStoreList : public TypedStoreList<CharacterDefinition, CharacterCard>
{
    BRISOL_CLASS(CharacterStoreList, StoreItemList)

public:
    static constexpr char kCardPath[] = "ui/cards/CharacterCard";
    static constexpr char kCharacterCardPrefix[] = "Character";
    static constexpr char kSelectEvent[] = "CharacterSelected";
    static constexpr char kStoreText[] = "Store";

    void ctor();
    // The grid is laid out again before the cards refresh.
    void OnEnable() override;
    // Character indices (positions in the registry's list) by ascending
    // display order; two characters of one display order leave it empty,
    // with an error.
    void BuildOrder();

    brisol::Ref<brisol::List<int32_t>> order;

protected:
    const char* CardPrefabPath() override { return kCardPath; }
    int32_t BannerKind() override { return 4; }
    const brisol::Ref<EntryList>& Entries() override { return m_Characters; }
    void SortEntries() override { BuildOrder(); }
    int32_t EntryCount() override { return order->get_Count(); }
    brisol::Ref<CharacterDefinition> EntryAt(int32_t index) override;
    std::string EntryCardName(int32_t index) override;
    bool RenamesCardsOnRefresh() override { return false; }
    int32_t SortValue(const CharacterDefinition& entry) override { return entry.get_SortOrder(); }
    int32_t EntryId(const CharacterDefinition& entry) override { return entry.id; }
    int32_t SeenCategory() override { return kNoSeenCategory; }
    brisol::Ref<CharacterDefinition> CardEntry(const CharacterCard& card) override { return card.character; }
    void AttachCard(CharacterCard& card, const brisol::Ref<CharacterDefinition>& entry) override;
    void ShowEntry(CharacterCard& card, const brisol::Ref<CharacterDefinition>& entry) override;
    bool CanBuy(const StateRecord& record, const brisol::Ref<CharacterDefinition>& entry) override;
    void Buy(StateRecord& record, const brisol::Ref<CharacterDefinition>& entry) override;
    bool AnswerWithoutSale(StateRecord& record, const brisol::Ref<CharacterDefinition>& entry) override;

private:
    // The entry's position in the registry's list, which the record's
    // character operations take.
    int32_t IndexOf(const brisol::Ref<CharacterDefinition>& entry);
    void RefreshEveryCard();

    // The registry's character list as of the last order built.
    brisol::Ref<EntryList> m_Characters;
};
} // namespace Game
