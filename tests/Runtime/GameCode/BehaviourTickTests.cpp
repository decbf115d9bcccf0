// Joining and leaving a manager while its tick runs, driven straight through
// the manager with behaviours that need no game object.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Named by one letter; logs its name on each Update, then runs its action.
class Probe final : public Behaviour
{
public:
    Probe(char name, int32_t order, std::string& log)
        : Behaviour(kMemBaseObject, kCreateObjectDefault), name(name), order(order), m_Log(log), m_Node(this)
    {
    }

    void Update() override
    {
        m_Log += name;
        if (onUpdate)
            onUpdate();
    }
    void AddToManager() override {}
    void RemoveFromManager() override { m_Node.RemoveFromList(); }

    BehaviourListNode& GetNode() { return m_Node; }

    const char name;
    const int32_t order;
    std::function<void()> onUpdate;

private:
    std::string& m_Log;
    BehaviourListNode m_Node;
};

// A, B, C (order 0) and D, E (order 10) have joined and been ticked once.
// F (0), G (10), H (-5, a new order before all) and I (5, a new order between)
// exist but have not joined.
class ManagerTick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto [name, order] : {std::pair{'A', 0},
                                   {'B', 0},
                                   {'C', 0},
                                   {'D', 10},
                                   {'E', 10},
                                   {'F', 0},
                                   {'G', 10},
                                   {'H', -5},
                                   {'I', 5}})
            m_Probes[name - 'A'].emplace(name, order, m_Log);
        for (char name : std::string("ABCDE"))
            Join(name);
        ASSERT_EQ(Tick(), "ABCDE");
    }

    Probe& Get(char name) { return *m_Probes[name - 'A']; }
    void Join(char name) { m_Manager->AddBehaviour(Get(name).GetNode(), Get(name).order); }
    void Leave(char name) { Get(name).GetNode().RemoveFromList(); }

    // "-X" makes X leave, "+X" makes X join, "!" integrates the pending lists.
    void Run(const std::string& operations)
    {
        for (size_t at = 0; at < operations.size(); ++at)
        {
            if (operations[at] == '!')
                m_Manager->IntegrateLists();
            else if (operations[at] == '-')
                Leave(operations[++at]);
            else
                Join(operations[++at]);
        }
    }

    std::string Tick()
    {
        m_Log.clear();
        m_Manager->Tick();
        return m_Log;
    }

    std::string m_Log;
    std::unique_ptr<BehaviourManager> m_Manager = std::make_unique<BehaviourManager>();
    std::optional<Probe> m_Probes[9];
};

struct DuringTickCase
{
    const char* what;
    char actor;
    const char* operations; // run by the actor inside its Update
    const char* thisTick;
    const char* nextTick;
};

void PrintTo(const DuringTickCase& change, std::ostream* out)
{
    *out << change.what;
}

class ChangesDuringATick : public ManagerTick, public ::testing::WithParamInterface<DuringTickCase>
{
};

TEST_P(ChangesDuringATick, FollowTheTickRules)
{
    const DuringTickCase& change = GetParam();
    Get(change.actor).onUpdate = [this, &change]
    {
        Get(change.actor).onUpdate = nullptr;
        Run(change.operations);
    };
    EXPECT_EQ(Tick(), change.thisTick);
    EXPECT_EQ(Tick(), change.nextTick);
}

const DuringTickCase kDuringTickCases[] = {
    {"CurrentLeaves", 'B', "-B", "ABCDE", "ACDE"},
    {"EarlierLeaves", 'C', "-A", "ABCDE", "BCDE"},
    {"LaterInTheSameOrderLeaves", 'A', "-B", "ACDE", "ACDE"},
    {"LaterInALaterOrderLeaves", 'B', "-D", "ABCE", "ABCE"},
    {"AllOfTheOrderLeave", 'B', "-A-B-C", "ABDE", "DE"},
    {"CurrentRejoins", 'B', "-B+B", "ABCDE", "ACBDE"},
    {"EarlierRejoins", 'C', "-A+A", "ABCDE", "BCADE"},
    {"EarlierInAnEarlierOrderRejoins", 'D', "-A+A", "ABCDE", "BCADE"},
    {"LaterRejoinsAndWaits", 'A', "-C+C", "ABDE", "ABCDE"},
    {"LaterInALaterOrderRejoinsAndWaits", 'A', "-D+D", "ABCE", "ABCED"},
    {"LaterRejoinsAndLeavesAgain", 'A', "-C+C-C", "ABDE", "ABDE"},
    {"RejoinWithoutLeavingMovesToTheEnd", 'A', "+B", "ACDE", "ACBDE"},
    {"JoinsWaitForTheNextTick", 'B', "+F+G+H+I", "ABCDE", "HABCFIDEG"},
    {"JoinerLeavesBeforeTheNextTick", 'B', "+F+G-F", "ABCDE", "ABCDEG"},
    // Integrating hands the current order's joiners to the next tick, but a
    // later order has not started yet and runs them now.
    {"IntegratedDuringTheTick", 'B', "+F+G!", "ABCDEG", "ABCFDEG"},
    // The gap stays open while the order is walked, so C is not skipped.
    {"IntegratedAfterALeave", 'B', "-A+F!", "ABCDE", "BCFDE"},
};

INSTANTIATE_TEST_SUITE_P(Manager, ChangesDuringATick, ::testing::ValuesIn(kDuringTickCases),
                         [](const ::testing::TestParamInfo<DuringTickCase>& info)
                         { return info.param.what; });

TEST_F(ManagerTick, LeavingAfterTheGapsAreClosedRemovesTheRightBehaviour)
{
    Get('A').onUpdate = [this]
    {
        Get('A').onUpdate = nullptr;
        Run("-B");
    };
    ASSERT_EQ(Tick(), "ACDE");
    ASSERT_EQ(Tick(), "ACDE");
    // C moved down a slot when B's gap closed; its node must know.
    Leave('C');
    Leave('D');
    EXPECT_EQ(Tick(), "AE");
    Join('B');
    EXPECT_EQ(Tick(), "ABE");
}

TEST_F(ManagerTick, TogglingBetweenTicksJoinsOnceAtTheEnd)
{
    Run("-B+B");
    Join('F');
    for (int round = 0; round < 1000; ++round)
        Run("-B+B");
    // F moved to the front when the pending list closed B's gaps.
    Leave('F');
    EXPECT_EQ(Tick(), "ACBDE");
    EXPECT_EQ(Tick(), "ACBDE");
}

TEST_F(ManagerTick, ALiveListOutgrowingItsBlocksDuringItsWalkFinishesTheWalk)
{
    // B's Update makes thousands join order 0 and integrates them, so the
    // live list moves to larger blocks while it is walked; B then disables A
    // and C, the second of which is still ahead in the walk.
    constexpr int kJoiners = 5000;
    std::string joinerLog;
    std::vector<std::unique_ptr<Probe>> joiners;
    for (int index = 0; index < kJoiners; ++index)
        joiners.push_back(std::make_unique<Probe>('j', 0, joinerLog));
    Get('B').onUpdate = [&]
    {
        Get('B').onUpdate = nullptr;
        for (std::unique_ptr<Probe>& joiner : joiners)
            m_Manager->AddBehaviour(joiner->GetNode(), 0);
        m_Manager->IntegrateLists();
        Run("-A-C");
    };
    EXPECT_EQ(Tick(), "ABDE");
    EXPECT_EQ(joinerLog, "");
    EXPECT_EQ(Tick(), "BDE");
    EXPECT_EQ(joinerLog, std::string(kJoiners, 'j'));
    joiners.clear();
    EXPECT_EQ(Tick(), "BDE");
}

TEST_F(ManagerTick, BehavioursOutliveTheirManager)
{
    Join('F'); // pending
    m_Manager.reset();
    for (char name : std::string("ABCDEF"))
    {
        EXPECT_FALSE(Get(name).GetNode().IsInList()) << name;
        Leave(name);
    }
}
} // namespace
