/*
 * Checks the store's character page: the order of its cards, the tab a card shows, and what a
 * click on a buy button does to the record and the confirmation dialog. Enabling the page builds
 * or refreshes the cards, so a test changes the registry first and then enables the page again. A
 * click selects an owned character, buys a locked one if the coins suffice, and otherwise raises
 * the dialog. The dialog's events are static, so it is also checked that the screen behind the
 * page lets go of them.
 */
#include "game/screens/CharacterStoreList.h"
#include "tests/game/screens/StoreScreenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The character page beside the store: three characters whose display
// order differs from their index (the cards show 1, 2, 0), the second one
// owned and the first selected.
class CharacterStoreListTest : public StoreScreenTest
{
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        const Ref<Game::StateRegistry> state = Game::StateRegistry::Instance();
        state->Characters->Clear();
        // In ascending order 10, 20, 30 gives characters 1, 2, 0. The tests count on this: card 0
        // is character 1, card 1 is character 2 and card 2 is character 0.
        const int32_t displayOrders[] = {30, 10, 20};
        for (int32_t id = 0; id < 3; ++id)
        {
            const Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>(id);
            character->set_SortOrder(displayOrders[id]);
            character->unlocked = id < 2;
            character->price = 1000;
            state->Characters->Add(character);
        }
        Record()->SelectedCharacter = 0;
        m_Page = Make("CharacterPage");
        // The page stays off until the store root and the card prefab are set, because it fills
        // itself with cards when it is enabled.
        m_Page->SetActive(false);
        Under(m_Page, Game::StoreItemList::kGridChild)->AddComponent<Toolkit::UIGrid>();
        m_List = m_Page->AddComponent<Game::CharacterStoreList>();
        m_List->storeRoot = m_Store->get_gameObject();
        m_List->cardPrefab = CharacterCardPrefab();
    }

    Ref<OrvexEngine::GameObject> CharacterCardPrefab()
    {
        const Ref<OrvexEngine::GameObject> card = CardWithButton("CharacterPrefab");
        const Ref<Game::CharacterCard> component = card->AddComponent<Game::CharacterCard>();
        // The order matters: a tab's position in this list is the number ActiveTab returns, so
        // locked comes first and selected last.
        for (const char* tab : {"LockedTab", "OwnedTab", "SelectedTab"})
            component->tabs->Add(Under(card, tab));
        return card;
    }

    static Ref<Game::CharacterDefinition> Character(int32_t index)
    {
        return Game::StateRegistry::Instance()->Characters->get_Item(index);
    }

    Ref<Game::CharacterCard> Card(int32_t index)
    {
        return m_List->cards->get_Item(index)->GetComponent<Game::CharacterCard>();
    }

    // Which character each card shows, by index.
    std::vector<int32_t> ShownCharacters()
    {
        std::vector<int32_t> shown;
        for (int32_t index = 0; index < m_List->cards->get_Count(); ++index)
            shown.push_back(Card(index)->character->id);
        return shown;
    }

    // These are the names of the card objects, not of the characters, which lets a test see that a
    // card was reused for another character.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t index = 0; index < m_List->cards->get_Count(); ++index)
            names.push_back(m_List->cards->get_Item(index)->get_name()->ToUTF8());
        return names;
    }

    // The card's active tab: 0 locked, 1 owned, 2 selected.
    int32_t ActiveTab(int32_t card)
    {
        for (int32_t tab = 0; tab < 3; ++tab)
        {
            if (Card(card)->tabs->get_Item(tab)->get_activeSelf())
                return tab;
        }
        // No test expects -1, so a card without an active tab fails the comparison.
        return -1;
    }

    void Enable()
    {
        m_Page->SetActive(true);
        Frame(0.02);
    }

    void Reenable()
    {
        // The page has to go off first, since switching on an object that is already active would
        // not enable it anew.
        m_Page->SetActive(false);
        Enable();
    }

    Ref<OrvexEngine::GameObject> m_Page;
    Ref<Game::CharacterStoreList> m_List;
};

TEST_F(CharacterStoreListTest, CardsFollowTheDisplayOrderAndKeepTheirNames)
{
    Enable();
    EXPECT_THAT(ShownCharacters(), ElementsAre(1, 2, 0));
    EXPECT_THAT(Names(), ElementsAre("Character1", "Character2", "Character0"));
    // Order 5 puts character 0 ahead of 10 and 20. The cards are refilled in place, so the first
    // one is still named Character1 while it now shows character 0.
    Character(0)->set_SortOrder(5);
    Reenable();
    EXPECT_THAT(ShownCharacters(), ElementsAre(0, 1, 2));
    EXPECT_THAT(Names(), ElementsAre("Character1", "Character2", "Character0")) << "names stay";
}

TEST_F(CharacterStoreListTest, TwoCharactersOfOneDisplayOrderLeaveThePageEmptyWithAnError)
{
    Enable();
    // Earlier messages are dropped because ElementsAre below accepts exactly one error.
    m_Log.Take();
    // Character 1 already has order 10. The page held three cards until now, and the clash must
    // remove them instead of leaving the old list standing.
    Character(2)->set_SortOrder(10);
    Reenable();
    EXPECT_THAT(m_List->cards->get_Count(), 0);
    EXPECT_THAT(MessagesOfType(kLogTypeError), ElementsAre(HasSubstr("display order 10")));
}

TEST_F(CharacterStoreListTest, AnOwnedCharacterIsSelectedAndEveryCardShowsIt)
{
    Enable();
    const int32_t coins = Record()->Coins;
    EXPECT_EQ(ActiveTab(2), 2) << "character 0, selected";
    // Card 0 shows character 1, which is owned, so the click selects it without charging or
    // asking.
    m_List->OnBuyClicked(BuyButton(m_List, 0));
    EXPECT_EQ(Record()->SelectedCharacter, 1);
    EXPECT_EQ(ActiveTab(0), 2);
    EXPECT_EQ(ActiveTab(2), 1) << "the one selected before is only owned now";
    EXPECT_EQ(Record()->Coins, coins);
    EXPECT_FALSE(Shown(m_Dialog));
}

TEST_F(CharacterStoreListTest, ALockedCharacterIsBoughtWithoutBeingSelectedOrAskedForWhenUnaffordable)
{
    Enable();
    // One coin short of the price of 1000, so the click raises the question and character 2 stays
    // locked.
    Record()->Coins = 999;
    m_List->OnBuyClicked(BuyButton(m_List, 1));
    EXPECT_FALSE(Character(2)->unlocked);
    EXPECT_TRUE(Shown(m_Dialog));
    // Closed here so that the last check, which expects a hidden dialog, speaks for the second
    // click.
    m_Dialog->OnCancelButton();

    // 1500 - 1000 leaves 500. The card goes from the locked tab to the owned one, while character
    // 0 remains selected.
    Record()->Coins = 1500;
    m_List->OnBuyClicked(BuyButton(m_List, 1));
    EXPECT_TRUE(Character(2)->unlocked);
    EXPECT_EQ(Record()->Coins, 500);
    EXPECT_EQ(Record()->SelectedCharacter, 0);
    EXPECT_EQ(ActiveTab(1), 1);
    EXPECT_FALSE(Shown(m_Dialog));
}

// On the content list screen, the currency question's yes leaves the
// screen for the store's currency page and its no stays; either answer,
// or the screen going, leaves the dialog without the screen's handlers.
TEST_F(CharacterStoreListTest, OnTheContentListTheCurrencyQuestionsYesOpensTheStoresCurrencyPage)
{
    // Replaces the store given in SetUp before the page is first enabled, so the page belongs to
    // the content list screen from the start.
    m_List->storeRoot = m_Content->get_gameObject();
    Enable();
    Record()->Coins = 10;
    // 10 coins are below the price, so both clicks raise the question. The refusal comes first
    // because accepting moves on to the store.
    for (const bool accept : {false, true})
    {
        m_Content->Show();
        m_List->OnBuyClicked(BuyButton(m_List, 1));
        ASSERT_TRUE(Shown(m_Dialog));
        if (accept)
            m_Dialog->OnConfirmButton();
        else
            m_Dialog->OnCancelButton();
        // Comparing two flags for inequality means the content list is showing exactly when the
        // answer was no.
        EXPECT_NE(Shown(m_Content), accept) << accept;
        EXPECT_EQ(Shown(m_Store), accept) << accept;
        EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers()) << accept;
        EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers()) << accept;
    }
    EXPECT_TRUE(m_Store->pages->get_Item(Game::StoreTabScreen::kCurrencyTab)->get_activeSelf());

    // This question is left unanswered, so its handlers are still attached when the screen goes.
    // DestroyImmediate acts before it returns, so the checks need no frame in between.
    m_List->OnBuyClicked(BuyButton(m_List, 1));
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Content.Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}
} // namespace
