#include "Runtime/Threads/AtomicQueue.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/AtomicNodePool.h"

#include <new>

namespace
{
AtomicQueueNode* AsQueueNode(AtomicNode* node)
{
    return static_cast<AtomicQueueNode*>(node);
}
} // namespace

AtomicQueue::AtomicQueue(AtomicNodePool& pool, AtomicQueueNode* dummy) : m_Tail(dummy->index), m_Pool(&pool)
{
    dummy->next.store(0);
    m_Head.Store(dummy->index, 0);
}

void AtomicQueue::Enqueue(AtomicQueueNode* node)
{
    EnqueueAll(node, node);
}

void AtomicQueue::EnqueueAll(AtomicQueueNode* first, AtomicQueueNode* last)
{
    last->next.store(0);
    const uint32_t previous = m_Tail.exchange(last->index);
    // Until this store a dequeuer sees the queue end at `previous`: entries
    // become visible in the order their producers swapped the tail.
    m_Pool->NodeAt(previous)->next.store(first->index);
}

AtomicQueueNode* AtomicQueue::Dequeue()
{
    TaggedValue head = m_Head.Load();
    for (;;)
    {
        AtomicQueueNode* dummy = AsQueueNode(m_Pool->NodeAt(head.index));
        const uint32_t nextIndex = dummy->next.load();
        if (nextIndex == 0)
        {
            // The dummy read may already have been dequeued and enqueued
            // again, its link cleared: only an unchanged head proves the
            // queue empty.
            const TaggedValue current = m_Head.Load();
            if (current == head)
                return nullptr;
            head = current;
            continue;
        }
        // Copy before the swap: once the next node is the dummy, another
        // dequeuer may overwrite its payload.
        AtomicQueueNode* next = AsQueueNode(m_Pool->NodeAt(nextIndex));
        void* payload[AtomicQueueNode::kPayloadWords];
        for (int word = 0; word < AtomicQueueNode::kPayloadWords; ++word)
            payload[word] = next->GetPayload(word);
        if (m_Head.CompareAndSwap(head, {nextIndex, head.tag + 1}))
        {
            for (int word = 0; word < AtomicQueueNode::kPayloadWords; ++word)
                dummy->SetPayload(word, payload[word]);
            return dummy;
        }
    }
}

bool AtomicQueue::IsEmpty() const
{
    // As in Dequeue: a cleared link proves nothing once the head has moved.
    TaggedValue head = m_Head.Load();
    for (;;)
    {
        if (m_Pool->NodeAt(head.index)->next.load() != 0)
            return false;
        const TaggedValue current = m_Head.Load();
        if (current == head)
            return true;
        head = current;
    }
}

AtomicQueue* CreateAtomicQueue(AtomicNodePool& pool)
{
    if (pool.GetNodeSize() < sizeof(AtomicQueueNode))
    {
        ReportLogMessage("A lock-free queue needs a node pool of queue nodes.", 0, "", 0, kLogModeError);
        return nullptr;
    }
    AtomicNode* dummy = pool.Allocate();
    if (dummy == nullptr)
        return nullptr;
    void* memory = NewWithLabel(sizeof(AtomicQueue), kMemThread, alignof(AtomicQueue), "", __LINE__);
    if (memory == nullptr)
    {
        pool.Release(dummy);
        return nullptr;
    }
    return new (memory) AtomicQueue(pool, AsQueueNode(dummy));
}

void DestroyAtomicQueue(AtomicQueue* queue)
{
    if (queue == nullptr)
        return;
    AtomicNodePool& pool = *queue->m_Pool;
    AtomicNode* first = pool.NodeAt(queue->m_Head.LoadIndex());
    AtomicNode* last = pool.NodeAt(queue->m_Tail.load());
    pool.ReleaseAll(first, last);
    queue->~AtomicQueue();
    FreeWithLabel(queue, kMemThread);
}
