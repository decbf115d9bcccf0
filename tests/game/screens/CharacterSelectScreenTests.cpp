/*
 * Checks the character carousel against the shared state registry: which slot shows which
 * character, what buying and selecting change, and when the info panel opens and closes. The
 * fixture refills the registry and builds the screen with its root switched off, then switches it
 * on, which is when the screen collects its slots. The tests set the centred object directly
 * instead of scrolling, act on the focused character, and read the outcome from the registry and
 * the player record.
 */
#include "game/hud/CharacterSlotView.h"
#include "game/screens/CharacterSelectScreen.h"
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::CharacterSelectScreen;

// The carousel with two slots over three characters: 0 owned and
// selected, 1 and 2 locked at 1000 coins; 2 has no slot.
class CharacterSelectScreenTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        MenuScreensTest::SetUp();
        const Ref<Game::StateRegistry> state = Game::StateRegistry::Instance();
        // The registry is a shared instance, so characters already in it are dropped before the
        // three known ones go in.
        state->Characters->Clear();
        for (int32_t id = 0; id < 3; ++id)
        {
            const Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>(id);
            character->unlocked = id == 0;
            character->price = 1000;
            state->Characters->Add(character);
        }
        Record()->SelectedCharacter = 0;
        Record()->Coins = 0;

        const Ref<OrvexEngine::GameObject> root = Make("CharacterSelect");
        // The slots are gathered as the screen is enabled, so they have to exist before the root
        // is switched on below.
        root->SetActive(false);
        m_Screen = root->AddComponent<CharacterSelectScreen>();
        const Ref<OrvexEngine::GameObject> carousel = Under(root, "Carousel");
        m_Screen->centerOnChild = carousel->AddComponent<Toolkit::UICenterOnChild>();
        for (int32_t slot = 0; slot < 2; ++slot)
            Under(carousel, ("Slot" + std::to_string(slot)).c_str())->AddComponent<Game::CharacterSlotView>();
        m_Screen->infoPanel = Under(root, "Info");
        root->SetActive(true);
        // Drops the messages of the set-up, so that the empty-log check sees the showings alone.
        m_Log.Take();
    }

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    static Ref<Game::StateRecord> Record() { return Game::StateRegistry::Instance()->GetPlayerRecord(); }

    static Ref<Game::CharacterDefinition> Character(int32_t index)
    {
        return Game::StateRegistry::Instance()->Characters->get_Item(index);
    }

    Ref<Game::CharacterSlotView> Slot(int32_t index)
    {
        return m_Screen->slots->get_Item(index)->GetComponent<Game::CharacterSlotView>();
    }

    // Centres the carousel on a slot; -1 on nothing.
    void Focus(int32_t slot)
    {
        m_Screen->centerOnChild->centeredObject = slot < 0 ? nullptr : Slot(slot)->get_gameObject();
    }

    Ref<CharacterSelectScreen> m_Screen;
};

TEST_F(CharacterSelectScreenTest, ShowingUpdatesTheSlotOfEachCharacterWithOneAndOpensThePanelEachTime)
{
    ASSERT_EQ(m_Screen->slots->get_Count(), 2) << "the slots are found as the screen is enabled";
    // ClosePanel hides the panel at the end of the first round, so the second proves that Show
    // opens it again.
    for (int32_t showing = 0; showing < 2; ++showing)
    {
        m_Screen->Show();
        EXPECT_EQ(Slot(0)->characterId, 0);
        EXPECT_EQ(Slot(1)->characterId, 1) << "the character beyond the slots leaves the last slot alone";
        EXPECT_TRUE(m_Screen->infoPanel->get_activeSelf()) << showing;
        m_Screen->ClosePanel();
        EXPECT_FALSE(m_Screen->infoPanel->get_activeSelf());
    }
    EXPECT_TRUE(m_Log.Take().empty());
}

// Buying unlocks without selecting; without the funds, or without a
// centred character, nothing changes. Only an owned character is selected.
TEST_F(CharacterSelectScreenTest, BuyingUnlocksWithoutSelectingAndSelectingTakesOnlyAnOwnedCharacter)
{
    m_Screen->Show();
    struct Case
    {
        int32_t focus;
        int32_t coins;
        bool bought;
        bool unlocked;
        int32_t coinsAfter;
    };
    // The rows run in order and share state. Row two is one coin short of 1000. Row three pays
    // 1000 of 1500 and unlocks character 1. Row four meets it already owned: BuyFocused still
    // answers true but takes nothing, so 1500 stays.
    const Case cases[] = {
        {-1, 1500, false, false, 1500},
        {1, 999, false, false, 999},
        {1, 1500, true, true, 500},
        {1, 1500, true, true, 1500},
    };
    for (const Case& c : cases)
    {
        Focus(c.focus);
        Record()->Coins = c.coins;
        EXPECT_EQ(m_Screen->BuyFocused(), c.bought) << c.focus << " " << c.coins;
        EXPECT_EQ(Character(1)->unlocked, c.unlocked) << c.coins;
        EXPECT_EQ(Record()->Coins, c.coinsAfter) << c.coins;
        EXPECT_EQ(Record()->SelectedCharacter, 0) << c.coins;
    }

    // The purchase above left character 1 unlocked, so it is locked again by hand. The record
    // still has 1500 coins, more than the price, and selecting must refuse all the same.
    Character(1)->unlocked = false;
    Focus(1);
    EXPECT_FALSE(m_Screen->SelectFocused()) << "locked";
    EXPECT_EQ(Record()->SelectedCharacter, 0);
    Character(1)->unlocked = true;
    EXPECT_TRUE(m_Screen->SelectFocused());
    EXPECT_EQ(Record()->SelectedCharacter, 1);
}

TEST_F(CharacterSelectScreenTest, ThePanelsOwnButtonsCloseItAndNoOtherDoes)
{
    m_Screen->Show();
    const Ref<OrvexEngine::GameObject> stranger = Make("Stranger");
    // A button whose name is not among kPanelButtons must leave the panel open.
    m_Screen->OnPanelButton(stranger);
    EXPECT_TRUE(m_Screen->infoPanel->get_activeSelf());
    for (const char* name : CharacterSelectScreen::kPanelButtons)
    {
        // The panel is reopened on each pass, since the button before has closed it.
        m_Screen->Show();
        // The button is a fresh object that is not placed under the panel, so it is recognised by
        // its name alone.
        m_Screen->OnPanelButton(Make(name));
        EXPECT_FALSE(m_Screen->infoPanel->get_activeSelf()) << name;
    }
}
} // namespace
