// The run HUD against what a damaged prefab or an unlucky order of events
// hands it: a question answered after the HUD is gone, rows shorter than the
// panel's slots, a faded object destroyed mid-fade.

#include "game/hud/HudFadeRegistry.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Object.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
class RunHudHostileTest : public HudFrameTest
{
};

TEST_F(RunHudHostileTest, AQuestionAnsweredAfterTheHudIsDestroyedReachesNothing)
{
    StartRun();
    record->Gems = 3;
    hud->ShowConfirmDialog(nullptr);

    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(hud->get_gameObject().Get()));
    m_Manager->runHud = nullptr;
    dialog->OnConfirmButton();
    dialog->OnCancelButton();

    EXPECT_FALSE(Active(pauseScreen->get_gameObject()));
    EXPECT_EQ(controller->links.hud, nullptr);
}

// The question pauses the run for its answer; with no dialog left to ask
// it, nothing would ever resume the run.
TEST_F(RunHudHostileTest, AQuestionWithNoDialogToAskItPausesNothing)
{
    StartRun();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(dialog->get_gameObject().Get()));

    hud->ShowConfirmDialog(nullptr);

    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(controller->paused);
    EXPECT_TRUE(Active(hud->pauseButton));
}

// Whether the manager still holds the destroyed HUD or has let it go.
class RunHudGoneTest : public HudFrameTest, public testing::WithParamInterface<bool>
{
};

TEST_P(RunHudGoneTest, ThePauseScreenLeftOverADestroyedHudClosesAndTheRunGoesOn)
{
    StartRun();
    record->Gems = 1;
    hud->ShowConfirmDialog(nullptr);
    dialog->OnCancelButton();
    ASSERT_TRUE(Active(pauseScreen->get_gameObject()));

    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(hud->get_gameObject().Get()));
    if (!GetParam())
        m_Manager->runHud = nullptr;
    *Game::UIManager::backKeyHandled = false;
    pauseScreen->OnBackKey();
    Step(4.0);

    EXPECT_FALSE(Active(pauseScreen->get_gameObject()));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(controller->paused);
}

INSTANTIATE_TEST_SUITE_P(ManagerKeepsTheHud, RunHudGoneTest, testing::Bool());

TEST_F(RunHudHostileTest, RowsShorterThanThePanelsSlotsLackTheirEntriesInsteadOfBreakingTheRipple)
{
    const Ref<Game::PowerUpPanel> panel = hud->powerUpPanel;
    panel->hintOverlays = Game::RefArrays::Make<GameObject>(2);
    panel->itemButtons = Game::RefArrays::Make<GameObject>(1);

    panel->StartFlagRipple(true);
    Step(4.0);
    panel->HideHintOverlays();
    panel->SetButtonCollidersEnabled(false);

    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

TEST_F(RunHudHostileTest, AFadedObjectDestroyedWhileHiddenIsPassedOverWhenTheOthersComeBack)
{
    const Ref<Toolkit::UIPanelAlpha> kept = Make("Kept")->AddComponent<Toolkit::UIPanelAlpha>();
    kept->get_gameObject()->AddComponent<Game::HudFadeRegistry>();
    const Ref<GameObject> doomed = Make("Doomed");
    doomed->AddComponent<Toolkit::UIPanelAlpha>();
    doomed->AddComponent<Game::HudFadeRegistry>();

    Game::HudFadeRegistry::BeginHideAll();
    Game::HudFadeRegistry::BeginHideAll();
    Step(0.3);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(doomed.Get()));
    Game::HudFadeRegistry::EndHideAll();
    Step(0.3);
    EXPECT_EQ(kept->alpha, 0.0f);
    Game::HudFadeRegistry::EndHideAll();
    Game::HudFadeRegistry::EndHideAll();
    Step(0.3);

    EXPECT_EQ(kept->alpha, 1.0f);
    EXPECT_EQ(Game::HudFadeRegistry::get_ActiveCount(), 0);
}
} // namespace
