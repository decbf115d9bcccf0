/*
 * Drives the title screen through its showings and checks which screens its actions leave visible.
 * A showing grants one action, either opening the menus or playing, and only a new Show grants
 * another. The quit question goes through the confirm dialog, whose class-wide events must be free
 * of handlers once it is answered or the title is destroyed.
 */
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

namespace
{
class TitleScreenTest : public MenuScreensTest
{
protected:
    void ShowTitle()
    {
        m_Title->Show();
        Frame(0.02);
    }
};

TEST_F(TitleScreenTest, TheFirstActionOfAShowingIsTheOnlyOne)
{
    ShowTitle();
    m_Title->OpenMenus();
    EXPECT_TRUE(Shown(m_Hub));
    EXPECT_TRUE(Shown(m_Bar));
    EXPECT_FALSE(Shown(m_Title));

    // The hub is hidden by hand so that a second OpenMenus taking effect would be seen.
    m_Hub->Hide();
    m_Title->OpenMenus();
    m_Title->Play();
    EXPECT_FALSE(Shown(m_Hub));
    EXPECT_FALSE(Shown(m_RunHud));

    // A new showing offers the actions again; play starts the run first.
    ShowTitle();
    m_Title->Play();
    m_Title->OpenMenus();
    EXPECT_TRUE(Shown(m_RunHud));
    EXPECT_FALSE(Shown(m_Hub));
}

TEST_F(TitleScreenTest, PlayWhileTheControllerIsInStateOneUsesTheActionUp)
{
    ShowTitle();
    m_Controller->runState = 1;
    m_Title->Play();
    // With the state back at 0 the controller no longer stands in the way, so a refusal now can
    // only come from the action already being used.
    m_Controller->runState = 0;
    m_Title->Play();
    m_Title->OpenMenus();
    EXPECT_FALSE(Shown(m_RunHud));
    EXPECT_FALSE(Shown(m_Hub));
    EXPECT_TRUE(Shown(m_Title));
}

TEST_F(TitleScreenTest, PlayFadesTheTitleOutAndLeavesItOpaqueForTheNextShowing)
{
    const Ref<OrvexEngine::GameObject> logo = Make("Logo");
    logo->get_transform()->set_parent(m_Title->get_transform());
    m_Title->logoLocalised = logo;
    const Ref<Toolkit::UIPanelAlpha> fade = m_Title->get_gameObject()->AddComponent<Toolkit::UIPanelAlpha>();
    m_Title->fadeWidgets->SetObject(0, fade.Get());
    ShowTitle();

    m_Title->Play();
    // Ten frames of 0.1 end partway through the fade, with the title still shown. Ten more finish
    // it: the title is hidden and its alpha is back at 1.
    for (int i = 0; i < 10; ++i)
        Frame(0.1);
    EXPECT_TRUE(Shown(m_Title));
    EXPECT_LT(fade->alpha, 1.0f);
    for (int i = 0; i < 10; ++i)
        Frame(0.1);
    EXPECT_FALSE(Shown(m_Title));
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
}

TEST_F(TitleScreenTest, APendingDestinationIsOpenedOnceThroughTheHub)
{
    ShowTitle();
    m_Title->pendingDestination = Text("Upgrades");
    m_Title->OpenMenus();
    EXPECT_TRUE(Shown(m_Store));
    EXPECT_EQ(m_Store->selectedTab, 1);
    EXPECT_FALSE(Shown(m_Hub));
    EXPECT_TRUE(m_Title->pendingDestination.IsNull());

    m_Store->Hide();
    // Showing the hub directly must not lead to the store again, because the destination was
    // cleared when it was first opened.
    m_Hub->Show();
    EXPECT_TRUE(Shown(m_Hub));
    EXPECT_FALSE(Shown(m_Store));
}

TEST_F(TitleScreenTest, TheQuitQuestionsAnswersLeaveTheDialogWithoutTheTitlesHandlers)
{
    ShowTitle();
    for (const bool accept : {false, true})
    {
        // Asked twice before the answer.
        for (int ask = 0; ask < 2; ++ask)
        {
            // The flag is static and is cleared before each press, so that the second press also
            // arrives as unhandled.
            Game::UIManager::backKeyHandled = false;
            m_Title->OnBackKey();
        }
        ASSERT_TRUE(Shown(m_Dialog));
        if (accept)
            m_Dialog->OnConfirmButton();
        else
            m_Dialog->OnCancelButton();
        EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
        EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
    }
}

// A title gone with its quit question open (the scene unloading) leaves no
// answer that quits at the next question's yes.
TEST_F(TitleScreenTest, ATitleDestroyedWithItsQuitQuestionOpenLeavesNoAnswers)
{
    ShowTitle();
    Game::UIManager::backKeyHandled = false;
    m_Title->OnBackKey();
    // Makes sure the question did attach its handler, as the checks after the destruction would
    // otherwise prove nothing.
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Title.Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}
} // namespace
