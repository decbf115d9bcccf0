/*
 * Follows a key from the banner's touch to the armed environment switch. A touch spends one key
 * from the player's record, sends the runner towards the banner's environment, closes the power-up
 * panel and, after a delay, sets the run HUD's distance. The second fixture adds a manager, a
 * switcher and a runner, and checks when the controller's frame check turns that request into a
 * pending switch. Banners also share a static list and a static fade depth, which the last test
 * exercises.
 */
#include "game/data/StateRecord.h"
#include "game/gameplay/EnvironmentKeyBanner.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/RefArrays.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Time.h"
#include "game/services/StateRegistry.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::EnvironmentKeyBanner;

class EnvironmentKeyBannerTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        m_Registry = Make("Progress")->AddComponent<Game::StateRegistry>();
        m_Record = m_Registry->GetPlayerRecord();
        m_Controller = Make("Run")->AddComponent<Game::GameController>();
        m_Banner = Make("Banner")->AddComponent<EnvironmentKeyBanner>();
        m_Banner->environment = 2;
        // Drops what the setup logged, so that a test counting messages sees only its own.
        m_Log.Take();
    }

    int32_t Keys() { return m_Record->GetConsumableCount(EnvironmentKeyBanner::KeyItemFor(2)); }
    // The count list is indexed by item number and may be shorter than the key's. For environment
    // 2 the item is 8, so zeros are added until the list holds at least nine entries; writing to
    // index 8 before that would be out of range.
    void GiveKeys(int32_t count)
    {
        while (m_Record->ConsumableCounts->get_Count() <= EnvironmentKeyBanner::KeyItemFor(2))
            m_Record->ConsumableCounts->Add(0);
        m_Record->ConsumableCounts->set_Item(EnvironmentKeyBanner::KeyItemFor(2), count);
    }

    Ref<Game::StateRegistry> m_Registry;
    Ref<Game::StateRecord> m_Record;
    Ref<Game::GameController> m_Controller;
    Ref<EnvironmentKeyBanner> m_Banner;
};

TEST_F(EnvironmentKeyBannerTest, EachEnvironmentHasItsKeyAndOthersTakeTheFirst)
{
    // Environments 1 to 4 have items 7, 8, 9 and 4. The numbers 0 and 5 fall outside and take
    // environment 1's item 7, and these two account for the two errors expected below.
    const std::pair<int32_t, int32_t> cases[] = {{1, 7}, {2, 8}, {3, 9}, {4, 4}, {0, 7}, {5, 7}};
    for (const auto& [environment, item] : cases)
        EXPECT_EQ(EnvironmentKeyBanner::KeyItemFor(environment), item) << environment;
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 2u);
}

TEST_F(EnvironmentKeyBannerTest, ATouchSpendsAKeyOnlyWhenOneIsThereAndTheRunGoesOn)
{
    m_Banner->OnTouched();
    EXPECT_EQ(Keys(), 0) << "no key, no jump, no negative count";
    EXPECT_TRUE(m_Banner->get_gameObject()->get_activeSelf());

    GiveKeys(2);
    // Two keys are given so that the paused touch and the running one can be told apart: the count
    // stays at 2, then drops to 1.
    m_Controller->paused = true;
    m_Banner->OnTouched();
    EXPECT_EQ(Keys(), 2) << "paused";
    m_Controller->paused = false;
    m_Banner->OnTouched();
    EXPECT_EQ(Keys(), 1);
    // The touch that spent the key also takes the banner out of the visible count, whereas the
    // keyless touch above left it active.
    EXPECT_EQ(EnvironmentKeyBanner::get_VisibleCount(), 0);
}

// The banner asks the runner by name for the jump: with a key spent, the
// runner heads for the banner's environment with the distance multiplier on.
TEST_F(EnvironmentKeyBannerTest, ASpentKeySendsTheRunnerToTheBannersEnvironment)
{
    const Ref<Game::PlayerCharacter> runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
    GiveKeys(1);
    m_Banner->OnTouched();
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(runner->NextEnvironmentIndex, 2);
    EXPECT_TRUE(runner->HasDistanceMultiplier);
    // Only this one warning is ruled out; others may be logged, since the scene has no manager or
    // switcher.
    for (const std::string& warning : MessagesOfType(kLogTypeWarning))
        EXPECT_EQ(warning.find("cannot jump"), std::string::npos) << warning;
}

// A touch that spends a key slides the power-up panel's buttons away and,
// a quarter of a second on, gives the run HUD's environment bar the jump's
// distance; a touch while paused does neither.
TEST_F(EnvironmentKeyBannerTest, ASpentKeyClosesThePanelAndSetsTheEnvironmentBarAMomentLater)
{
    // The UI manager only holds the run HUD here; its own start wants the
    // scene's cameras.
    const Ref<OrvexEngine::GameObject> ui = Make("UI");
    ui->SetActive(false);
    const Ref<Game::UIManager> screens = ui->AddComponent<Game::UIManager>();
    Game::UIManager::Instance = screens;
    const Ref<Game::RunHud> hud = Make("RunHud")->AddComponent<Game::RunHud>();
    screens->runHud = hud;
    const Ref<Game::PowerUpPanel> panel = Make("Panel")->AddComponent<Game::PowerUpPanel>();
    panel->upgradeButtons = Game::RefArrays::Make<OrvexEngine::GameObject>(Game::PowerUpPanel::kSlotCount);
    panel->itemButtons = Game::RefArrays::Make<OrvexEngine::GameObject>(Game::PowerUpPanel::kSlotCount);
    for (int32_t slot = 0; slot < Game::PowerUpPanel::kSlotCount; ++slot)
    {
        panel->upgradeButtons->SetObject(static_cast<size_t>(slot), Make("Upgrade").Get());
        panel->itemButtons->SetObject(static_cast<size_t>(slot), Make("Item").Get());
    }
    // One frame runs before the shown item is added, so the panel's own start is over by then and
    // cannot disturb the list under test.
    Frame(0.02);
    panel->shownItemButtons->Add(Make("ShownItem"));
    GiveKeys(2);
    // Steps frames of 0.02 s until the game time has moved on by the given seconds. The limit of
    // 100 frames ends the loop even if the clock stands still.
    const auto after = [&](float seconds) {
        const float from = OrvexEngine::Time::get_time();
        for (int frame = 0; frame < 100 && OrvexEngine::Time::get_time() - from < seconds; ++frame)
            Frame(0.02);
    };

    m_Controller->paused = true;
    m_Banner->OnTouched();
    // Half a second is twice the bar's delay, so a bar update wrongly started by the paused touch
    // would show by now.
    after(0.5f);
    EXPECT_EQ(panel->shownItemButtons->get_Count(), 1) << "paused";
    EXPECT_EQ(hud->remainingDistance, 0.0f) << "paused";

    m_Controller->paused = false;
    m_Banner->OnTouched();
    EXPECT_EQ(panel->shownItemButtons->get_Count(), 0);
    // The two waits bracket the quarter second: after about 0.2 s the bar must still read 0, and
    // after about 0.3 s it must read 250. The panel, by contrast, is emptied within the touch
    // itself.
    after(0.2f);
    EXPECT_EQ(hud->remainingDistance, 0.0f) << "0.2 s after the touch";
    after(0.1f);
    EXPECT_EQ(hud->remainingDistance, 250.0f);
    // Both instances are static and would outlive this test's objects, so they are cleared for the
    // tests that follow.
    Game::PowerUpPanel::set_Instance(nullptr);
    Game::UIManager::Instance = nullptr;
}

// The spent key's way on: the run controller's frame check arms the switch
// to the runner's environment once the run is within the current
// environment's lead distance of the runner's mark, and only while the
// switcher is idle and the runner is not there already.
class KeySwitchTest : public EnvironmentKeyBannerTest
{
protected:
    void SetUp() override
    {
        EnvironmentKeyBannerTest::SetUp();
        ProvideTwoEnvironments();
        m_Manager = NewManager();
        m_Switcher = Make("Switcher")->AddComponent<Game::EnvironmentSwitcher>();
        m_Runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        // Called after the manager, switcher and runner exist, so that the controller has them to
        // connect to.
        m_Controller->ConnectRunParts();
        m_Log.Take();
    }

    Ref<Game::EnvironmentManager> m_Manager;
    Ref<Game::EnvironmentSwitcher> m_Switcher;
    Ref<Game::PlayerCharacter> m_Runner;
};

TEST_F(KeySwitchTest, ASpentKeyArmsTheSwitchToItsEnvironmentWithinTheLeadDistance)
{
    ASSERT_EQ(m_Manager->GetCurrentEnvironmentNumber(), 1);
    const float lead = m_Manager->current->GetLookAheadMargin();
    ASSERT_GT(lead, 0.0f);
    GiveKeys(1);
    m_Banner->OnTouched();
    ASSERT_TRUE(m_Runner->HasDistanceMultiplier);

    // The mark lies 100 past the lead distance. At 99 the run is lead + 1 short of it and nothing
    // is armed; at 101 it is lead - 1 short, which is within reach.
    m_Runner->NextEnvironmentDistance = lead + 100.0f;
    m_Controller->distance = 99.0f;
    m_Controller->ArmKeySwitch();
    EXPECT_FALSE(m_Switcher->get_SwitchPending()) << "the mark is still beyond the lead distance";

    m_Controller->distance = 101.0f;
    m_Controller->ArmKeySwitch();
    EXPECT_TRUE(m_Switcher->get_SwitchPending());
    EXPECT_EQ(m_Switcher->get_TargetEnvironment(), 2);
}

TEST_F(KeySwitchTest, NoSwitchIsArmedWithoutTheMultiplierWhileOneRunsOrIntoTheCurrentEnvironment)
{
    struct Case
    {
        const char* what;
        bool multiplier;
        int32_t target;
        int32_t switcherState;
    };
    const Case cases[] = {
        {"no key was spent", false, 2, 0},
        {"a switch is under way", true, 2, 3},
        {"the runner is in its environment already", true, 1, 0},
        {"no environment was named", true, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row starts from a reset switcher, and its state is set afterwards because the reset
        // would otherwise undo it.
        m_Switcher->ResetForRun();
        m_Switcher->state = c.switcherState;
        m_Runner->HasDistanceMultiplier = c.multiplier;
        m_Runner->NextEnvironmentIndex = c.target;
        // With the mark at 0 and the run at 50 the distance condition is met in every row, so only
        // the row's own reason can hold the switch back.
        m_Runner->NextEnvironmentDistance = 0.0f;
        m_Controller->distance = 50.0f;
        m_Controller->ArmKeySwitch();
        EXPECT_FALSE(m_Switcher->get_SwitchPending());
    }
}

TEST_F(EnvironmentKeyBannerTest, FadesNestAndDestroyedBannersLeaveTheList)
{
    EXPECT_EQ(EnvironmentKeyBanner::Banners()->get_Count(), 1);
    // Fades are counted, not toggled: two fade-outs and one fade-in leave a depth of 1, and the
    // second fade-in brings it to 0.
    EnvironmentKeyBanner::FadeOutAll();
    EnvironmentKeyBanner::FadeOutAll();
    EnvironmentKeyBanner::FadeInAll();
    EXPECT_EQ(EnvironmentKeyBanner::get_FadeDepth(), 1);
    EnvironmentKeyBanner::FadeInAll();
    EXPECT_EQ(EnvironmentKeyBanner::get_FadeDepth(), 0);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Banner->get_gameObject().Get()));
    EXPECT_EQ(EnvironmentKeyBanner::Banners()->get_Count(), 0);
    // Hiding with an empty list must be harmless and must not push the visible count below zero.
    EnvironmentKeyBanner::HideAll();
    EXPECT_EQ(EnvironmentKeyBanner::get_VisibleCount(), 0);
}
} // namespace
