/*
 * Exercises a lock-free queue built on an AtomicNodePool. The queue keeps one dummy node of its
 * own: Dequeue hands back the former dummy carrying the oldest payload, and the node that was
 * enqueued with that payload stays behind as the new dummy. A caller so gets a different node from
 * the one put in, and may enqueue it again or release it to the pool. The fixture tests check this
 * on one thread; the stress tests run producers against consumers, and one cycling thread against
 * an observer.
 */
#include "Runtime/Threads/AtomicNodePool.h"
#include "Runtime/Threads/AtomicQueue.h"
#include "Runtime/Threads/SpinHint.h"
#include "Runtime/Threads/Thread.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Carries a plain number in a pointer-sized payload slot; the pointer is never dereferenced, and
// Value turns it back.
void* Word(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

uintptr_t Value(void* word)
{
    return reinterpret_cast<uintptr_t>(word);
}

class AtomicQueueTest : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the queue goes while its pool still
    // exists.
    void TearDown() override { DestroyAtomicQueue(queue); }

    // Takes the node from the queue's own pool, because links are indices that mean something only
    // within one pool.
    AtomicQueueNode* NodeWith(uintptr_t a, uintptr_t b = 0, uintptr_t c = 0)
    {
        AtomicQueueNode* node = static_cast<AtomicQueueNode*>(pool.Allocate());
        node->SetPayload(0, Word(a));
        node->SetPayload(1, Word(b));
        node->SetPayload(2, Word(c));
        return node;
    }

    // Declared before the queue: members are initialised in this order, and CreateAtomicQueue
    // already takes the dummy from the pool.
    AtomicNodePool pool = AtomicNodePool::Of<AtomicQueueNode>();
    AtomicQueue* queue = CreateAtomicQueue(pool);
};

TEST_F(AtomicQueueTest, QueueWithOnlyItsDummyIsEmpty)
{
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(queue->Dequeue(), nullptr);
    EXPECT_EQ(pool.GetCarvedNodeCount(), 1u) << "the queue took its dummy from the pool";
}

TEST_F(AtomicQueueTest, DequeueHandsBackTheFormerDummyCarryingThePayload)
{
    AtomicQueueNode* first = NodeWith(11, 12, 13);
    queue->Enqueue(first);
    EXPECT_FALSE(queue->IsEmpty());

    AtomicQueueNode* out = queue->Dequeue();
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out, first) << "the enqueued node became the new dummy";
    EXPECT_EQ(Value(out->GetPayload(0)), 11u);
    EXPECT_EQ(Value(out->GetPayload(1)), 12u);
    EXPECT_EQ(Value(out->GetPayload(2)), 13u);
    EXPECT_TRUE(queue->IsEmpty());

    // Here first is the dummy and out becomes the entry, so the dequeue below must deliver out's
    // payload, 21, in first.
    queue->Enqueue(out);
    out->SetPayload(0, Word(21)); // the payload is read at dequeue, not at enqueue
    EXPECT_EQ(queue->Dequeue(), first) << "the next dequeue returns the dummy it left";
    EXPECT_EQ(Value(first->GetPayload(0)), 21u);
}

TEST_F(AtomicQueueTest, EntriesComeOutInOrderIncludingEnqueuedChains)
{
    queue->Enqueue(NodeWith(1));
    AtomicQueueNode* chain[3] = {NodeWith(2), NodeWith(3), NodeWith(4)};
    // Links inside a chain are pool indices set by the caller, here 2 to 3 to 4. EnqueueAll
    // receives the two ends and joins the whole chain on behind entry 1.
    chain[0]->next = chain[1]->index;
    chain[1]->next = chain[2]->index;
    queue->EnqueueAll(chain[0], chain[2]);
    queue->Enqueue(NodeWith(5));

    std::vector<uintptr_t> order;
    while (AtomicQueueNode* node = queue->Dequeue())
    {
        order.push_back(Value(node->GetPayload(0)));
        // The returned node is no longer part of the queue, so it can be recycled while later
        // entries still wait. Its payload has to be read first.
        pool.Release(node);
    }
    EXPECT_EQ(order, (std::vector<uintptr_t>{1, 2, 3, 4, 5}));
}

TEST_F(AtomicQueueTest, DestroyReturnsEveryNodeItStillHoldsToThePool)
{
    for (uintptr_t i = 1; i <= 3; ++i)
        queue->Enqueue(NodeWith(i));
    // Three entries and the dummy make four carved nodes. If one were not given back, the four
    // allocations below would have to carve a fifth.
    DestroyAtomicQueue(queue);
    // Keeps TearDown from destroying the same queue a second time.
    queue = nullptr;

    for (int i = 0; i < 4; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.GetCarvedNodeCount(), 4u) << "dummy and queued nodes were recycled";
}

TEST(AtomicQueue, RefusesAPoolWhoseNodesCannotHoldThePayload)
{
    LogCapture log;
    AtomicNodePool smallNodes = AtomicNodePool::Of<AtomicNode>();
    // A bare AtomicNode has no payload slots. The refusal must come before a dummy is taken, which
    // is why no node has been carved afterwards.
    EXPECT_EQ(CreateAtomicQueue(smallNodes), nullptr);
    EXPECT_THAT(log.Take(), ElementsAre(LogCapture::Entry{
                                "A lock-free queue needs a node pool of queue nodes.", kLogTypeError}));
    EXPECT_EQ(smallNodes.GetCarvedNodeCount(), 0u);
}

// Producers enqueue numbered entries while consumers dequeue them, every node
// recycled through the shared pool. Each entry must arrive exactly once, and
// any one consumer must see each producer's entries in the order they were
// enqueued.
struct QueueStress
{
    static constexpr int kProducers = 3;
    static constexpr int kConsumers = 3;
    static constexpr uintptr_t kEntriesPerProducer = 20000;
    // 3 producers times 20000 entries give 60000, the count at which the consumers stop.
    static constexpr uintptr_t kTotal = kProducers * kEntriesPerProducer;

    AtomicNodePool pool = AtomicNodePool::Of<AtomicQueueNode>();
    AtomicQueue* queue = CreateAtomicQueue(pool);
    // Counts entries from all consumers, damaged ones included, since it decides when they stop.
    std::atomic<uintptr_t> consumed{0};
    // One arrival counter per entry. Consumers write here without a lock: different entries are
    // different bytes, which bit-packed flags would not guarantee.
    std::vector<uint8_t> seen[kProducers];
    // Each consumer writes only its own slot, once, as it finishes.
    bool orderKept[kConsumers] = {};

    QueueStress()
    {
        for (std::vector<uint8_t>& flags : seen)
            flags.resize(kEntriesPerProducer);
    }
    // The destructor's body runs before the members are destroyed, so the pool is still there to
    // take the nodes back.
    ~QueueStress() { DestroyAtomicQueue(queue); }
};

struct QueueStressWorker
{
    QueueStress* stress;
    int slot;
};

int32_t Produce(void* userData)
{
    QueueStressWorker* worker = static_cast<QueueStressWorker*>(userData);
    QueueStress& stress = *worker->stress;
    for (uintptr_t sequence = 0; sequence < QueueStress::kEntriesPerProducer; ++sequence)
    {
        AtomicQueueNode* node = static_cast<AtomicQueueNode*>(stress.pool.Allocate());
        node->SetPayload(0, Word(worker->slot));
        node->SetPayload(1, Word(sequence));
        // The complement of the sequence lets a consumer notice a payload mixed from two entries.
        // All three slots are filled before Enqueue, because from then on another thread may take
        // the entry.
        node->SetPayload(2, Word(~sequence));
        stress.queue->Enqueue(node);
    }
    return 0;
}

int32_t Consume(void* userData)
{
    QueueStressWorker* worker = static_cast<QueueStressWorker*>(userData);
    QueueStress& stress = *worker->stress;
    // Last sequence seen from each producer, private to this consumer. It is signed so that -1 can
    // stand before sequence 0.
    intptr_t lastSequence[QueueStress::kProducers];
    for (intptr_t& last : lastSequence)
        last = -1;
    bool orderKept = true;
    while (stress.consumed.load() < QueueStress::kTotal)
    {
        AtomicQueueNode* node = stress.queue->Dequeue();
        if (node == nullptr)
        {
            // An empty queue is no reason to stop, as producers may still be working; only the
            // shared count ends the loop.
            SpinHint();
            continue;
        }
        const uintptr_t producer = Value(node->GetPayload(0));
        const uintptr_t sequence = Value(node->GetPayload(1));
        // The range checks also protect the indexing into seen and lastSequence further down.
        const bool intact = producer < QueueStress::kProducers &&
                            sequence < QueueStress::kEntriesPerProducer &&
                            Value(node->GetPayload(2)) == ~sequence;
        // The payload was copied into locals above, because a producer may reuse the node as soon
        // as it is released.
        stress.pool.Release(node);
        if (!intact)
        {
            orderKept = false;
            // A damaged entry must count too, or the total would never reach 60000 and the
            // consumers would spin forever.
            stress.consumed.fetch_add(1);
            continue;
        }
        ++stress.seen[producer][sequence];
        // Gaps are normal, since other consumers take entries in between: 0, 3, 7 is in order,
        // while 3 followed by 0 is not.
        orderKept = orderKept && intptr_t(sequence) > lastSequence[producer];
        lastSequence[producer] = intptr_t(sequence);
        stress.consumed.fetch_add(1);
    }
    stress.orderKept[worker->slot] = orderKept;
    return 0;
}

TEST(AtomicQueueStress, EveryEntryArrivesOnceAndInEachProducersOrder)
{
    QueueStress stress;
    ASSERT_NE(stress.queue, nullptr);
    Thread producers[QueueStress::kProducers];
    Thread consumers[QueueStress::kConsumers];
    QueueStressWorker producerWork[QueueStress::kProducers];
    QueueStressWorker consumerWork[QueueStress::kConsumers];
    // Consumers start first, so they also meet a queue that is still empty.
    for (int i = 0; i < QueueStress::kConsumers; ++i)
    {
        consumerWork[i] = {&stress, i};
        ASSERT_TRUE(consumers[i].Run(&Consume, &consumerWork[i]));
    }
    for (int i = 0; i < QueueStress::kProducers; ++i)
    {
        producerWork[i] = {&stress, i};
        ASSERT_TRUE(producers[i].Run(&Produce, &producerWork[i]));
    }
    for (Thread& thread : producers)
        thread.WaitForExit();
    // After these joins no thread touches the flags any more, so they can be read without
    // synchronisation.
    for (Thread& thread : consumers)
        thread.WaitForExit();

    EXPECT_TRUE(stress.queue->IsEmpty());
    for (bool kept : stress.orderKept)
        EXPECT_TRUE(kept);
    for (const std::vector<uint8_t>& flags : stress.seen)
    {
        int missingOrDoubled = 0;
        for (uint8_t count : flags)
            missingOrDoubled += count != 1;
        EXPECT_EQ(missingOrDoubled, 0);
    }
}

// A queue that never runs dry while one thread cycles its entries (dequeue
// one, enqueue the node it got back) must never look empty to another: the
// node a look reads as the head may just have been dequeued and enqueued
// again at the tail, with no successor yet.
struct NeverEmptyQueue
{
    // With two entries, one stays queued while the cycler holds the other between Dequeue and
    // Enqueue. With a single entry the queue would really be empty at that moment.
    static constexpr int kEntries = 2;
    static constexpr int kCycles = 200000;

    AtomicNodePool pool = AtomicNodePool::Of<AtomicQueueNode>();
    AtomicQueue* queue = CreateAtomicQueue(pool);
    std::atomic<bool> cycling{true};

    ~NeverEmptyQueue() { DestroyAtomicQueue(queue); }
};

int32_t CycleEntries(void* userData)
{
    NeverEmptyQueue& never = *static_cast<NeverEmptyQueue*>(userData);
    for (int cycle = 0; cycle < NeverEmptyQueue::kCycles; ++cycle)
    {
        if (AtomicQueueNode* node = never.queue->Dequeue())
            never.queue->Enqueue(node);
    }
    // Cleared after the last cycle, which ends the observer's loop.
    never.cycling.store(false);
    return 0;
}

TEST(AtomicQueueStress, AQueueThatNeverRunsDryNeverLooksEmptyToAnotherThread)
{
    NeverEmptyQueue never;
    ASSERT_NE(never.queue, nullptr);
    for (int entry = 0; entry < NeverEmptyQueue::kEntries; ++entry)
        never.queue->Enqueue(static_cast<AtomicQueueNode*>(never.pool.Allocate()));
    Thread cycler;
    ASSERT_TRUE(cycler.Run(&CycleEntries, &never));
    int emptyLooks = 0;
    // Looks at the queue for as long as the cycler runs; a single true from IsEmpty fails the
    // test.
    while (never.cycling.load())
        emptyLooks += never.queue->IsEmpty() ? 1 : 0;
    cycler.WaitForExit();
    EXPECT_EQ(emptyLooks, 0);
    EXPECT_FALSE(never.queue->IsEmpty());
}
} // namespace
