#include "platform/brisol/ReferenceCounts.h"

#include "platform/brisol/Object.h"

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

#include <vector>

namespace brisol
{

namespace
{

struct MergeQueue
{
    Mutex mutex;
    std::vector<Object*> objects;
};

MergeQueue& Queue()
{
    static MergeQueue* queue = new MergeQueue();
    return *queue;
}

} // namespace

// The parts of the protocol that need the object's counting words.
class BiasedCounting
{
public:
    // Owner only. Folds the biased count into the shared word and ends the
    // bias, clearing the queued mark: from here the shared count is the
    // whole count.
    static void Merge(Object& object)
    {
        const int32_t biased = object.m_BiasedCount.load(std::memory_order_relaxed);
        object.m_BiasedCount.store(Object::kUnbiased, std::memory_order_relaxed);
        const int32_t folded = biased > 0 ? biased * Object::kSharedOne : 0;
        int32_t shared = object.m_SharedCount.load(std::memory_order_relaxed);
        int32_t merged;
        do
            merged = ((shared + folded) | Object::kSharedMerged) & ~Object::kSharedQueued;
        while (!object.m_SharedCount.compare_exchange_weak(shared, merged, std::memory_order_acq_rel,
                                                           std::memory_order_relaxed));
        if (merged == Object::kSharedMerged)
            Object::DestroyObject(&object);
    }

    static void Enqueue(const Object& object)
    {
        MergeQueue& queue = Queue();
        Mutex::AutoLock lock(queue.mutex);
        queue.objects.push_back(const_cast<Object*>(&object));
    }
};

void Object::ReleaseEndingBias(int32_t biased) const noexcept
{
    m_BiasedCount.store(kUnbiased, std::memory_order_relaxed);
    // The reference going is the owner's own (biased 1) or one the shared
    // word counts (biased 0); the latter leaves the shared word with it.
    const int32_t dropped = biased == 0 ? kSharedOne : 0;
    int32_t shared = m_SharedCount.load(std::memory_order_acquire);
    // The whole count is the reference going: no other thread holds one, so
    // none can change the shared word under us.
    if (shared == dropped)
    {
        DestroyObject(const_cast<Object*>(this));
        return;
    }
    // Other threads hold references, or dropped some the owner counted (the
    // object is queued then): they may change the word meanwhile.
    int32_t merged;
    do
        merged = (shared - dropped) | kSharedMerged;
    while (!m_SharedCount.compare_exchange_weak(shared, merged, std::memory_order_acq_rel,
                                                std::memory_order_acquire));
    // A queued object is freed by the owner's merge of the queue, which still
    // holds its address.
    if (merged == kSharedMerged)
        DestroyObject(const_cast<Object*>(this));
}

void Object::ReleaseUnmerged() const noexcept
{
    // An owner that has counted none of the object's references (it made the
    // object and handed it over uncounted) has no release of its own to end
    // the bias with, so the shared count reaching zero is the last reference
    // too. The biased count leaves 0 only upwards or by a merge, which marks
    // the word, so a stale 0 read here at worst queues an object that the
    // owner's merge keeps.
    const bool ownerCountedNone = m_BiasedCount.load(std::memory_order_relaxed) == 0;
    int32_t shared = m_SharedCount.load(std::memory_order_relaxed);
    int32_t released;
    do
    {
        released = shared - kSharedOne;
        if ((shared & (kSharedMerged | kSharedQueued)) == 0 &&
            (released < 0 || (released == 0 && ownerCountedNone)))
            released |= kSharedQueued;
    } while (!m_SharedCount.compare_exchange_weak(shared, released, std::memory_order_acq_rel,
                                                  std::memory_order_relaxed));
    if ((released & kSharedQueued) != 0 && (shared & kSharedQueued) == 0)
        BiasedCounting::Enqueue(*this);
    else if (released == kSharedMerged)
        DestroyObject(const_cast<Object*>(this));
}

bool OwnBiasedReferenceCounts()
{
    if (!detail::t_OwnsBiasedCounts && pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0)
        detail::t_OwnsBiasedCounts = true;
    return detail::t_OwnsBiasedCounts;
}

bool OwnsBiasedReferenceCounts()
{
    return detail::t_OwnsBiasedCounts;
}

size_t MergeQueuedReferenceCounts()
{
    if (!detail::t_OwnsBiasedCounts)
        return 0;
    MergeQueue& queue = Queue();
    size_t merged = 0;
    std::vector<Object*> batch;
    for (;;)
    {
        {
            Mutex::AutoLock lock(queue.mutex);
            batch.swap(queue.objects);
        }
        if (batch.empty())
            return merged;
        // Other threads may queue more meanwhile (and freeing one may release
        // others), so the queue is read again until it is empty.
        for (Object* object : batch)
            BiasedCounting::Merge(*object);
        merged += batch.size();
        batch.clear();
    }
}

size_t GetQueuedReferenceCountMerges()
{
    MergeQueue& queue = Queue();
    Mutex::AutoLock lock(queue.mutex);
    return queue.objects.size();
}

} // namespace brisol
