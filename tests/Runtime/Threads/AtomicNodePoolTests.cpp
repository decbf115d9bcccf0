/*
 * Checks a pool that hands out nodes known by a 32-bit index. Allocate gives a node whose index
 * leads back to it through NodeAt, Release and ReleaseAll return nodes for reuse, and
 * GetCarvedNodeCount tells how many were made new rather than reused. The single-threaded tests
 * cover layout, construction, growth over several chunks and reuse. The last test lets four
 * threads allocate from one pool and compares what they took once all are joined.
 */
#include "Runtime/Threads/AtomicNodePool.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <vector>

namespace
{
struct WideNode : AtomicNode
{
    // Makes the node larger than its base, so the pool has to take its node size from the derived
    // type.
    uint64_t words[4];
};

TEST(AtomicNodePool, HandsOutDistinctAlignedNodesFoundAgainByIndexAcrossChunks)
{
    AtomicNodePool pool = AtomicNodePool::Of<WideNode>();
    EXPECT_EQ(pool.GetNodeSize() % AtomicNodePool::kNodeAlignment, 0u);
    EXPECT_GE(pool.GetNodeSize(), sizeof(WideNode));
    // Index 0 means "no node"; an unlinked node therefore has a next of 0, and no allocated node
    // may carry that index.
    EXPECT_EQ(pool.NodeAt(0), nullptr);

    // The first three chunks hold 64, 128 and 256 nodes: cross into the third.
    const int count = 64 + 128 + 5;
    std::vector<WideNode*> nodes;
    std::set<uint32_t> indices;
    for (int i = 0; i < count; ++i)
    {
        WideNode* node = static_cast<WideNode*>(pool.Allocate());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(node) % AtomicNodePool::kNodeAlignment, 0u);
        EXPECT_NE(node->index, 0u);
        EXPECT_EQ(node->next.load(), 0u);
        EXPECT_EQ(std::count(std::begin(node->words), std::end(node->words), 0u), 4)
            << "fresh nodes are zeroed";
        // Fills each node with its own number in every byte: node 5 gets 0x0505050505050505. The
        // values are read back only after the last node is written, so a node lying over an
        // earlier one would have destroyed its pattern.
        std::fill(std::begin(node->words), std::end(node->words), uint64_t(i) * 0x0101010101010101u);
        indices.insert(node->index);
        nodes.push_back(node);
    }
    // The set drops duplicates, so 197 entries prove 197 different indices.
    EXPECT_EQ(indices.size(), size_t(count));
    EXPECT_EQ(pool.GetCarvedNodeCount(), uint32_t(count));

    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ(pool.NodeAt(nodes[i]->index), nodes[i]);
        EXPECT_EQ(nodes[i]->words[3], uint64_t(i) * 0x0101010101010101u) << "nodes must not overlap";
    }
}

// A record whose members only hold their values if its constructor ran.
struct ConstructedNode : AtomicNode
{
    // Both initial values are non-zero, so memory that was merely zeroed would fail the test.
    std::atomic<uint32_t> state{0x5EED};
    uint32_t plain = 7;
};

TEST(AtomicNodePool, FreshRecordsAreConstructedInEveryChunk)
{
    AtomicNodePool pool = AtomicNodePool::Of<ConstructedNode>();
    // The first two chunks hold 192 nodes, so 197 allocations reach the fifth node of the third
    // chunk.
    for (int i = 0; i < 64 + 128 + 5; ++i)
    {
        ConstructedNode* node = static_cast<ConstructedNode*>(pool.Allocate());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->state.load(), 0x5EEDu) << i;
        EXPECT_EQ(node->plain, 7u) << i;
        EXPECT_EQ(pool.NodeAt(node->index), node);
    }
}

TEST(AtomicNodePool, ReleasedNodesAreReusedBeforeNewOnesAreCarved)
{
    AtomicNodePool pool = AtomicNodePool::Of<AtomicNode>();
    AtomicNode* a = pool.Allocate();
    AtomicNode* b = pool.Allocate();
    AtomicNode* c = pool.Allocate();
    pool.Release(a);
    // ReleaseAll takes a chain by its two ends, so b must already lead to c by index before the
    // call.
    b->next = c->index;
    pool.ReleaseAll(b, c);

    // Compared as a set because the order in which freed nodes come back is not part of the check.
    std::set<AtomicNode*> again = {pool.Allocate(), pool.Allocate(), pool.Allocate()};
    EXPECT_EQ(again, (std::set<AtomicNode*>{a, b, c}));
    EXPECT_EQ(pool.GetCarvedNodeCount(), 3u);
    // The three freed nodes are in use again, so this allocation has to carve the fourth.
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetCarvedNodeCount(), 4u);
}

struct CarveRace
{
    static constexpr int kThreads = 4;
    static constexpr int kNodesPerThread = 3000;
    AtomicNodePool pool = AtomicNodePool::Of<AtomicNode>();
    // One list per thread, so appending needs no lock; the test reads the lists after the joins.
    std::vector<AtomicNode*> taken[kThreads];
};

struct CarveWorker
{
    CarveRace* race;
    int slot;
};

int32_t CarveNodes(void* userData)
{
    CarveWorker* worker = static_cast<CarveWorker*>(userData);
    for (int i = 0; i < CarveRace::kNodesPerThread; ++i)
        worker->race->taken[worker->slot].push_back(worker->race->pool.Allocate());
    return 0;
}

TEST(AtomicNodePool, ThreadsCarvingAtOnceGetDistinctNodes)
{
    CarveRace race;
    Thread threads[CarveRace::kThreads];
    CarveWorker workers[CarveRace::kThreads];
    for (int t = 0; t < CarveRace::kThreads; ++t)
    {
        workers[t] = {&race, t};
        ASSERT_TRUE(threads[t].Run(&CarveNodes, &workers[t]));
    }
    for (Thread& thread : threads)
        thread.WaitForExit();

    std::set<uint32_t> indices;
    for (const std::vector<AtomicNode*>& taken : race.taken)
    {
        for (AtomicNode* node : taken)
        {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(race.pool.NodeAt(node->index), node);
            indices.insert(node->index);
        }
    }
    EXPECT_EQ(indices.size(), size_t(CarveRace::kThreads * CarveRace::kNodesPerThread));
    // Nothing is released during the race, so 4 threads times 3000 nodes must have carved exactly
    // 12000.
    EXPECT_EQ(race.pool.GetCarvedNodeCount(), uint32_t(CarveRace::kThreads * CarveRace::kNodesPerThread));
}
} // namespace
