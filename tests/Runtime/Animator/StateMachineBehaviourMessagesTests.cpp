/*
 * Checks how a state machine message finds its behaviours and what the sender reports back. A key
 * and layer select a range, the range selects positions in the index list, and each position
 * selects an instance id that goes to the invoker. TestBehaviourSource supplies these tables and
 * TestBehaviours records each call and answers as told. The sender reads the source live, so a
 * test can change it between sends or even during one.
 */
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace halvane::animation;

namespace
{
class TestBehaviourSource final : public StateMachineBehaviourSource
{
public:
    bool IsValid() const override { return valid; }
    bool HasBehaviours() const override { return !behaviours.empty(); }
    const std::vector<int32_t>& GetBehaviours() const override { return behaviours; }
    const BehaviourLookup* GetBehaviourLookup() const override { return &lookup; }

    bool valid = true;
    std::vector<int32_t> behaviours;
    BehaviourLookup lookup;
};

// Test behaviours: each instance id answers as scripted, and every call is
// recorded as "id:cache index:layer:key".
class TestBehaviours final : public StateMachineBehaviourInvoker
{
public:
    Outcome Invoke(int32_t behaviour, const BehaviourMessageArguments& arguments) override
    {
        // State messages are keyed by the state's full path hash, machine messages by the machine
        // hash; the flag tells which field to read.
        const uint32_t key =
            arguments.m_StateMessage ? arguments.m_StateInfo.m_FullPathHash : arguments.m_StateMachineHash;
        calls.push_back(std::to_string(behaviour) + ":" + std::to_string(arguments.m_CacheIndex) + ":" +
                        std::to_string(arguments.m_Layer) + ":" + std::to_string(key));
        // Runs after the call is recorded, so a behaviour that invalidates the source still
        // appears in the list.
        if (onCall)
            onCall();
        auto scripted = outcomes.find(behaviour);
        // An id without a script counts as having returned normally.
        return scripted != outcomes.end() ? scripted->second : Outcome::Returned;
    }

    std::vector<std::string> calls;
    std::map<int32_t, Outcome> outcomes;
    std::function<void()> onCall;
};

class BehaviourMessageTests : public ::testing::Test
{
protected:
    BehaviourMessageTests()
    {
        // Behaviour positions 0..3 hold instance ids 500..503.
        source.behaviours = {500, 501, 502, 503};
        // Each range is key, layer, first index and count: {10, 0, 0, 2} covers indices 0 and 1,
        // hence ids 500 and 501. Ranges ascend by key and then by layer. The key 0x80000000 comes
        // last only as an unsigned number; read as signed it would sort first.
        source.lookup.m_Ranges = {{10, 0, 0, 2}, {10, 1, 2, 1}, {20, 0, 3, 2}, {0x80000000u, -1, 5, 1}};
        source.lookup.m_Indices = {0, 1, 2, 9, 3, 3};
        // Binding gives the sender its invoker; an unbound sender sends nothing.
        sender.Bind(&behaviours, 33);
    }

    bool SendState(uint32_t fullPath, int32_t layer, int32_t message)
    {
        AnimatorStateInfo state;
        // The full path hash is the only field filled in, as it is the key under which the ranges
        // are stored.
        state.m_FullPathHash = fullPath;
        return sender.SendStateMessage(state, layer, message);
    }

    TestBehaviourSource source;
    TestBehaviours behaviours;
    StateMachineBehaviourSender sender{source};
};

TEST(BehaviourMessageTableTests, EachMessageHasItsMethodAndCacheSlot)
{
    const struct
    {
        int32_t message;
        int32_t cacheIndex;
        const char* method;
    } cases[] = {
        {kStateEnter, 21, "OnStateEnter"},
        {kStateExit, 22, "OnStateExit"},
        {kStateUpdate, 23, "OnStateUpdate"},
        {kStateMove, 24, "OnStateMove"},
        {kStateIK, 25, "OnStateIK"},
        {kStateMachineEnter, 26, "OnStateMachineEnter"},
        {kStateMachineExit, 27, "OnStateMachineExit"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(BehaviourMessageCacheIndex(c.message), c.cacheIndex) << c.method;
        EXPECT_STREQ(BehaviourMessageMethodName(c.message), c.method);
    }
    // 3 is kStateEnter and kStateExit combined: each message is valid only alone, not as a set of
    // flags.
    for (int32_t bogus : {0, 3, 128, -1})
    {
        EXPECT_EQ(BehaviourMessageCacheIndex(bogus), -1) << bogus;
        EXPECT_EQ(BehaviourMessageMethodName(bogus), nullptr);
    }
}

TEST_F(BehaviourMessageTests, AKeyReachesExactlyItsRangeInOrder)
{
    const struct
    {
        uint32_t key;
        int32_t layer;
        bool sent;
        std::vector<std::string> calls;
    } cases[] = {
        {10, 0, true, {"500:21:0:10", "501:21:0:10"}},
        {10, 1, true, {"502:21:1:10"}},
        // Its first index is stale (past the bound behaviours): skipped.
        {20, 0, true, {"503:21:0:20"}},
        {0x80000000u, -1, true, {"503:21:-1:2147483648"}},
        {10, 2, false, {}},
        {15, 0, false, {}},
    };
    for (const auto& c : cases)
    {
        // The recorder is shared by all cases, so earlier calls must go before the lists are
        // compared.
        behaviours.calls.clear();
        EXPECT_EQ(SendState(c.key, c.layer, kStateEnter), c.sent) << c.key << " " << c.layer;
        EXPECT_EQ(behaviours.calls, c.calls) << c.key << " " << c.layer;
    }
}

TEST_F(BehaviourMessageTests, AMachineMessageIsKeyedByTheMachineHash)
{
    sender.SendStateMachineMessage(10, 1, kStateMachineExit);
    // Compared before the next send, which would add the calls of layer 0 to the list.
    EXPECT_EQ(behaviours.calls, std::vector<std::string>{"502:27:1:10"});
    EXPECT_TRUE(sender.SendMachineMessage(10, 0, kStateMachineEnter));
}

TEST_F(BehaviourMessageTests, AThrowingBehaviourStopsNeitherTheOthersNorCountsAsSent)
{
    behaviours.outcomes[500] = StateMachineBehaviourInvoker::Outcome::Threw;
    // 500 throws but 501 is still called and returns, and one normal return is enough for true.
    EXPECT_TRUE(SendState(10, 0, kStateUpdate));
    EXPECT_EQ(behaviours.calls.size(), 2u);

    behaviours.outcomes[501] = StateMachineBehaviourInvoker::Outcome::Skipped;
    // 500 still throws and 501 is now skipped, so no behaviour returned and the result is false.
    EXPECT_FALSE(SendState(10, 0, kStateUpdate)) << "nothing returned";
}

TEST_F(BehaviourMessageTests, AHandlerRemovingTheControllerEndsTheSend)
{
    behaviours.onCall = [this] { source.valid = false; };
    // True because 500 returned, although its call ended the send before 501 had its turn.
    EXPECT_TRUE(SendState(10, 0, kStateExit));
    EXPECT_EQ(behaviours.calls, std::vector<std::string>{"500:22:0:10"});
    EXPECT_FALSE(sender.IsValid());
}

TEST_F(BehaviourMessageTests, AMessageOfNoMethodWarnsForEachBehaviourOfTheRange)
{
    LogCapture log;
    EXPECT_FALSE(SendState(10, 0, kStateEnter | kStateExit));
    EXPECT_TRUE(behaviours.calls.empty());
    const std::vector<LogCapture::Entry> entries = log.Take();
    // Key 10 on layer 0 covers two behaviours, hence two warnings, and neither behaviour is
    // invoked.
    ASSERT_EQ(entries.size(), 2u);
    for (const LogCapture::Entry& entry : entries)
    {
        EXPECT_NE(entry.message.find("Unknow Message ID: 3"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.type, kLogTypeWarning);
    }
}

TEST_F(BehaviourMessageTests, ASenderWithoutAnAnimatorSendsNothing)
{
    StateMachineBehaviourSender unbound{source};
    AnimatorStateInfo state;
    state.m_FullPathHash = 10;
    EXPECT_FALSE(unbound.SendStateMessage(state, 0, kStateEnter));
    EXPECT_TRUE(behaviours.calls.empty());
    // HasBehaviours depends on the source alone, so it holds even though nothing can be sent.
    EXPECT_TRUE(unbound.HasBehaviours());
}
} // namespace
