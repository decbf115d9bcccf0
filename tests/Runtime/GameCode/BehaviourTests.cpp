/*
 * Checks when behaviours on real game objects join and leave the update managers, and in which
 * order a tick calls them. Ticker is a component that joins the Update, fixed and late managers
 * and logs each call in a shared list. The fixture creates tickers with a chosen execution order,
 * and Tick() returns the lines of one Update pass. Many tests give a ticker an onUpdate action
 * that changes the set of behaviours in the middle of a tick, then compare that tick with the
 * following one.
 */
#include "../BaseClasses/HierarchyFixture.h"

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using hierarchy_test::HierarchyTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by every Ticker and kept for the whole process, which is why the fixture clears it both
// before and after a test.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Joins the Update manager (and the fixed and late ones) with the execution
// order given at creation, and logs every call.
class Ticker : public Behaviour
{
    ORVEX_DECLARE_CLASS(Ticker, Behaviour, 211, false)
public:
    // AddComponent creates the component from a class ID, which leaves no room for an order
    // argument. The constructor therefore picks it up from s_NextOrder and keeps its own copy for
    // later rejoining.
    Ticker(MemLabelId label, ObjectCreationMode mode)
        : Behaviour(label, mode), m_Order(s_NextOrder), m_Update(this), m_Fixed(this), m_Late(this)
    {
    }

    // Each manager gets a node of its own, as one behaviour is in three lists at the same time.
    // The counters show how often the enable logic really reached the managers.
    void AddToManager() override
    {
        ++adds;
        GetBehaviourManager().AddBehaviour(m_Update, m_Order);
        GetFixedBehaviourManager().AddBehaviour(m_Fixed, m_Order);
        GetLateBehaviourManager().AddBehaviour(m_Late, m_Order);
    }
    void RemoveFromManager() override
    {
        ++removes;
        m_Update.RemoveFromList();
        m_Fixed.RemoveFromList();
        m_Late.RemoveFromList();
    }
    // The line is logged before the action runs, so a ticker that disables itself in its action
    // still shows up in that tick.
    void Update() override
    {
        Calls().push_back(std::string("Update ") + GetName());
        if (onUpdate)
            onUpdate(*this);
    }
    void FixedUpdate() override { Calls().push_back(std::string("FixedUpdate ") + GetName()); }
    void LateUpdate() override { Calls().push_back(std::string("LateUpdate ") + GetName()); }

    int adds = 0;
    int removes = 0;
    std::function<void(Ticker&)> onUpdate;
    static inline int32_t s_NextOrder = 0;

private:
    int32_t m_Order;
    BehaviourListNode m_Update;
    BehaviourListNode m_Fixed;
    BehaviourListNode m_Late;
};

class Behaviours : public HierarchyTest
{
protected:
    void SetUp() override
    {
        // The class has to be registered before MakeTicker can create a component by its class ID.
        RegisterEngineClassOf<Ticker>();
        HierarchyTest::SetUp();
        Calls().clear();
    }
    void TearDown() override
    {
        // The base teardown goes first, so that lines logged while it runs are cleared as well and
        // do not reach the next test.
        HierarchyTest::TearDown();
        Calls().clear();
    }

    // A ticker on a new active game object of that name.
    Ticker& MakeTicker(const char* name, int32_t order, GameObject* parent = nullptr)
    {
        // Must be set before AddComponent, since the constructor reads it. The value stays until
        // the next MakeTicker call overwrites it.
        Ticker::s_NextOrder = order;
        GameObject& gameObject = Make(name, {}, parent);
        return *static_cast<Ticker*>(AddComponent(gameObject, Ticker::kClassID));
    }

    // Clears first, so setup calls and earlier ticks do not count, and returns a copy that the
    // next clear leaves intact.
    static std::vector<std::string> Tick()
    {
        Calls().clear();
        GetBehaviourManager().Tick();
        return Calls();
    }
};

// Created as 50, 0, -100, 0 and called as -100, 0, 0, 50; the two with equal order keep the order
// in which they joined.
TEST_F(Behaviours, TickInAscendingExecutionOrderThenJoiningOrder)
{
    MakeTicker("Fifty", 50);
    MakeTicker("ZeroFirst", 0);
    MakeTicker("MinusHundred", -100);
    MakeTicker("ZeroSecond", 0);
    EXPECT_THAT(Tick(),
                ElementsAre("Update MinusHundred", "Update ZeroFirst", "Update ZeroSecond", "Update Fifty"));
    // The order holds from tick to tick.
    EXPECT_THAT(Tick(),
                ElementsAre("Update MinusHundred", "Update ZeroFirst", "Update ZeroSecond", "Update Fifty"));
}

TEST_F(Behaviours, EachManagerCallsItsOwnOperation)
{
    MakeTicker("A", 0);
    Calls().clear();
    GetFixedBehaviourManager().Tick();
    GetLateBehaviourManager().Tick();
    // Ticking this manager adds no line: the ticker's Update node sits in GetBehaviourManager(),
    // which is not ticked here.
    GetUpdateManager().Tick();
    EXPECT_THAT(Calls(), ElementsAre("FixedUpdate A", "LateUpdate A"));
}

TEST_F(Behaviours, EnablingTwiceOrDisablingTwiceTouchesNoManager)
{
    Ticker& ticker = MakeTicker("A", 0);
    ASSERT_EQ(ticker.adds, 1);
    ticker.SetEnabled(true);
    EXPECT_EQ(ticker.adds, 1);
    ticker.SetEnabled(false);
    ticker.SetEnabled(false);
    EXPECT_EQ(ticker.removes, 1);
    EXPECT_FALSE(ticker.IsAddedToManager());
    EXPECT_THAT(Tick(), IsEmpty());
}

// The enabled flag and membership in the managers are separate. Enabling under an inactive parent
// sets the flag but joins nothing; activating the parent then completes the join without another
// SetEnabled.
TEST_F(Behaviours, RegisteredOnlyWhileEnabledAndActiveInTheHierarchy)
{
    GameObject& parent = Make("Parent");
    Ticker& ticker = MakeTicker("Child", 0, &parent);
    ticker.SetEnabled(false);
    parent.SetActive(false);
    ticker.SetEnabled(true);
    EXPECT_TRUE(ticker.GetEnabled());
    EXPECT_FALSE(ticker.IsAddedToManager());
    EXPECT_THAT(Tick(), IsEmpty());

    parent.SetActive(true);
    EXPECT_TRUE(ticker.IsAddedToManager());
    EXPECT_THAT(Tick(), ElementsAre("Update Child"));

    parent.SetActive(false);
    EXPECT_FALSE(ticker.IsAddedToManager());
    EXPECT_THAT(Tick(), IsEmpty());
}

TEST_F(Behaviours, DisablingOneNotYetCalledSkipsItForTheRestOfTheTick)
{
    Ticker& first = MakeTicker("First", 0);
    Ticker& second = MakeTicker("Second", 0);
    MakeTicker("Third", 0);
    first.onUpdate = [&second](Ticker&)
    {
        second.SetEnabled(false);
        second.SetEnabled(true);
    };
    EXPECT_THAT(Tick(), ElementsAre("Update First", "Update Third"));
    // Without clearing the action, First would toggle Second again in the next tick and Second
    // would keep missing its turn.
    first.onUpdate = nullptr;
    // Re-enabled, it waited in the pending list and now runs after the others.
    EXPECT_THAT(Tick(), ElementsAre("Update First", "Update Third", "Update Second"));
}

// First has already run and Second is running when both are disabled, so this tick keeps its two
// lines and only the next one is empty.
TEST_F(Behaviours, DisablingItselfOrOneAlreadyCalledChangesNothingThisTick)
{
    Ticker& first = MakeTicker("First", 0);
    Ticker& second = MakeTicker("Second", 0);
    second.onUpdate = [&first](Ticker& self)
    {
        first.SetEnabled(false);
        self.SetEnabled(false);
    };
    EXPECT_THAT(Tick(), ElementsAre("Update First", "Update Second"));
    EXPECT_THAT(Tick(), IsEmpty());
}

// Covers three kinds of newcomer: one with an order already in use, one with a new later order and
// one with a new earlier order. Even the later ones, whose turn is still ahead, wait for the next
// tick, where all take their sorted places.
TEST_F(Behaviours, JoiningDuringATickRunsFromTheNextTick)
{
    MakeTicker("Early", -10);
    Ticker& spawner = MakeTicker("Spawner", 0);
    spawner.onUpdate = [this](Ticker& self)
    {
        self.onUpdate = nullptr;
        MakeTicker("SameOrder", 0);
        MakeTicker("NewOrder", 5);
        MakeTicker("EarlierOrder", -50);
    };
    EXPECT_THAT(Tick(), ElementsAre("Update Early", "Update Spawner"));
    EXPECT_THAT(Tick(), ElementsAre("Update EarlierOrder", "Update Early", "Update Spawner",
                                    "Update SameOrder", "Update NewOrder"));
}

// Destroying the game object takes its ticker out of the running tick; the second tick shows that
// no entry for it was left behind.
TEST_F(Behaviours, DestroyedBeforeItsTurnIsNotCalled)
{
    Ticker& first = MakeTicker("First", 0);
    Ticker& second = MakeTicker("Second", 0);
    MakeTicker("Third", 0);
    first.onUpdate = [&second](Ticker& self)
    {
        self.onUpdate = nullptr;
        DestroyObjectWithChecks(&second.GetGameObject());
    };
    EXPECT_THAT(Tick(), ElementsAre("Update First", "Update Third"));
    EXPECT_THAT(Tick(), ElementsAre("Update First", "Update Third"));
}

TEST_F(Behaviours, EnabledFlagIsStoredAsOneAlignedByte)
{
    Ticker& ticker = MakeTicker("A", 0);
    TypeTree tree;
    GenerateTypeTree(ticker, tree, kNoTransferInstructionFlags);
    TypeTreeIterator last = tree.Root().FirstChild();
    ASSERT_FALSE(last.IsNull());
    // Moves to the last child of the root. Ticker adds no serialized fields, so the last one is
    // the flag written by Behaviour.
    while (!last.Next().IsNull())
        last = last.Next();
    EXPECT_STREQ(last.GetName(), "m_Enabled");
    EXPECT_STREQ(last.GetType(), "UInt8");
    // Comparing the masked value with the mask itself requires both bits; a plain nonzero test
    // would pass with just one of them set.
    EXPECT_EQ(last.GetNode().m_MetaFlag & 0x101u, 0x101u);
    EXPECT_EQ(last.GetNode().m_ByteSize, 1);
}
} // namespace
