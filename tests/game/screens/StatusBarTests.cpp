/*
 * Drives the status bar with four screens and a confirm dialog under one manager, checking where
 * going back leads, when the quit question ends the game, and how title and caption are set. SetUp
 * puts the input manager and the player record in place before the manager wakes with its part
 * search on, after which the bar holds its screens. Open records the current screen, which GoBack
 * and BackKey then act on, and the tests read the outcome mostly from the objects' active flags.
 */
#include "Runtime/Input/InputManager.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/StateRegistry.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::GameScreen;
using OrvexEngine::Vector3;

class StatusBarTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        // The application's quit request is the input manager's flag.
        if (GetInputManager() == nullptr)
            SetManagerInTable(kInputManager, FrameFixture::Make<InputManager>());
        // The player record the balances and the analytics contexts read.
        Make("State")->AddComponent<Game::StateRegistry>()->GetPlayerRecord();
        m_Bar = AddPart<Game::StatusBar>("Bar");
        m_Hub = AddPart<Game::HubScreen>("Hub");
        m_Title = AddPart<Game::TitleScreen>("Title");
        m_GameOver = AddPart<Game::GameOverScreen>("GameOver");
        m_Store = AddPart<Game::StoreTabScreen>("Store");
        m_Dialog = AddPart<Game::ConfirmDialog>("Dialog");
        Wake(true);
        m_Bar->Show();
        Frame(0.02);
        m_Log.Take();
    }

    // A screen shown under the bar, recorded as current as every menu
    // screen's showing does (once: screens that record themselves are not
    // recorded again).
    void Open(const Ref<GameScreen>& screen)
    {
        screen->Show();
        if (m_Bar->currentScreen.Get() != screen.Get())
            m_Bar->SetCurrentScreen(screen);
    }

    void BackKey()
    {
        // The flag is static, so a value left by an earlier press or test would carry over.
        // Clearing it makes every call a fresh key press.
        Game::UIManager::backKeyHandled = false;
        m_Bar->OnBackKey();
    }

    static bool Quitting() { return GetInputManager()->ShouldQuit(); }

    static bool Shown(const Ref<GameScreen>& screen) { return screen->get_gameObject()->get_activeSelf(); }

    Ref<Game::StatusBar> m_Bar;
    Ref<GameScreen> m_Hub, m_Title, m_GameOver, m_Store;
    Ref<Game::ConfirmDialog> m_Dialog;
};

TEST_F(StatusBarTest, TheBarHoldsTheManagersScreens)
{
    EXPECT_EQ(Ref<GameScreen>(m_Bar->hubScreen.Get()).Get(), m_Hub.Get());
    EXPECT_EQ(Ref<GameScreen>(m_Bar->gameOverScreen.Get()).Get(), m_GameOver.Get());
    // SetUp shows the bar but opens no screen, so nothing is recorded as current yet.
    EXPECT_TRUE(m_Bar->currentScreen.IsNull());
}

TEST_F(StatusBarTest, BackFromTheHubLeadsToTheTitleInTheMenusElseToTheGameOverScreen)
{
    for (const bool inMenus : {true, false})
    {
        // Going back hides the bar too, so the second pass has to show it again.
        m_Bar->Show();
        Open(m_Hub);
        m_Bar->inMenus = inMenus;
        m_Bar->GoBack();
        EXPECT_FALSE(Shown(m_Hub));
        EXPECT_FALSE(Shown(Ref<GameScreen>(m_Bar.Get())));
        EXPECT_EQ(Shown(m_Title), inMenus);
        EXPECT_EQ(Shown(m_GameOver), !inMenus);
        // Hides whichever screen was opened. Otherwise the title would still be active in the
        // second pass, which expects only the game over screen.
        m_Title->Hide();
        m_GameOver->Hide();
    }
}

TEST_F(StatusBarTest, BackFromTheStoreReturnsToTheScreenThatOpenedIt)
{
    Open(m_GameOver);
    Open(m_Store);
    BackKey();
    EXPECT_TRUE(Shown(m_GameOver));
    EXPECT_FALSE(Shown(m_Store));
    // The bar's own state depends on the screen returned to: it goes away over the game over
    // screen but stays over the hub.
    EXPECT_FALSE(Shown(Ref<GameScreen>(m_Bar.Get())));

    m_Bar->Show();
    Open(m_Hub);
    Open(m_Store);
    BackKey();
    EXPECT_TRUE(Shown(m_Hub));
    EXPECT_FALSE(Shown(m_Store));
    EXPECT_TRUE(Shown(Ref<GameScreen>(m_Bar.Get())));
}

TEST_F(StatusBarTest, TheQuitQuestionOnTheHubQuitsAfterAcceptanceOnly)
{
    Open(m_Hub);

    BackKey();
    ASSERT_TRUE(m_Dialog->get_gameObject()->get_activeSelf());
    m_Dialog->OnCancelButton();
    // Half a second is twice the time in which an accepted question quits below, so a delayed quit
    // would show by now.
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_FALSE(Quitting());
    EXPECT_TRUE(Shown(m_Hub));
    // Declined, the bar no longer hears the dialog's answers.
    m_Dialog->Show(Text("other"), Text("yes"), Text("no"));
    m_Dialog->OnConfirmButton();
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_FALSE(Quitting());

    BackKey();
    m_Dialog->OnConfirmButton();
    // Acceptance quits after a delay: the flag is still clear at 0.1 seconds and set by 0.25 (0.1
    // + 0.15).
    Frame(0.1);
    EXPECT_FALSE(Quitting());
    Frame(0.15);
    EXPECT_TRUE(Quitting());
}

TEST_F(StatusBarTest, ALanguageWithoutItsOwnHeightPutsTheCaptionAtTwelve)
{
    Ref<OrvexEngine::GameObject> extra = Make("Extra");
    Ref<OrvexEngine::GameObject> caption = Make(Game::StatusBar::kExtraCaptionChild);
    caption->get_transform()->set_parent(extra->get_transform());
    m_Bar->extraObject = extra;

    m_Bar->Show();

    EXPECT_EQ(caption->get_transform()->get_localPosition(), Vector3(65.0f, 12.0f, -15.0f));
    // Show leaves the extra object inactive, yet the caption under it has been placed.
    EXPECT_FALSE(extra->get_activeSelf());
}

TEST_F(StatusBarTest, SetTitleGivesThePreviousKeyAndJoinsTheSubtitle)
{
    EXPECT_EQ(m_Bar->SetTitle(Text("hub"), Text(""))->ToUTF8(), "hub");
    // The call returns "hub", the key set before it, while titleKey already holds the new one. The
    // empty subtitle added no slash to "hub"; "coins" is joined on as "store/coins".
    EXPECT_EQ(m_Bar->SetTitle(Text("store"), Text("coins"))->ToUTF8(), "hub");
    EXPECT_EQ(m_Bar->titleKey->ToUTF8(), "store/coins");
}

// Going back takes down a platform activity indicator; the offer wall
// button opens the wall once, a second press while it is open does nothing.
TEST_F(StatusBarTest, BackClearsTheActivityIndicatorAndTheOfferWallOpensOnce)
{
    using Game::PlatformServices;
    PlatformServices::ActivityIndicatorShown = true;
    Open(m_Hub);
    Open(m_Store);
    BackKey();
    EXPECT_FALSE(*PlatformServices::ActivityIndicatorShown);

    EXPECT_FALSE(*PlatformServices::OfferWallOpen);
    m_Bar->OnOfferWallButton();
    EXPECT_TRUE(*PlatformServices::OfferWallOpen);
    // This second request goes straight to the service instead of through the bar's button. The
    // flag staying true shows that asking again does not toggle the wall shut.
    PlatformServices::ShowOfferWall();
    EXPECT_TRUE(*PlatformServices::OfferWallOpen);
}
} // namespace
