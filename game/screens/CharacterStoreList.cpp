/*
 * Puts the registry's characters in display order for a store list and handles their cards,
 * purchases and selection. `order` maps a display position to an index in the character list;
 * `EntryAt` and `EntryCardName` read through it, so `BuildOrder` has to run first. Buying and
 * selecting use the list index itself as the character's number in the player's record.
 */
#include "game/screens/CharacterStoreList.h"

#include "game/services/AnalyticsFacade.h"
#include "game/services/StateRegistry.h"

#include <map>

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(CharacterStoreList, "Bilm", "Game")
void CharacterStoreList::Bind(brisol::ClassBuilder<CharacterStoreList>& c)
{
    c.Field("selectedCard", &CharacterStoreList::selectedCard, brisol::kFieldPrivate);
    c.Field("order", &CharacterStoreList::order, brisol::kFieldPrivate);
    c.Field("m_Characters", &CharacterStoreList::m_Characters, brisol::kFieldPrivate);
    c.Method<&CharacterStoreList::BuySelected>("BuySelected");
    c.Method<&CharacterStoreList::BuildOrder>("BuildOrder");
}

void CharacterStoreList::ctor()
{
    order = brisol::New<brisol::List<int32_t>>();
    m_Characters = brisol::New<EntryList>();
}

void CharacterStoreList::OnEnable()
{
    Reposition();
    Refresh();
}

void CharacterStoreList::BuildOrder()
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    // Without a registry list the previous one stays in use, at first the empty list from `ctor`,
    // so the loop below always has a list.
    if (state && state->Characters)
        m_Characters = state->Characters;
    const Ref<EntryList>& characters = m_Characters;
    // The map sorts by key as it fills. Characters 0, 1 and 2 with sort orders 30, 10 and 20 give
    // the order 1, 2, 0.
    std::map<int32_t, int32_t> byDisplayOrder;
    for (int32_t index = 0; index < characters->get_Count(); ++index)
    {
        // Null entries are left out, so `order` can be shorter than the character list.
        const Ref<CharacterDefinition> character = characters->get_Item(index);
        if (character.IsNull())
            continue;
        if (!byDisplayOrder.emplace(character->get_SortOrder(), index).second)
        {
            // Which of the two comes first is unknowable: no order rather than a wrong one.
            Logger().Error("two characters share the display order " +
                           std::to_string(character->get_SortOrder()));
            order->Clear();
            return;
        }
    }
    order->Clear();
    for (const auto& [displayOrder, index] : byDisplayOrder)
        order->Add(index);
}

// `index` is a display position and must be below the count of `order`, which is zero after a
// duplicate sort order.
Ref<CharacterDefinition> CharacterStoreList::EntryAt(int32_t index)
{
    return Entries()->get_Item(order->get_Item(index));
}

// The name carries the list index, not the position: with the order 1, 2, 0, the card at position
// 0 ends in "1".
std::string CharacterStoreList::EntryCardName(int32_t index)
{
    return kCharacterCardPrefix + std::to_string(order->get_Item(index));
}

int32_t CharacterStoreList::IndexOf(const Ref<CharacterDefinition>& entry)
{
    return Entries()->IndexOf(entry);
}

void CharacterStoreList::AttachCard(CharacterCard& card, const Ref<CharacterDefinition>& entry)
{
    card.character = entry;
    card.buttonTarget = storeRoot;
    card.tabTarget = get_gameObject();
}

void CharacterStoreList::ShowEntry(CharacterCard& card, const Ref<CharacterDefinition>& entry)
{
    card.SetCharacter(entry);
}

bool CharacterStoreList::CanBuy(const StateRecord& record, const Ref<CharacterDefinition>& entry)
{
    return record.CanBuyCharacter(IndexOf(entry));
}

void CharacterStoreList::Buy(StateRecord& record, const Ref<CharacterDefinition>& entry)
{
    record.BuyCharacter(IndexOf(entry));
}

// Returns false only for a locked character, the one case left for a sale. An owned one is made
// the selected character instead.
bool CharacterStoreList::AnswerWithoutSale(StateRecord& record, const Ref<CharacterDefinition>& entry)
{
    if (!entry->unlocked)
        return false;
    const int32_t index = IndexOf(entry);
    // Nothing is logged or saved for an entry not in the list or already selected.
    if (index < 0 || index == record.SelectedCharacter)
        return true;
    record.SelectedCharacter = index;
    AnalyticsFacade::LogEventWithPlayer(
        kSelectEvent, kStoreText, entry->nameKey.IsNull() ? std::string() : entry->nameKey->ToUTF8(), "", 0);
    StateRegistry::Instance()->Save();
    // Runs after the record has changed, so the cards of both the former and the new selection are
    // refreshed.
    RefreshEveryCard();
    return true;
}

void CharacterStoreList::RefreshEveryCard()
{
    if (!container)
        return;
    auto shown = brisol::New<brisol::List<Ref<CharacterCard>>>();
    // `false` limits the search to active cards; hidden ones are not refreshed here.
    container->GetComponentsInChildren<CharacterCard>(false, shown);
    for (int32_t index = 0; index < shown->get_Count(); ++index)
        shown->get_Item(index)->Refresh();
}
} // namespace Game
