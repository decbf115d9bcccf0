// The console's commands over the player's record: balances and the status
// bar's counters, and missions finished one by one or all at once.

#include "game/common/DebugCommandNames.h"
#include "game/data/ChallengeDefinition.h"
#include "game/data/StateRecord.h"
#include "game/screens/StatusBar.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/hud/commands/CommandsFrameFixture.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Puts a status bar with a coin and a gem label beside the player's record. Both labels start with
// a text no balance could produce, so a test can tell a refreshed counter from an untouched one.
class BalanceCommandTest : public CommandsFrameTest
{
protected:
    void SetUp() override
    {
        CommandsFrameTest::SetUp();
        m_Bar = AddPart<Game::StatusBar>("Bar");
        m_Bar->coinsLabel = Make("Coins")->AddComponent<Toolkit::UITextLabel>();
        m_Bar->gemsLabel = Make("Gems")->AddComponent<Toolkit::UITextLabel>();
        Wake(true);
        m_Manager->statusBar = m_Bar;
        // Written last, after the bar has woken, so a label that still reads "old" has not been
        // refreshed since set-up ended.
        m_Bar->coinsLabel->set_text(Text("old"));
        m_Bar->gemsLabel->set_text(Text("old"));
    }

    // Coins come first, then gems; the expected lists below rely on that order.
    std::vector<std::string> Counters() const
    {
        return {m_Bar->coinsLabel->get_text()->ToUTF8(), m_Bar->gemsLabel->get_text()->ToUTF8()};
    }

    Ref<Game::StatusBar> m_Bar;
};

TEST_F(BalanceCommandTest, RichSetsBothBalancesAndRefreshesTheCounters)
{
    Run("rich");
    EXPECT_EQ(m_Player->Coins, 1000000);
    EXPECT_EQ(m_Player->Gems, 500);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"1000000", "500"}));
    EXPECT_EQ(ConsoleText(), Game::DebugText::kRich);
}

TEST_F(BalanceCommandTest, PoorEmptiesBothBalancesAndLeavesTheCountersAsTheyWere)
{
    // Gives both balances a value above zero first, so the zeros checked below must come from the
    // poor command.
    Run("rich");
    // The rich command has just rewritten both labels, so they are marked again before the command
    // under test.
    m_Bar->coinsLabel->set_text(Text("old"));
    m_Bar->gemsLabel->set_text(Text("old"));
    Run("poor");
    EXPECT_EQ(m_Player->Coins, 0);
    EXPECT_EQ(m_Player->Gems, 0);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"old", "old"}));
}

// The reset works on the registry the scene holds, which the registry's
// instance then answers, whichever registry woke last. (How the save is
// written is the registry's own tests' concern.)
TEST_F(CommandsFrameTest, ResetSaveResetsTheScenesRegistryAndMakesItTheInstance)
{
    // Read before rich changes the balance: the reset has to bring back this starting count,
    // whatever it is.
    const int32_t startingCoins = m_Player->Coins;
    Run("rich");
    Ref<Game::StateRegistry> later = Make("Later")->AddComponent<Game::StateRegistry>();
    // Shows that the later registry really took the instance over; otherwise the final instance
    // check would prove nothing.
    ASSERT_EQ(Game::StateRegistry::Instance().Get(), later.Get());
    // Destroyed at once and not at the end of the frame, so the first registry is the only one
    // left in the scene when the command runs.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(later->get_gameObject().Get()));
    Run("resetsave");
    EXPECT_EQ(Game::StateRegistry::Instance().Get(), m_Registry.Get());
    // The record is fetched again and m_Player is not used, so the check also holds if the reset
    // puts a new record in place.
    EXPECT_EQ(m_Registry->GetPlayerRecord()->Coins, startingCoins);
}

// Fills the record with three missions of two goals each and a fourth without goals. The first
// targets 5, 7 and 9 differ, so the progress alone tells which mission was finished.
class MissionCommandTest : public CommandsFrameTest
{
protected:
    void SetUp() override
    {
        CommandsFrameTest::SetUp();
        for (int32_t target : {5, 7, 9})
            m_Player->ChallengeSlots->Add(Mission(target));
        // A mission without goals is passed over.
        m_Player->ChallengeSlots->Add(
            brisol::New<Game::ChallengeDefinition>(RecordOf("{\"name\": \"empty\"}")));
    }

    // Mission(5) has the goals 1 of 5 and 2 of 100. The second goal's count must stay 2 in every
    // test, which shows that only the first goal is completed.
    static Ref<Game::ChallengeDefinition> Mission(int32_t target)
    {
        return brisol::New<Game::ChallengeDefinition>(
            RecordOf("{\"name\": \"m\", \"goals\": [{\"target\": " + std::to_string(target) +
                     ", \"count\": 1}, {\"target\": 100, \"count\": 2}]}"));
    }

    // Each mission's goals' progress, in order; the goalless one shows none.
    std::vector<std::vector<int32_t>> Progress() const
    {
        std::vector<std::vector<int32_t>> all;
        for (int32_t k = 0; k < m_Player->ChallengeSlots->get_Count(); ++k)
        {
            const Ref<Game::ChallengeDefinition> mission = m_Player->ChallengeSlots->get_Item(k);
            std::vector<int32_t> goals;
            // The Goals reference is tested before its count is read, so a mission without a goal
            // list gives an empty row.
            for (int32_t g = 0; mission->Goals && g < mission->Goals->get_Count(); ++g)
                goals.push_back(mission->Goals->get_Item(g)->count);
            all.push_back(goals);
        }
        return all;
    }
};

TEST_F(MissionCommandTest, FinishMissionCompletesTheFirstGoalOfTheMissionItNames)
{
    using Goals = std::vector<std::vector<int32_t>>;
    struct Case
    {
        const char* line;
        Goals progress;
    };
    // Missions are counted from 0, so "finishmission 1" takes the second one from 1 to its target
    // 7. An index outside the list changes nothing. A word that can't be read as a number stands
    // for mission 0, whereas a missing word finishes no mission at all.
    const Case cases[] = {
        {"finishmission 1", {{1, 2}, {7, 2}, {1, 2}, {}}},
        {"finishmission -1", {{1, 2}, {1, 2}, {1, 2}, {}}},
        {"finishmission 4", {{1, 2}, {1, 2}, {1, 2}, {}}},          // one past the last
        {"finishmission 2147483648", {{5, 2}, {1, 2}, {1, 2}, {}}}, // past 32 bits reads as 0: mission 0
        {"finishmission x", {{5, 2}, {1, 2}, {1, 2}, {}}},          // not a number: mission 0
        {"finishmission 3", {{1, 2}, {1, 2}, {1, 2}, {}}},          // goalless
        {"finishmission", {{1, 2}, {1, 2}, {1, 2}, {}}},
    };
    for (const Case& c : cases)
    {
        // Puts the first goals back to 1 so that no line inherits the result of the one before.
        // The loop stops at 3 because the fourth mission has no goal to reach into.
        for (int32_t k = 0; k < 3; ++k)
            m_Player->ChallengeSlots->get_Item(k)->Goals->get_Item(0)->count = 1;
        Run(c.line);
        EXPECT_EQ(Progress(), c.progress) << c.line;
    }
}

TEST_F(MissionCommandTest, FinishMissionsCompletesTheFirstGoalOfEveryMission)
{
    Run("finishmissions");
    EXPECT_EQ(Progress(), (std::vector<std::vector<int32_t>>{{5, 2}, {7, 2}, {9, 2}, {}}));
    EXPECT_EQ(ConsoleText(), Game::DebugText::kMissionsFinished);
}
} // namespace
