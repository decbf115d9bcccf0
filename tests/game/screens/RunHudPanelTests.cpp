// The run controller's calls to the run HUD's power-up panel, over the real
// HUD and panel: a run's start slides the player's buttons in, every run's,
// touchable unless an introduction of the panel is due; a pause takes their
// touches until its countdown ends; an ordinary run's end slides them out.

#include "game/services/UpgradeDefinition.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
class RunHudPanelTest : public HudFrameTest
{
protected:
    void SetUp() override
    {
        HudFrameTest::SetUp();
        std::string rows = "[";
        for (int32_t id = 0; id < 5; ++id)
            rows += std::string(id ? "," : "") + "{\"id\": " + std::to_string(id) + ", \"name\": \"upgrade" +
                    std::to_string(id) + "\", \"price\": 1, \"stat\": \"Kind21\", \"currency\": \"Gems\"}";
        ASSERT_TRUE(Game::UpgradeDefinition::LoadFromText(WrappedTable(rows + "]")));
        while (record->UpgradeLevels->get_Count() < 5)
            record->UpgradeLevels->Add(0);
        panel = hud->powerUpPanel;
        // A player past the tutorial who owns upgrade 0 and holds item 2.
        StoreTutorialState(2);
        record->UpgradeLevels->set_Item(0, 1);
        record->ConsumableCounts->set_Item(2, 3);
        controller->upgradeOfferDone = controller->itemOfferDone = true;
    }

    void TearDown() override
    {
        OrvexEngine::PlayerPrefs::DeleteKey(
            brisol::NewStringFromUTF8(Game::GameController::kTutorialStateKey));
        HudFrameTest::TearDown();
    }

    static void StoreTutorialState(int32_t state)
    {
        OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(Game::GameController::kTutorialStateKey),
                                         state);
    }

    // A run as the run view starts it, its buttons given a second to slide.
    void BeginRun()
    {
        controller->runStarted = false;
        m_Manager->ShowRunView();
        ASSERT_TRUE(controller->runStarted);
        ASSERT_FALSE(controller->tutorial);
        Step(1.0);
    }

    // The runner's death and the revive prompt refused: the run ends into
    // the game-over screen, the HUD put away.
    void EndRun()
    {
        controller->EndRun();
        hud->EndRun();
    }

    Ref<GameObject> Upgrade() { return Game::RefArrays::At(panel->upgradeButtons, 0); }
    Ref<GameObject> Item() { return Game::RefArrays::At(panel->itemButtons, 2); }

    bool Touchable(const Ref<GameObject>& button)
    {
        return button->GetComponent<OrvexEngine::Collider>()->get_enabled();
    }

    // In: active and in its column's place; out: off to the side or gone.
    bool SlidIn(const Ref<GameObject>& button)
    {
        return Active(button) && button->get_transform()->get_localPosition().x == 0.0f;
    }

    bool SlidOut(const Ref<GameObject>& button)
    {
        return !Active(button) || button->get_transform()->get_localPosition().x != 0.0f;
    }

    Ref<Game::PowerUpPanel> panel;
};

TEST_F(RunHudPanelTest, EveryRunsStartSlidesTheColumnsInAgain)
{
    for (int run = 1; run <= 3; ++run)
    {
        SCOPED_TRACE(run);
        BeginRun();
        EXPECT_TRUE(SlidIn(Upgrade()));
        EXPECT_TRUE(SlidIn(Item()));
        // Out by themselves some seconds on, and gone once slid.
        Step(14.0);
        EXPECT_FALSE(Active(Upgrade()));
        EXPECT_FALSE(Active(Item()));
        EndRun();
    }
}

// The panel's own answer to the HUD's pause and the controller's pause taken
// without the HUD (a name-sent or suspended pause) both end with the
// countdown: the buttons take touches again then, not before.
TEST_F(RunHudPanelTest, APauseTakesTheButtonsTouchesUntilItsCountdownEnds)
{
    struct Case
    {
        const char* name;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    const Case cases[] = {
        {"the HUD's pause button", [&] { hud->Pause(); }, [&] { hud->Unpause(); }},
        {"the controller's own pause", [&] { controller->Pause(); }, [&] { controller->Resume(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BeginRun();
        ASSERT_TRUE(Touchable(Upgrade()) && Touchable(Item()));

        c.pause();
        EXPECT_FALSE(Touchable(Upgrade()));
        EXPECT_FALSE(Touchable(Item()));
        c.resume();
        Step(1.0);
        EXPECT_TRUE(controller->resuming);
        EXPECT_FALSE(Touchable(Upgrade()));
        for (int frames = 0; frames < 600 && controller->paused; ++frames)
            Frame(kFrame);

        EXPECT_FALSE(controller->paused);
        EXPECT_TRUE(Touchable(Upgrade()));
        EXPECT_TRUE(Touchable(Item()));
        EndRun();
    }
}

// A due introduction offers its column's button alone, so the run starts
// with none touchable, though the slides in make them so. A column with
// nothing to introduce has no introduction due.
TEST_F(RunHudPanelTest, ARunStartsWithTheButtonsUntouchableWhileAnIntroductionIsDue)
{
    struct Case
    {
        const char* name;
        bool upgradeDone, itemDone;
        int32_t itemsHeld;
        bool touchable;
    };
    for (const Case& c :
         {Case{"both introduced", true, true, 3, true}, Case{"upgrades due", false, true, 3, false},
          Case{"items due", true, false, 3, false}, Case{"items due but none held", true, false, 0, true}})
    {
        SCOPED_TRACE(c.name);
        controller->upgradeOfferDone = c.upgradeDone;
        controller->itemOfferDone = c.itemDone;
        record->ConsumableCounts->set_Item(2, c.itemsHeld);
        BeginRun();
        EXPECT_TRUE(Active(Upgrade()));
        EXPECT_EQ(Active(Item()), c.itemsHeld > 0);
        EXPECT_EQ(Touchable(Upgrade()), c.touchable);
        EndRun();
    }
}

// Long before the columns would slide out by themselves. The upgrade button
// an introduction of this run has pinned stays; one pinned only because an
// introduction is due goes with the rest.
TEST_F(RunHudPanelTest, AnOrdinaryRunsEndSlidesTheColumnsOut)
{
    struct Case
    {
        const char* name;
        bool upgradeDone, introductionBegun, upgradeStays;
    };
    for (const Case& c :
         {Case{"both introduced", true, false, false}, Case{"upgrades due", false, false, false},
          Case{"upgrades being introduced", false, true, true}})
    {
        SCOPED_TRACE(c.name);
        controller->upgradeOfferDone = c.upgradeDone;
        BeginRun();
        ASSERT_TRUE(SlidIn(Upgrade()) && SlidIn(Item()));
        controller->upgradeOfferStarted = c.introductionBegun;

        controller->EndRun();
        Step(1.0);

        EXPECT_EQ(SlidIn(Upgrade()), c.upgradeStays);
        EXPECT_TRUE(SlidOut(Item()));
        hud->EndRun();
    }
}
} // namespace
