#pragma once

// TypedStoreList: a store list over one catalogue of entries shown by one
// card component. It keeps the catalogue sorted by the entries' sort value,
// names the cards after it and runs a tap on a card's buy button: the entry
// is marked seen, the store's badges refreshed, then the tap is answered
// without a sale (a list's own case, say a maxed entry), or the entry is
// bought when affordable, or the store asks for its currency page. A list
// says only what differs: its catalogue, the entry's numbers, how a card
// holds and shows its entry, and how an entry is afforded and bought.

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/StoreItemList.h"
#include "game/services/StateRegistry.h"

#include <string>

namespace Game
{
template <typename Entry, typename Card>
class TypedStoreList : public StoreItemList
{
public:
    using EntryList = brisol::List<brisol::Ref<Entry>>;

    void OnBuyClicked(brisol::Ref<OrvexEngine::GameObject> button) override
    {
        const brisol::Ref<OrvexEngine::GameObject> cardObject = CardOfButton(button);
        const brisol::Ref<Card> card = cardObject ? cardObject->GetComponent<Card>() : nullptr;
        const brisol::Ref<StateRegistry> state = StateRegistry::Instance();
        if (!card || CardEntry(*card).IsNull() || !state)
            return;
        const brisol::Ref<Entry> entry = CardEntry(*card);
        StateRecord& record = *state->GetPlayerRecord();
        if (SeenCategory() != kNoSeenCategory)
        {
            if (const brisol::Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
                save->MarkSeen(SeenCategory(), EntryId(*entry));
            ScreenBadges::Refresh(ScreenBadges::kStoreGroup);
        }
        if (!AnswerWithoutSale(record, entry))
        {
            if (CanBuy(record, entry))
            {
                selectedCard = card;
                BuySelected();
                AfterSale();
            }
            else
            {
                AskForCurrency();
            }
        }
        RefreshCounters();
        card->Refresh();
    }

    void BuySelected()
    {
        const brisol::Ref<StateRegistry> state = StateRegistry::Instance();
        if (!selectedCard || CardEntry(*selectedCard).IsNull() || !state)
            return;
        Buy(*state->GetPlayerRecord(), CardEntry(*selectedCard));
        RefreshCounters();
        selectedCard->Refresh();
    }

    // The card whose entry is being bought.
    brisol::Ref<Card> selectedCard;

protected:
    virtual const brisol::Ref<EntryList>& Entries() = 0;
    virtual int32_t SortValue(const Entry& entry) = 0;
    virtual int32_t EntryId(const Entry& entry) = 0;
    static constexpr int32_t kNoSeenCategory = -1;
    // The save data's category of the entries' seen marks; a list whose taps
    // mark nothing says kNoSeenCategory.
    virtual int32_t SeenCategory() = 0;
    virtual brisol::Ref<Entry> CardEntry(const Card& card) = 0;
    // Writes the entry and the targets of its buttons into a new card.
    virtual void AttachCard(Card& card, const brisol::Ref<Entry>& entry) = 0;
    virtual void ShowEntry(Card& card, const brisol::Ref<Entry>& entry) = 0;
    virtual bool CanBuy(const StateRecord& record, const brisol::Ref<Entry>& entry) = 0;
    virtual void Buy(StateRecord& record, const brisol::Ref<Entry>& entry) = 0;
    // Answers a tap that sells nothing; false when the tap is a purchase.
    virtual bool AnswerWithoutSale(StateRecord& record, const brisol::Ref<Entry>& entry) = 0;
    // What a tap that bought its entry does next.
    virtual void AfterSale() {}

    int32_t EntryCount() override
    {
        const brisol::Ref<EntryList>& list = Entries();
        return list.IsNull() ? 0 : list->get_Count();
    }

    void SortEntries() override
    {
        const brisol::Ref<EntryList>& list = Entries();
        if (list.IsNull())
            return;
        list->Sort([this](const brisol::Ref<Entry>& a, const brisol::Ref<Entry>& b) {
            const int32_t left = SortValue(*a);
            const int32_t right = SortValue(*b);
            return left < right ? -1 : (left > right ? 1 : 0);
        });
    }

    std::string EntryCardName(int32_t index) override
    {
        const brisol::Ref<Entry> entry = EntryAt(index);
        return CardName(SortValue(*entry), EntryId(*entry));
    }

    void SetUpCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override
    {
        const brisol::Ref<Card> component = card->GetComponent<Card>();
        if (!component)
        {
            Logger().Error(std::string("a card without its ") + Card::StaticClass()->GetName() + " component");
            return;
        }
        AttachCard(*component, EntryAt(index));
    }

    void BindCard(const brisol::Ref<OrvexEngine::GameObject>& card, int32_t index) override
    {
        if (const brisol::Ref<Card> component = card->GetComponent<Card>())
            ShowEntry(*component, EntryAt(index));
    }

    // Entry i of the shown order.
    virtual brisol::Ref<Entry> EntryAt(int32_t index) { return Entries()->get_Item(index); }
};
} // namespace Game
