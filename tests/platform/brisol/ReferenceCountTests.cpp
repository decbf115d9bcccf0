#include "CollectorFixtures.h"
#include "TestClasses.h"

#include "platform/brisol/Collector.h"
#include "platform/brisol/Liveness.h"
#include "platform/brisol/New.h"
#include "platform/brisol/ReferenceCounts.h"
#include "platform/brisol/Registration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace brisol::testing
{
namespace
{

// The test program's main thread owns the biased counts, as the thread that
// starts the runtime does in the engine: every test of the program counts
// biased.
class BiasedCountsOnTheMainThread : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(OwnBiasedReferenceCounts()); }
};
[[maybe_unused]] ::testing::Environment* const g_BiasedCounts =
    ::testing::AddGlobalTestEnvironment(new BiasedCountsOnTheMainThread());

Ref<CountedTarget> MakeTarget(std::atomic<int>& destructions)
{
    Ref<CountedTarget> target = New<CountedTarget>();
    target->destructions = &destructions;
    return target;
}

template <typename Work>
void OnAnotherThread(Work&& work)
{
    std::thread(std::forward<Work>(work)).join();
}

class ReferenceCountTest : public ::testing::Test
{
protected:
    void SetUp() override { MergeQueuedReferenceCounts(); }
    void TearDown() override
    {
        MergeQueuedReferenceCounts();
        EXPECT_EQ(GetQueuedReferenceCountMerges(), 0u);
    }
};

TEST_F(ReferenceCountTest, OnlyTheMainThreadOwnsBiasedCounts)
{
    EXPECT_TRUE(OwnsBiasedReferenceCounts());
    bool ownedElsewhere = true;
    OnAnotherThread([&] { ownedElsewhere = OwnBiasedReferenceCounts() || OwnsBiasedReferenceCounts(); });
    EXPECT_FALSE(ownedElsewhere);
}

TEST_F(ReferenceCountTest, AnObjectWhoseLastReferenceGoesOnAnotherThreadIsFreedOnceByTheOwnersMerge)
{
    std::atomic<int> destructions{0};
    Ref<CountedTarget> target = MakeTarget(destructions);
    CountedTarget* address = target.Get();
    OnAnotherThread([moved = std::move(target)]() mutable { moved = nullptr; });

    EXPECT_EQ(destructions.load(), 0)
        << "the owner's count still holds the reference the other thread dropped";
    EXPECT_EQ(address->GetRefCount(), 0);
    EXPECT_EQ(GetQueuedReferenceCountMerges(), 1u);
    EXPECT_EQ(MergeQueuedReferenceCounts(), 1u);
    EXPECT_EQ(destructions.load(), 1);
    EXPECT_EQ(MergeQueuedReferenceCounts(), 0u);
    EXPECT_EQ(destructions.load(), 1);
}

TEST_F(ReferenceCountTest, TheCountIsTheSumOfBothSidesWhereverReferencesAreTakenAndDropped)
{
    std::atomic<int> destructions{0};
    Ref<CountedTarget> target = MakeTarget(destructions);
    // A reference the owner took, dropped on another thread: the shared
    // count goes below zero and the object is queued for a merge.
    Ref<CountedTarget> takenHere = target;
    OnAnotherThread([moved = std::move(takenHere)]() mutable { moved = nullptr; });
    EXPECT_EQ(target->GetRefCount(), 1);
    EXPECT_EQ(GetQueuedReferenceCountMerges(), 1u);

    // References another thread took, dropped here and there.
    std::vector<Ref<CountedTarget>> takenElsewhere;
    OnAnotherThread([&] { takenElsewhere.assign(2, target); });
    EXPECT_EQ(target->GetRefCount(), 3);
    target = nullptr;
    EXPECT_EQ(takenElsewhere[0]->GetRefCount(), 2);
    takenElsewhere.pop_back();
    EXPECT_EQ(takenElsewhere[0]->GetRefCount(), 1);
    EXPECT_EQ(MergeQueuedReferenceCounts(), 1u);
    EXPECT_EQ(takenElsewhere[0]->GetRefCount(), 1);
    EXPECT_EQ(destructions.load(), 0);

    // Merged: the last reference frees at once wherever it goes.
    OnAnotherThread([moved = std::move(takenElsewhere)]() mutable { moved.clear(); });
    EXPECT_EQ(destructions.load(), 1);
    EXPECT_EQ(GetQueuedReferenceCountMerges(), 0u);
}

TEST_F(ReferenceCountTest, TheOwnersLastReferenceFreesOnlyOnceTheOtherThreadsReferencesAreGone)
{
    std::atomic<int> destructions{0};
    Ref<CountedTarget> target = MakeTarget(destructions);
    Ref<CountedTarget> takenElsewhere;
    OnAnotherThread([&] { takenElsewhere = target; });
    target = nullptr;
    EXPECT_EQ(destructions.load(), 0);
    EXPECT_EQ(takenElsewhere->GetRefCount(), 1);
    // Dropped here, the owner: no merge needed either way.
    takenElsewhere = nullptr;
    EXPECT_EQ(destructions.load(), 1);
    EXPECT_EQ(GetQueuedReferenceCountMerges(), 0u);
}

TEST_F(ReferenceCountTest, AnObjectMadeOnAnotherThreadIsFreedByItsLastReleaseAnywhere)
{
    std::atomic<int> destructions{0};
    Ref<CountedTarget> target;
    OnAnotherThread([&] { target = MakeTarget(destructions); });
    Ref<CountedTarget> copy = target;
    EXPECT_EQ(target->GetRefCount(), 2);
    OnAnotherThread([moved = std::move(copy)]() mutable { moved = nullptr; });
    target = nullptr;
    EXPECT_EQ(destructions.load(), 1);
    EXPECT_EQ(GetQueuedReferenceCountMerges(), 0u);
}

// A fresh object the owner has not counted yet, whose references are all
// counted in the shared word: the last of them going frees it (at once when
// the owner drops it, at the owner's next merge when another thread does).
TEST_F(ReferenceCountTest, AnObjectOnlyOtherThreadsCountedIsFreedOnceItsLastReferenceGoes)
{
    struct Case
    {
        const char* name;
        bool ownerDropsTheLast;
    };
    for (const Case& test :
         {Case{"dropped on the other thread", false}, Case{"handed back and dropped here", true}})
    {
        SCOPED_TRACE(test.name);
        std::atomic<int> destructions{0};
        auto* fresh = static_cast<CountedTarget*>(ObjectAllocator::Allocate(CountedTarget::StaticClass()));
        ASSERT_NE(fresh, nullptr);
        fresh->destructions = &destructions;
        Ref<CountedTarget> handedBack;
        OnAnotherThread(
            [&]
            {
                Ref<CountedTarget> wrapped(fresh);
                Ref<CountedTarget> copy = wrapped;
                if (test.ownerDropsTheLast)
                    handedBack = std::move(wrapped);
            });
        EXPECT_EQ(fresh->GetRefCount(), test.ownerDropsTheLast ? 1 : 0);
        handedBack = nullptr;
        EXPECT_EQ(destructions.load(), test.ownerDropsTheLast ? 1 : 0);
        EXPECT_EQ(GetQueuedReferenceCountMerges(), test.ownerDropsTheLast ? 0u : 1u);
        MergeQueuedReferenceCounts();
        EXPECT_EQ(destructions.load(), 1);
        MergeQueuedReferenceCounts();
        EXPECT_EQ(destructions.load(), 1);
    }
}

// While the main thread merges, other threads take and drop references to
// the same objects and drop the last ones: each object is freed exactly once
// (the counters would go wrong, or the thread checker object, otherwise).
TEST_F(ReferenceCountTest, ObjectsSharedWithOtherThreadsAreEachFreedExactlyOnce)
{
    constexpr int kRounds = 50;
    constexpr int kObjects = 64;
    constexpr int kThreads = 4;
    for (int round = 0; round < kRounds; ++round)
    {
        std::vector<std::atomic<int>> destructions(kObjects);
        // Each thread gets references the owner took and drops all of them.
        std::vector<std::vector<Ref<CountedTarget>>> handedOver(kThreads);
        {
            std::vector<Ref<CountedTarget>> targets;
            for (int index = 0; index < kObjects; ++index)
                targets.push_back(MakeTarget(destructions[static_cast<size_t>(index)]));
            for (auto& references : handedOver)
                references = targets;
        }
        std::atomic<int> running{kThreads};
        std::vector<std::thread> threads;
        for (auto& references : handedOver)
        {
            threads.emplace_back(
                [&references, &running]
                {
                    for (int pass = 0; pass < 4; ++pass)
                    {
                        for (const Ref<CountedTarget>& reference : references)
                        {
                            Ref<CountedTarget> copy = reference;
                        }
                    }
                    references.clear();
                    running.fetch_sub(1);
                });
        }
        while (running.load() > 0)
            MergeQueuedReferenceCounts();
        for (std::thread& thread : threads)
            thread.join();
        MergeQueuedReferenceCounts();
        for (int index = 0; index < kObjects; ++index)
            ASSERT_EQ(destructions[static_cast<size_t>(index)].load(), 1)
                << "round " << round << ", object " << index;
    }
}

class BiasedCollectionTest : public ReferenceCountTest
{
protected:
    void SetUp() override
    {
        ReferenceCountTest::SetUp();
        CollectGarbage();
        m_LiveBefore = GraphNode::s_Live.load();
    }
    void TearDown() override
    {
        CollectGarbage();
        EXPECT_EQ(GraphNode::s_Live.load(), m_LiveBefore) << "a test leaked nodes";
        ReferenceCountTest::TearDown();
    }
    int LiveNodes() const { return GraphNode::s_Live.load() - m_LiveBefore; }

    int m_LiveBefore = 0;
};

TEST_F(BiasedCollectionTest, TheCollectorCountsReferencesHeldOnEitherSide)
{
    Ref<GraphNode> a = New<GraphNode>();
    a->next = New<GraphNode>();
    a->next->next = a;

    // Held only by another thread's reference: still reached from outside.
    Ref<GraphNode> heldElsewhere;
    OnAnotherThread([&] { heldElsewhere = a->next; });
    a = nullptr;
    EXPECT_EQ(CollectGarbage(), 0u);
    EXPECT_EQ(LiveNodes(), 2);

    // Held only by a reference the owner counted.
    a = heldElsewhere->next;
    OnAnotherThread([moved = std::move(heldElsewhere)]() mutable { moved = nullptr; });
    EXPECT_EQ(CollectGarbage(), 0u);
    EXPECT_EQ(LiveNodes(), 2);

    // A reference the owner counted, dropped on another thread: the cycle is
    // garbage and the collection frees it.
    OnAnotherThread([moved = std::move(a)]() mutable { moved = nullptr; });
    EXPECT_EQ(CollectGarbage(), 2u);
    EXPECT_EQ(LiveNodes(), 0);
}

// A frame in which other threads let go of very many objects, side by side
// and as one long chain: the merge frees them all, each once, without
// nesting a call per link.
TEST_F(BiasedCollectionTest, OneMergeFreesAHundredThousandObjectsOtherThreadsLetGoOf)
{
    constexpr int kObjects = 100000;
    std::atomic<int> destructions{0};
    std::vector<Ref<CountedTarget>> sideBySide;
    sideBySide.reserve(kObjects);
    for (int index = 0; index < kObjects; ++index)
        sideBySide.push_back(MakeTarget(destructions));
    Ref<GraphNode> chain;
    for (int index = 0; index < kObjects; ++index)
    {
        Ref<GraphNode> link = New<GraphNode>();
        link->next = std::move(chain);
        chain = std::move(link);
    }
    OnAnotherThread(
        [side = std::move(sideBySide), head = std::move(chain)]() mutable
        {
            side.clear();
            head = nullptr;
        });
    EXPECT_EQ(GetQueuedReferenceCountMerges(), static_cast<size_t>(kObjects) + 1);
    EXPECT_EQ(LiveNodes(), kObjects);

    EXPECT_EQ(MergeQueuedReferenceCounts(), static_cast<size_t>(kObjects) + 1);
    EXPECT_EQ(destructions.load(), kObjects);
    EXPECT_EQ(LiveNodes(), 0);
}

// The unused-asset walk asks which objects something outside the heap
// holds: an object whose last reference another thread dropped holds nothing
// any more, so what it referenced is not held from outside either.
TEST_F(BiasedCollectionTest, TheOutsideHoldersWalkSeesNothingThatAnObjectLetGoOfElsewhereHeld)
{
    Ref<GraphNode> holder = New<GraphNode>();
    holder->next = New<GraphNode>();
    OnAnotherThread([moved = std::move(holder)]() mutable { moved = nullptr; });

    std::vector<Object*> reported;
    LivenessState* state = LivenessBegin(
        GraphNode::StaticClass(), 1,
        [](Object** objects, int count, void* userData)
        {
            static_cast<std::vector<Object*>*>(userData)->insert(
                static_cast<std::vector<Object*>*>(userData)->end(), objects, objects + count);
        },
        &reported);
    ASSERT_NE(state, nullptr);
    LivenessFromOutsideHolders(state, nullptr, 0);
    LivenessEnd(state);
    EXPECT_TRUE(reported.empty()) << reported.size() << " objects reported held from outside";
    EXPECT_EQ(LiveNodes(), 0);
}

} // namespace
} // namespace brisol::testing
