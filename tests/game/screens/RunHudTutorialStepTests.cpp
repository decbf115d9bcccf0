// The tutorial's steps on the run HUD the controller is linked to: the
// HUD's show at a run's start activates everything under it, the caption
// too, yet the step's prompt shows and the step moves on where its pieces
// end; a caption the tutorial raises holds the next prompt back until it
// has gone.

#include "tests/game/screens/HudFrameFixture.h"

#include "game/track/TrackPiece.h"

#include <gtest/gtest.h>

namespace
{
using Game::TrackPiece;

class RunHudTutorialStepTest : public HudFrameTest
{
protected:
    void SetUp() override
    {
        HudFrameTest::SetUp();
        marked = Make("Marked")->AddComponent<TrackPiece>();
        marked->TutorialMarked = true;
        unmarked = Make("Unmarked")->AddComponent<TrackPiece>();
        controller->warmup = false;
        controller->tutorial = true;
        controller->tutorialStep = 0;
        StartRun();
        hud->Show();
    }

    Ref<Toolkit::UIPanelAlpha> Prompt() { return hud->tutorialPrompt; }

    Ref<TrackPiece> marked;
    Ref<TrackPiece> unmarked;
};

TEST_F(RunHudTutorialStepTest, AtARunsStartTheStepsPromptShowsAndTheStepMovesOnWhereItsPiecesEnd)
{
    EXPECT_FALSE(hud->IsCaptionShown());

    controller->TutorialUpdateOn(marked.Get());
    EXPECT_TRUE(controller->tutorialPromptShown);
    EXPECT_EQ(Prompt().Get(), hud->hintPanel2.Get()) << "step 0's prompt";

    controller->TutorialUpdateOn(unmarked.Get());
    EXPECT_EQ(controller->tutorialStep, 1);

    controller->TutorialUpdateOn(marked.Get());
    EXPECT_EQ(Prompt().Get(), hud->hintPanel9.Get()) << "step 1's prompt";
}

// A caption still up when a run ends is gone at the next run's start; one
// raised during a step holds the next step's prompt until it has run out.
TEST_F(RunHudTutorialStepTest, ACaptionHoldsTheNextPromptOnlyWhileItIsUp)
{
    hud->ShowCaption("left over");
    hud->Show();
    EXPECT_FALSE(hud->IsCaptionShown());

    controller->TutorialUpdateOn(marked.Get());
    controller->TutorialUpdateOn(unmarked.Get());
    ASSERT_EQ(controller->tutorialStep, 1);
    hud->ShowCaption("well done");
    controller->TutorialUpdateOn(marked.Get());
    EXPECT_FALSE(controller->tutorialPromptShown) << "held while the caption is up";

    // The rising caption stays 2 s and fades over 2 s more.
    Step(4.2);
    EXPECT_FALSE(hud->IsCaptionShown());
    EXPECT_TRUE(controller->tutorialStepReady);
    controller->TutorialUpdateOn(marked.Get());
    EXPECT_TRUE(controller->tutorialPromptShown);
    EXPECT_EQ(Prompt().Get(), hud->hintPanel9.Get());
}
} // namespace
