/*
 * Checks a lock-free stack whose nodes come from an AtomicNodePool and whose head carries a tag.
 * Each push or pop that changes the stack raises the tag by one, whether it moves one node or a
 * whole chain, and a pop that finds nothing leaves it. The stack links nodes by pool index and
 * does not own them. The stress tests pass a few nodes between four threads, then drain the stack
 * and compare nodes and visit counts with what went in.
 */
#include "Runtime/Threads/AtomicNodePool.h"
#include "Runtime/Threads/AtomicStack.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
struct CountedNode : AtomicNode
{
    // Deliberately checkable as a plain int: only the thread that has popped the node may touch
    // it, so a lost increment shows that two threads held it at once.
    int visits;
};

class AtomicStackTest : public ::testing::Test
{
protected:
    AtomicNode* NewNode() { return pool.Allocate(); }

    AtomicNodePool pool = AtomicNodePool::Of<CountedNode>();
    // Declared after the pool it is built on, so it is also destroyed first.
    AtomicStack stack{pool};
};

TEST_F(AtomicStackTest, PopOnEmptyGivesNullAndKeepsTheTag)
{
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.PopAll(), nullptr);
    EXPECT_EQ(stack.GetTag(), 0u);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(AtomicStackTest, EverySuccessfulChangeRaisesTheTagByOne)
{
    AtomicNode* a = NewNode();
    AtomicNode* b = NewNode();
    stack.Push(a);
    EXPECT_EQ(stack.GetTag(), 1u);
    stack.Push(b);
    EXPECT_EQ(stack.GetTag(), 2u);
    EXPECT_EQ(stack.Pop(), b);
    EXPECT_EQ(stack.GetTag(), 3u);
    EXPECT_EQ(stack.Pop(), a);
    EXPECT_EQ(stack.GetTag(), 4u);
    // Two pushes and two pops have brought the tag to 4; this fifth call changes nothing, so it
    // stays 4.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.GetTag(), 4u);
}

TEST_F(AtomicStackTest, PushAllPopsTheChainInChainOrderAboveEarlierNodes)
{
    AtomicNode* below = NewNode();
    stack.Push(below);
    AtomicNode* chain[3] = {NewNode(), NewNode(), NewNode()};
    // The caller links the chain inside; PushAll has to link its last node to the old top, which
    // the final pop of below proves.
    chain[0]->next = chain[1]->index;
    chain[1]->next = chain[2]->index;
    stack.PushAll(chain[0], chain[2]);
    EXPECT_EQ(stack.GetTag(), 2u) << "one step for the whole chain";

    EXPECT_EQ(stack.Pop(), chain[0]);
    EXPECT_EQ(stack.Pop(), chain[1]);
    EXPECT_EQ(stack.Pop(), chain[2]);
    EXPECT_EQ(stack.Pop(), below);
}

TEST_F(AtomicStackTest, PopAllTakesTheWholeStackNewestFirst)
{
    AtomicNode* nodes[3] = {NewNode(), NewNode(), NewNode()};
    for (AtomicNode* node : nodes)
        stack.Push(node);

    std::vector<AtomicNode*> chain;
    // PopAll returns the newest node, and the others hang from it by index. NextOf turns each
    // index back into a node and gives null at the end.
    for (AtomicNode* node = stack.PopAll(); node != nullptr; node = pool.NextOf(node))
        chain.push_back(node);
    EXPECT_EQ(chain, (std::vector<AtomicNode*>{nodes[2], nodes[1], nodes[0]}));
    EXPECT_TRUE(stack.IsEmpty());
    // Three pushes and one PopAll make four changes.
    EXPECT_EQ(stack.GetTag(), 4u);
}

TEST(AtomicStack, CreatedOnTheHeapAndDestroyedWithoutTouchingTheNodes)
{
    AtomicNodePool pool = AtomicNodePool::Of<AtomicNode>();
    AtomicStack* stack = CreateAtomicStack(pool);
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->GetTag(), 0u);
    AtomicNode* node = pool.Allocate();
    stack->Push(node);
    // The stack still holds a node here. It belongs to the pool, so it must remain reachable by
    // its index afterwards.
    DestroyAtomicStack(stack);
    EXPECT_EQ(pool.NodeAt(node->index), node);
}

// Threads pop a node, count a visit on it and push it back, over and over. A
// lost update of the head would drop or duplicate nodes, and a stale link
// taken across another thread's pop and push (the tag's job) would too.
struct StackStress
{
    static constexpr int kThreads = 4;
    static constexpr int kRoundsPerThread = 100000;
    // Few nodes make the same one return to the top quickly. Say a thread reads top A with next B
    // and pauses while others pop A and B and push A back: the top is A again, but B is no longer
    // on the stack. The tag has moved by three, so the stale swap fails.
    static constexpr int kNodes = 6;
    AtomicNodePool pool = AtomicNodePool::Of<CountedNode>();
    AtomicStack stack{pool};
    int completedVisits[kThreads] = {};
};

struct StackStressWorker
{
    StackStress* stress;
    int slot;
};

int32_t PopVisitPush(void* userData)
{
    StackStressWorker* worker = static_cast<StackStressWorker*>(userData);
    StackStress& stress = *worker->stress;
    int visits = 0;
    for (int round = 0; round < StackStress::kRoundsPerThread; ++round)
    {
        CountedNode* node = static_cast<CountedNode*>(stress.stack.Pop());
        // The other threads may hold all the nodes, so an empty stack is normal here. Such a round
        // counts no visit, which is why visits are counted instead of rounds.
        if (node == nullptr)
            continue;
        // Between Pop and Push the node belongs to this thread alone.
        ++node->visits;
        ++visits;
        stress.stack.Push(node);
    }
    stress.completedVisits[worker->slot] = visits;
    return 0;
}

// Fills the stack, lets four threads work on it, then drains it on the calling thread. The stress
// object belongs to the caller and so outlives the threads.
void RunStackStress(StackStress& stress, int nodeCount)
{
    std::set<AtomicNode*> nodes;
    for (int i = 0; i < nodeCount; ++i)
    {
        AtomicNode* node = stress.pool.Allocate();
        nodes.insert(node);
        stress.stack.Push(node);
    }

    Thread threads[StackStress::kThreads];
    StackStressWorker workers[StackStress::kThreads];
    for (int t = 0; t < StackStress::kThreads; ++t)
    {
        workers[t] = {&stress, t};
        ASSERT_TRUE(threads[t].Run(&PopVisitPush, &workers[t]));
    }
    for (Thread& thread : threads)
        thread.WaitForExit();

    std::set<AtomicNode*> remaining;
    int visits = 0;
    while (AtomicNode* node = stress.stack.Pop())
    {
        // The insert fails if the node is already in the set, so a node linked in twice is caught
        // here.
        EXPECT_TRUE(remaining.insert(node).second) << "a node came back twice";
        visits += static_cast<CountedNode*>(node)->visits;
    }
    // Equal sets mean that no node was lost and no foreign one appeared.
    EXPECT_EQ(remaining, nodes);
    int completed = 0;
    for (int count : stress.completedVisits)
        completed += count;
    // The visits stored on the nodes must match those the threads counted for themselves; fewer on
    // the nodes would mean that two threads incremented one node at the same time.
    EXPECT_EQ(visits, completed);
}

TEST(AtomicStackStress, ThreadsSharingAFewNodesNeverLoseOrDuplicateOne)
{
    StackStress stress;
    RunStackStress(stress, StackStress::kNodes);
}

TEST(AtomicStackStress, ThreadsFightingOverOneNodeKeepTheStackWhole)
{
    StackStress stress;
    // With one node, each successful pop empties the stack and each push refills it, so the
    // threads all compete for the same change.
    RunStackStress(stress, 1);
}
} // namespace
