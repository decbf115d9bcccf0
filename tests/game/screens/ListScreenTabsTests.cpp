/*
 * Checks how the challenge screen and the content list switch tabs: which page is active, which
 * tab button is shown or takes taps, and what a visit does to the stored badge values. The fixture
 * gives both screens their buttons and pages in BeforeWake, which the base SetUp calls once the
 * screens exist and before it wakes them. The tests then choose a tab, show a screen or click a
 * button, and read the result straight from the screens' parallel button and page lists.
 */
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ChallengeListPanel.h"
#include "game/screens/CharacterStoreList.h"
#include "game/screens/ContentPackList.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Clock.h"
#include "scriptapi/Collider.h"
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

namespace
{
// The challenge screen and the content list with their tab buttons (a
// collider and a label child each) and bare pages, over the game's services.
class ListScreenTabsTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        // The clock source goes in before the base SetUp wakes the screens, so that code reading
        // the time while it wakes already finds one. TearDown removes it in the reverse order.
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
        MenuScreensTest::SetUp();
        // The registry joins after the screens have woken, and one frame runs before the test body
        // asks it for a service.
        Make("GameRoot")->AddComponent<Game::ServiceRegistry>();
        Frame(0.02);
    }

    void TearDown() override
    {
        MenuScreensTest::TearDown();
        brisol::SetWallClockSource(nullptr);
    }

    void BeforeWake() override
    {
        // Has to come before the first TabButton call, because that adds a BoxCollider.
        RegisterPhysicsInternalCalls();
        for (const char* name : Game::ChallengeScreen::kTabNames)
            m_Challenges->tabButtons->Add(TabButton(m_Challenges->get_gameObject(), name));
        for (int32_t page = 0; page < Game::ChallengeScreen::kTabCount; ++page)
            m_Challenges->pages->Add(Under(m_Challenges->get_gameObject(), "Page"));
        for (const char* name : Game::ContentListScreen::kTabNames)
            m_Content->tabButtons->Add(TabButton(m_Content->get_gameObject(), name));
        for (int32_t page = 0; page < Game::ContentListScreen::kTabCount; ++page)
            m_Content->pages->Add(Under(m_Content->get_gameObject(), "Page"));
    }

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    Ref<OrvexEngine::GameObject> TabButton(const Ref<OrvexEngine::GameObject>& screen, const char* name)
    {
        const Ref<OrvexEngine::GameObject> button = Under(screen, name);
        button->AddComponent<OrvexEngine::BoxCollider>();
        Under(button, "Label");
        return button;
    }

    template <typename T>
    static bool PageShown(const Ref<T>& screen, int32_t page)
    {
        return screen->pages->get_Item(page)->get_activeSelf();
    }

    template <typename T>
    static bool Clickable(const Ref<T>& screen, int32_t tab)
    {
        // Asking for the base Collider finds the BoxCollider that TabButton added. The template
        // keyword is needed because the type of screen depends on T.
        return screen->tabButtons->get_Item(tab)->template GetComponent<OrvexEngine::Collider>()->get_enabled();
    }
};

// The hub may open the challenges on a tab whose button is hidden: its
// page shows and only the all-challenges button stays, the shown tab's
// button taking no taps.
TEST_F(ListScreenTabsTest, TheChallengesOpenOnTheirTabWithOnlyTheLastTabButtonShown)
{
    for (const int32_t tab : {1, 2})
    {
        SCOPED_TRACE(tab);
        // The tab is chosen before Show. With tab 1, page 1 alone is active, button 2 alone is
        // visible, and collider 1 alone is off even though its button is hidden anyway.
        m_Challenges->SetTab(tab);
        m_Challenges->Show();
        for (int32_t index = 0; index < Game::ChallengeScreen::kTabCount; ++index)
        {
            EXPECT_EQ(PageShown(m_Challenges, index), index == tab) << index;
            EXPECT_EQ(m_Challenges->tabButtons->get_Item(index)->get_activeSelf(), index == 2) << index;
            EXPECT_EQ(Clickable(m_Challenges, index), index != tab) << index;
        }
        EXPECT_EQ(m_Challenges->IsTab1Selected(), tab == 1);
        m_Challenges->Hide();
    }
}

TEST_F(ListScreenTabsTest, ATabButtonOutsideTheScreensOwnChangesNoTab)
{
    m_Challenges->SetTab(2);
    m_Challenges->Show();
    m_Content->selectedTab = 0;
    m_Content->Show();
    // Drops what showing the two screens logged, so the check below sees only what the stray
    // clicks log.
    m_Log.Take();
    // An object on neither list, then a null reference: both handlers have to take either one
    // without changing anything.
    for (const Ref<OrvexEngine::GameObject>& stranger : {Make("NoTab"), Ref<OrvexEngine::GameObject>()})
    {
        m_Challenges->OnTabClick(stranger);
        m_Content->OnTabClicked(stranger);
    }
    EXPECT_EQ(m_Challenges->currentTab, 2);
    EXPECT_EQ(m_Content->selectedTab, 0);
    EXPECT_TRUE(PageShown(m_Content, 0));
    EXPECT_TRUE(m_Log.Take().empty()) << "no tab event logged";

    // A listed button still switches, which proves that the handler was live while it ignored the
    // strangers.
    m_Challenges->OnTabClick(m_Challenges->tabButtons->get_Item(0));
    EXPECT_EQ(m_Challenges->currentTab, 0);
    EXPECT_TRUE(PageShown(m_Challenges, 0));
    EXPECT_FALSE(PageShown(m_Challenges, 2));
}

// The characters' tab counts until the page has been looked at once.
TEST_F(ListScreenTabsTest, TheCharacterTabShowsItsPageAndClearsItsBadge)
{
    const Ref<Game::SaveDataStore> save = Game::ServiceRegistry::Get<Game::SaveDataStore>();
    m_Content->selectedTab = 0;
    m_Content->Show();
    // Checked before the click, so that the later -1 can only come from opening the character tab
    // and not from showing the list on tab 0.
    ASSERT_EQ(save->BadgeValues(Game::ScreenBadges::kContentGroup).at(1), 0) << "a new player's characters are news";
    m_Content->OnTabClicked(m_Content->tabButtons->get_Item(Game::ContentListScreen::kCharacterTab));
    EXPECT_EQ(m_Content->selectedTab, Game::ContentListScreen::kCharacterTab);
    // The page, collider and badge are read at a literal 1, so these checks hold only while
    // kCharacterTab is 1.
    EXPECT_TRUE(PageShown(m_Content, 1));
    EXPECT_FALSE(PageShown(m_Content, 0));
    EXPECT_FALSE(Clickable(m_Content, 1));
    EXPECT_EQ(save->BadgeValues(Game::ScreenBadges::kContentGroup).at(1), -1);
}
} // namespace
