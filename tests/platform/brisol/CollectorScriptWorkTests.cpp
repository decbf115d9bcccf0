// The collector beside other threads' script work: a collection never walks
// objects another thread is making, changing or dropping; one asked for
// meanwhile waits for the main thread's next safe point.
#include "CollectorFixtures.h"

#include "platform/brisol/Collector.h"
#include "platform/brisol/RuntimeThread.h"
#include "platform/brisol/ScriptWorkGate.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace brisol::testing
{
namespace
{

class CollectorScriptWorkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectGarbage();
        m_LiveBefore = GraphNode::s_Live.load();
    }
    void TearDown() override
    {
        CollectGarbage();
        EXPECT_EQ(GraphNode::s_Live.load(), m_LiveBefore) << "a test leaked nodes";
    }
    int LiveNodes() const { return GraphNode::s_Live.load() - m_LiveBefore; }

    int m_LiveBefore = 0;
};

// A chain of nodes whose every fifth link also points back from the node
// before it, so the chain is full of cycles; answers its head.
Ref<GraphNode> BuildTangledChain(int length)
{
    Ref<GraphNode> previous;
    for (int index = 0; index < length; ++index)
    {
        Ref<GraphNode> node = New<GraphNode>();
        node->next = previous;
        if (index % 7 == 0)
            node->other = NewStringFromUTF8("label");
        if (index % 5 == 0 && !previous.IsNull())
            previous->other = node;
        previous = node;
    }
    return previous;
}

int ChainLength(const Ref<GraphNode>& head)
{
    int length = 0;
    for (GraphNode* node = head.Get(); node != nullptr; node = node->next.Get())
        ++length;
    return length;
}

struct WorkingThread
{
    const char* what;
    // Opens the thread's script work for the lifetime of what it answers.
    std::shared_ptr<void> (*open)();
};

class CollectorBesideScriptWorkTest : public CollectorScriptWorkTest,
                                      public ::testing::WithParamInterface<WorkingThread>
{
};

// The main thread collects without pause while the other thread builds
// tangled chains, checks each is whole and drops it. A collection walking
// beside it reads nodes freed under it (the sanitizer builds and glibc's
// checking allocator see the writes) or frees nodes still in use, which
// breaks a chain.
TEST_P(CollectorBesideScriptWorkTest, FreesNothingInUseAndWalksNothingFreed)
{
    constexpr int kRounds = 1500;
    constexpr int kChainLength = 200;
    std::atomic<bool> done{false};
    int brokenChains = 0;
    std::thread worker(
        [&]
        {
            const std::shared_ptr<void> work = GetParam().open();
            for (int round = 0; round < kRounds; ++round)
            {
                const Ref<GraphNode> head = BuildTangledChain(kChainLength);
                if (ChainLength(head) != kChainLength)
                    ++brokenChains;
            }
            done.store(true);
        });
    while (!done.load())
        CollectGarbage();
    worker.join();
    EXPECT_EQ(brokenChains, 0);
    CollectGarbage();
    EXPECT_EQ(LiveNodes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Threads, CollectorBesideScriptWorkTest,
    ::testing::Values(WorkingThread{"AttachmentSlot",
                                    [] { return std::shared_ptr<void>(std::make_shared<ScopedThreadAttach>()); }},
                      WorkingThread{"ScriptWorkScope",
                                    [] { return std::shared_ptr<void>(std::make_shared<ScopedScriptWork>()); }}),
    [](const ::testing::TestParamInfo<WorkingThread>& info) { return std::string(info.param.what); });

// Garbage made while another thread is in script work is left to the next
// safe point, which frees it once that work has ended.
TEST_F(CollectorScriptWorkTest, ACollectionAskedForDuringScriptWorkRunsAtTheNextSafePoint)
{
    std::promise<void> garbageMade;
    std::promise<void> mayLeave;
    std::thread worker(
        [&]
        {
            ScopedScriptWork work;
            Ref<GraphNode> a = New<GraphNode>();
            a->next = New<GraphNode>();
            a->next->next = a;
            a = nullptr;
            garbageMade.set_value();
            mayLeave.get_future().wait();
        });
    garbageMade.get_future().wait();
    EXPECT_EQ(GetScriptWorkCount(), 1);
    EXPECT_EQ(CollectGarbage(), 0u);
    EXPECT_TRUE(IsCollectionPutOff());
    EXPECT_EQ(LiveNodes(), 2);
    EXPECT_EQ(CollectPutOffGarbage(), 0u) << "the other thread is still in script work";
    mayLeave.set_value();
    worker.join();
    EXPECT_EQ(CollectPutOffGarbage(), 2u);
    EXPECT_FALSE(IsCollectionPutOff());
    EXPECT_EQ(LiveNodes(), 0);
    EXPECT_EQ(CollectPutOffGarbage(), 0u) << "nothing was put off";
}

// The main thread is the collecting one: script work there needs no scope
// and never puts a collection off.
TEST_F(CollectorScriptWorkTest, ScriptWorkOnTheMainThreadPutsNoCollectionOff)
{
    ScopedScriptWork work;
    ScopedThreadAttach attach;
    EXPECT_EQ(GetScriptWorkCount(), 0);
    Ref<GraphNode> a = New<GraphNode>();
    a->next = a;
    a = nullptr;
    EXPECT_EQ(CollectGarbage(), 1u);
    EXPECT_FALSE(IsCollectionPutOff());
}

} // namespace
} // namespace brisol::testing
