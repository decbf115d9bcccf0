// The console's commands over the run: the environment jump and its
// refusals, the pickup tuning modes, the scene loads of the reload and
// environment commands, the load times and the HUD switch.

#include "game/common/DebugCommandNames.h"
#include "game/common/EnvironmentNames.h"
#include "game/data/GameConfig.h"
#include "game/data/ScoreBoard.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/RunMessagePopup.h"
#include "game/services/NamedObjectCache.h"
#include "tests/game/hud/commands/CommandsFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Game::DebugText::kJumpDuringRun;
using Game::DebugText::kJumping;
using Game::DebugText::kJumpToCurrent;
using Game::DebugText::kJumpUsage;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Sets up a run, a runner and two known environments: "depot" with index 0, which is the current
// one, and "harbour" with index 1. A jump is observed through the runner's NextEnvironmentIndex,
// where -1 means that none was started.
class JumpCommandTest : public CommandsFrameTest
{
protected:
    void SetUp() override
    {
        CommandsFrameTest::SetUp();
        m_Controller = Make("Run")->AddComponent<Game::GameController>();
        m_Runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        m_Environments = Make("Environments")->AddComponent<Game::EnvironmentManager>();
        // The dictionary must exist before AddEnvironment is called, since that method writes into
        // it.
        m_Environments->definitionsByName = brisol::New<Game::EnvironmentManager::DefinitionsByName>();
        m_Environments->current = AddEnvironment("depot", 0);
        AddEnvironment("harbour", 1);
        m_Log.Take();
    }

    // Registers the definition under its own name and returns it, so that the caller can also make
    // it the current environment.
    Ref<Game::EnvironmentDefinition> AddEnvironment(const char* name, int32_t index)
    {
        Ref<Game::EnvironmentDefinition> definition = brisol::New<Game::EnvironmentDefinition>();
        definition->name = Text(name);
        definition->index = index;
        m_Environments->definitionsByName->set_Item(definition->name, definition);
        return definition;
    }

    Ref<Game::GameController> m_Controller;
    Ref<Game::PlayerCharacter> m_Runner;
    Ref<Game::EnvironmentManager> m_Environments;
};

TEST_F(JumpCommandTest, ALiveRunAndTheCurrentEnvironmentAreRefusedAndTheJumpStartsOnceTheRunIsOver)
{
    m_Controller->runStarted = true;
    // The target is a valid one, so the refusal can only come from the live run.
    Run("jump harbour 500");
    EXPECT_EQ(ConsoleText(), kJumpDuringRun);
    EXPECT_EQ(m_Runner->NextEnvironmentIndex, -1);

    // runStarted stays true: a run counts as live only while it has started and is not over, so
    // this flag alone lifts the refusal.
    m_Controller->runOver = true;
    Run("jump depot");
    EXPECT_EQ(ConsoleText(), kJumpToCurrent);
    Run("jump nowhere");
    EXPECT_THAT(ConsoleText(), HasSubstr("nowhere"));
    Run("jump");
    EXPECT_EQ(ConsoleText(), kJumpUsage);
    // One check covers the three refusals since the run ended: the current environment, an unknown
    // name and a missing name.
    EXPECT_EQ(m_Runner->NextEnvironmentIndex, -1) << "nothing refused started a jump";

    Run("jump harbour");
    EXPECT_EQ(ConsoleText(), kJumping);
    // The runner receives the environment's index, 1 for "harbour", and not its name; the jump
    // also leaves the runner boosted.
    EXPECT_EQ(m_Runner->NextEnvironmentIndex, 1);
    EXPECT_TRUE(m_Runner->get_IsBoosted());
}

TEST_F(JumpCommandTest, BeforeAnyRunTheJumpStarts)
{
    // The controller is fresh, with neither run flag set by the test. The capitals show that the
    // command word is matched without regard to case, unlike the tuning modes below.
    Run("JUMP harbour");
    EXPECT_EQ(m_Runner->NextEnvironmentIndex, 1);
}

class TuningCommandTest : public CommandsFrameTest
{
protected:
    void SetUp() override
    {
        CommandsFrameTest::SetUp();
        m_Tuning = Make("Tuning")->AddComponent<Game::RunTuning>();
    }

    // The five chances the modes set, in the order of the run's fields
    // 29 to 33.
    std::vector<float> Chances() const
    {
        // This order has to match the columns of the expected chances in the test below.
        return {m_Tuning->CoinBagChance, m_Tuning->MagnetChance, m_Tuning->BoostChance, m_Tuning->GuardChance,
                m_Tuning->ScoreBonusChance};
    }

    Ref<Game::RunTuning> m_Tuning;
};

TEST_F(TuningCommandTest, EveryLineClearsTheFiveChancesAndAKnownModeSetsItsOwn)
{
    struct Case
    {
        const char* line;
        std::vector<float> chances; // fields 29 to 33
    };
    // A line without a known mode still clears all five chances; it just sets none afterwards. A
    // known mode sets its own chance to 1.
    const Case cases[] = {
        {"tuning", {0, 0, 0, 0, 0}},
        {"tuning boost", {0, 0, 1, 0, 0}},      // mode 0: field 31
        {"tuning coinbag", {1, 0, 0, 0, 0}},    // mode 1: field 29
        {"tuning guard", {0, 0, 0, 1, 0}},      // mode 2: field 32
        {"tuning magnet", {0, 1, 0, 0, 0}},     // mode 3: field 30
        {"tuning multiplier", {0, 0, 0, 0, 1}}, // mode 4: field 33
        {"tuning Boost", {0, 0, 0, 0, 0}},      // modes are matched exactly
        {"tuning  boost", {0, 0, 0, 0, 0}},     // two spaces: the mode word is empty
    };
    for (const Case& c : cases)
    {
        // Starts each line from 0.5, a value no mode leaves behind, so a 0 proves the clearing and
        // a 1 proves the setting. For "tuning boost", five values of 0.5 become 0, 0, 1, 0, 0. It
        // also wipes what the previous line set.
        m_Tuning->CoinBagChance = m_Tuning->MagnetChance = m_Tuning->BoostChance = m_Tuning->GuardChance =
            m_Tuning->ScoreBonusChance = 0.5f;
        Run(c.line);
        EXPECT_EQ(Chances(), c.chances) << c.line;
    }
    Run("tuning fast");
    EXPECT_EQ(ConsoleText(), Game::DebugText::kUnknownTuningMode);
}

TEST_F(TuningCommandTest, LimitsBringTheBonusGemAndTokenGapsDownTo20)
{
    Run("limits");
    EXPECT_EQ(m_Tuning->BonusGap, 20.0f);
    EXPECT_EQ(m_Tuning->GemGap, 20.0f);
    EXPECT_EQ(m_Tuning->TokenGap, 20.0f);
    // Nothing in this test sets RingGap, so 50 is the value the component came with.
    EXPECT_EQ(m_Tuning->RingGap, 50.0f) << "the coin lines' gap is no limit";
}

// This player has no scene list: every scene name is refused, and the
// loader's error names the scene each command asked for.
TEST_F(CommandsFrameTest, ReloadAndTheEnvironmentCommandsAskForTheirOwnScenesAndARefusedOneLeavesTheScene)
{
    // An ordinary object of the current scene: a scene load that went through would destroy it, so
    // its survival shows that the scene was left alone.
    const Ref<OrvexEngine::GameObject> marker = Make("Marker");
    struct Case
    {
        const char* line;
        const char* scene;
        int32_t environment; // -1: the environment stays as it was
    };
    const Case cases[] = {
        {"reload", Game::kDebugReloadSceneName, -1},
        {"env0", Game::kDebugGameSceneName, 0},
        {"env3", Game::kDebugGameSceneName, 3},
        {"env4", Game::kDebugGameSceneName, 4},
    };
    for (const Case& c : cases)
    {
        // Puts the override back to -1 before each line, so that the value one environment command
        // writes can't be mistaken for the next line's result.
        Game::GameConfig::SetInt(Game::kEnvironmentOverrideKey, -1, 5);
        Run(c.line);
        EXPECT_THAT(ConsoleText(), HasSubstr(std::string("Scene '") + c.scene + "'")) << c.line;
        // The fallback -2 differs from the stored -1, so a missing key can't pass for an unchanged
        // one. The environment commands write their override even though the load is refused:
        // "env3" leaves 3 behind.
        EXPECT_EQ(Game::GameConfig::GetInt(Game::kEnvironmentOverrideKey, -2), c.environment) << c.line;
        // Gives a pending load a frame to take effect before the marker is checked.
        Frame(0.02);
        EXPECT_TRUE(marker) << c.line;
    }
}

// The cache is replaced by a new dictionary and not emptied in place. The test keeps a reference
// to the old one to tell the two apart: the new one has 0 entries while the old one still has its
// 1. This happens even though the reload's scene is refused in this player.
TEST_F(CommandsFrameTest, ReloadStartsTheNamedObjectCacheOver)
{
    const Ref<Game::NamedObjectCache::Entries> before = Game::NamedObjectCache::GetEntries();
    before->set_Item(Text("kept"), Make("Kept"));
    Run("reload");
    EXPECT_NE(Game::NamedObjectCache::GetEntries().Get(), before.Get());
    EXPECT_EQ(Game::NamedObjectCache::GetEntries()->get_Count(), 0);
    EXPECT_EQ(before->get_Count(), 1) << "a holder of the old dictionary keeps it";
}

TEST_F(CommandsFrameTest, LoadTimesShowsTheEnvironmentLoadsRecordedDurations)
{
    const Ref<Game::EnvironmentSwitcher> switcher =
        Make("Switcher")->AddComponent<Game::EnvironmentSwitcher>();
    // The command reads its durations from the switcher's instance, so the test puts its own
    // switcher there.
    Game::EnvironmentSwitcher::SetInstance(switcher);
    switcher->timings = brisol::New<brisol::Dictionary<int32_t, float>>();
    // The keys stand for steps of the load: 2 is shown as "clear" and 5 as "exit". The total is
    // the sum of the recorded durations, 0.5 + 0.25 = 0.75.
    switcher->timings->set_Item(2, 0.5f);
    switcher->timings->set_Item(5, 0.25f);
    Run("loadtimes");
    EXPECT_THAT(ConsoleText(), StartsWith(Game::DebugText::kLoadTimesCaption));
    EXPECT_THAT(ConsoleText(), HasSubstr("clear 0.5"));
    EXPECT_THAT(ConsoleText(), HasSubstr("exit 0.25"));
    EXPECT_THAT(ConsoleText(), HasSubstr("total 0.75"));
    // A step without a recorded duration is left out of the text altogether and is not shown as
    // zero.
    EXPECT_THAT(ConsoleText(), Not(HasSubstr("rebuild")));
}

TEST_F(CommandsFrameTest, HudOffDisablesTheTwoRegisteredServicesAndLeavesOthers)
{
    const Ref<Game::RunMessagePopup> popup = Make("Popup")->AddComponent<Game::RunMessagePopup>();
    const Ref<Game::ScoreBoard> board = Make("Board")->AddComponent<Game::ScoreBoard>();
    // A third component, which the command has no reason to touch; it shows that the switch does
    // not disable everything in the scene.
    const Ref<Game::RunTuning> bystander = Make("Tuning")->AddComponent<Game::RunTuning>();
    Run("hudoff");
    // What is switched off is the component's own enabled flag.
    EXPECT_FALSE(popup->get_enabled());
    EXPECT_FALSE(board->get_enabled());
    EXPECT_TRUE(bystander->get_enabled());
}
} // namespace
