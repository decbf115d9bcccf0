// The pause menu's objective slots and the tutorial overlays: the empty
// notice only for three empty slots, one hint at a time, and a swipe hint
// that does not restart itself while its hand still moves.

#include "game/common/HudNames.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
class RunHudTutorialMenuTest : public HudFrameTest
{
protected:
    void Objectives(int32_t count)
    {
        record->ChallengeSlots->Clear();
        for (int32_t i = 0; i < count; ++i)
            record->ChallengeSlots->Add(nullptr);
    }
    Ref<Game::ObjectiveSlots> Slots() { return hud->pauseMenu->objectiveSlots; }
};

TEST_F(RunHudTutorialMenuTest, OnlyThreeEmptyObjectivesShowTheEmptyNoticeAndEmptySlotsMoveAside)
{
    struct Case
    {
        int32_t entries;
        bool notice;
    };
    for (const Case c : {Case{3, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.entries);
        Objectives(c.entries);
        StartRun();

        hud->pauseMenu->Show();

        EXPECT_EQ(Slots()->emptyNotice->get_enabled(), c.notice);
        EXPECT_EQ(Slots()->normalPartA->get_enabled(), !c.notice);
        EXPECT_EQ(Game::RefArrays::At(Slots()->slots, 0)->get_transform()->get_localPosition().x, 1000.0f);
        hud->pauseMenu->Hide();
    }
}

TEST_F(RunHudTutorialMenuTest, TheOptionalButtonIsShownOnlyWhereAllowedAndOnlyHideTakesItAway)
{
    hud->pauseMenu->optionalAllowed = false;
    hud->pauseMenu->optionalButton->SetActive(true);
    hud->pauseMenu->Show();
    EXPECT_TRUE(Active(hud->pauseMenu->optionalButton));
    hud->pauseMenu->Hide();
    EXPECT_FALSE(Active(hud->pauseMenu->optionalButton));

    hud->pauseMenu->optionalAllowed = true;
    hud->pauseMenu->ShowSecondPage();
    EXPECT_TRUE(Active(hud->pauseMenu->optionalButton));
    EXPECT_TRUE(Active(hud->pauseMenu->secondPage));
    EXPECT_FALSE(Active(hud->pauseMenu->firstPage));
}

TEST_F(RunHudTutorialMenuTest, HintTwoShowsOnlyTheRootAndEachHintHidesTheOthers)
{
    hud->ShowHint1();
    EXPECT_TRUE(Active(hud->hintPanel1->get_gameObject()));

    const Ref<Toolkit::UIPanelAlpha> shown = hud->ShowHint2();

    EXPECT_EQ(shown.Get(), hud->hintPanel2.Get());
    EXPECT_TRUE(Active(hud->hintRoot->get_gameObject()));
    EXPECT_FALSE(Active(hud->hintPanel1->get_gameObject()));
    EXPECT_FALSE(Active(hud->hintPanel3->get_gameObject()));
}

TEST_F(RunHudTutorialMenuTest, ASwipeHintWhileTheHandMovesIsIgnoredAndOneAfterItStartsOpaque)
{
    hud->ShowSwipeLeft();
    Step(0.5);
    const float x = hud->swipeHand->get_localPosition().x;
    ASSERT_LT(x, -100.0f);

    hud->ShowSwipeRight();
    Frame(kFrame);
    EXPECT_LT(hud->swipeHand->get_localPosition().x, x);

    Step(1.0);
    hud->ShowSwipeUp();
    EXPECT_EQ(hud->swipeHand->get_localPosition().x, 0.0f);
    EXPECT_EQ(hud->swipeFade->get_color().a, 1.0f);
}
// The hint after the tutorial: its own prompt is panel 8, its junction
// prompt panel 4 in its first form, each the faded prompt at alpha 0; the
// turn hint's message turns the message's arrow to the side named.
TEST_F(RunHudTutorialMenuTest, TheAfterTutorialPromptsAreTheirPanelsAndTheTurnMessageTurnsItsArrow)
{
    ASSERT_TRUE(hud->ShowAfterTutorialPrompt());
    EXPECT_EQ(hud->tutorialPrompt.Get(), hud->hintPanel8.Get());
    EXPECT_TRUE(Active(hud->hintPanel8->get_gameObject()));
    EXPECT_EQ(hud->PromptAlpha(), 0.0f);

    ASSERT_TRUE(hud->ShowJunctionPrompt());
    EXPECT_EQ(hud->tutorialPrompt.Get(), hud->hintPanel4.Get());
    EXPECT_FALSE(Active(hud->hintPanel8->get_gameObject()));
    EXPECT_EQ(hud->hintLabel->get_text()->ToUTF8(), Game::HudNames::kHint4KeyA);
    EXPECT_EQ(hud->PromptAlpha(), 0.0f);

    for (const float degrees : {90.0f, -90.0f})
    {
        hud->ShowTurnMessage("Left here", degrees);
        EXPECT_EQ(hud->messageLabel->get_text()->ToUTF8(), "Left here");
        EXPECT_TRUE(Active(hud->messageBackdrop));
        EXPECT_NEAR(hud->messageBackdrop->get_transform()->get_localEulerAngles().z, degrees < 0 ? 270.0f : 90.0f,
                    0.01f);
    }
}
} // namespace
