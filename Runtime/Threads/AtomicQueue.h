#pragma once

#include "Runtime/Threads/AtomicNode.h"
#include "Runtime/Threads/TaggedWord.h"

#include <atomic>

class AtomicNodePool;

// A queue node: the link and three payload words. Only the payload travels
// through the queue (see AtomicQueue::Dequeue), so callers keep their data in
// these words. The words are atomic because a dequeuer that loses its race may
// still be copying them while the winner already refills the node.
struct AtomicQueueNode : AtomicNode
{
    static constexpr int kPayloadWords = 3;

    void* GetPayload(int word) const { return payload[word].load(std::memory_order_relaxed); }
    void SetPayload(int word, void* value) { payload[word].store(value, std::memory_order_relaxed); }

    std::atomic<void*> payload[kPayloadWords] = {};
};

// A lock-free FIFO queue with a dummy node: the head always points at a node
// whose payload has already been consumed. Any number of threads may enqueue
// and dequeue at once.
//
// Dequeue does not hand back the node that was enqueued: it copies the next
// node's payload into the current dummy, makes the next node the new dummy and
// returns the old one. Every node therefore belongs to the queue from Enqueue
// until some Dequeue returns it, and the nodes must all come from the queue's
// pool.
class AtomicQueue
{
public:
    AtomicQueue(const AtomicQueue&) = delete;
    AtomicQueue& operator=(const AtomicQueue&) = delete;

    void Enqueue(AtomicQueueNode* node);
    // Enqueues a chain already linked from first to last in one step.
    void EnqueueAll(AtomicQueueNode* first, AtomicQueueNode* last);
    // A node carrying the payload of the oldest entry, now owned by the
    // caller; null when the queue is empty.
    AtomicQueueNode* Dequeue();
    bool IsEmpty() const;

    AtomicNodePool& GetPool() const { return *m_Pool; }

private:
    friend AtomicQueue* CreateAtomicQueue(AtomicNodePool& pool);
    friend void DestroyAtomicQueue(AtomicQueue* queue);

    AtomicQueue(AtomicNodePool& pool, AtomicQueueNode* dummy);

    TaggedWord m_Head;
    std::atomic<uint32_t> m_Tail;
    AtomicNodePool* m_Pool;
};

// A queue on the heap under the Thread label, with its first dummy node taken
// from `pool`, whose nodes must be at least an AtomicQueueNode. Null (and
// reported) when the pool's nodes are too small or no node is left.
AtomicQueue* CreateAtomicQueue(AtomicNodePool& pool);
// Returns every node the queue still holds, the dummy included, to the pool;
// payloads still queued are dropped, so drain the queue first.
void DestroyAtomicQueue(AtomicQueue* queue);
