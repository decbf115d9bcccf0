#pragma once

#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Threads/AtomicNode.h"
#include "Runtime/Threads/AtomicQueue.h"
#include "Runtime/Threads/TaggedWord.h"

#include <atomic>
#include <cstdint>

class JobQueue;

// The scheduler's own records. Both live in index-addressed node pools of
// their queue, so a 32-bit index and a tag fit in one compare-and-swap word;
// recycled records keep their fields, which is what lets a group's tag keep
// rising across uses.

// One job. Its link chains it into its group's job list, a dependency's list
// of waiting work, the ready stack or the pool's free list, one at a time.
struct JobNode : AtomicNode
{
    static constexpr uint32_t kForEachBit = 0x80000000u;

    union
    {
        JobFunc single;
        JobForEachFunc forEach;
    } function;
    void* userData;
    // kForEachBit marks a for-each job; the low 31 bits are its item index.
    uint32_t indexWord;
    JobGroup* group;
};

// A group of jobs that completes as a whole.
//
// The state word's tag tells the phase. With T the (even) tag at scheduling:
// T means the job list still sits in the word, T + 1 that someone took it and
// the jobs run (the word then collects lists of work that waits for this
// group), T + 2 that the group completed. A fence of this use carries T + 2.
class JobGroup : public AtomicNode
{
public:
    // Set while a queue still holds the group: the record must not be
    // recycled before whoever dequeues it has looked at it.
    static constexpr uint32_t kQueuedBit = 0x80000000u;
    static constexpr uint32_t kCountMask = 0x7FFFFFFFu;

    bool IsDone(uint32_t fenceTag) const
    {
        const uint32_t tag = state.LoadTag();
        return tag != fenceTag - 2 && tag != fenceTag - 1;
    }

    TaggedWord state;
    std::atomic<uint32_t> remaining;
    JobNode* lastNode;
    JobFunc combine;
    void* combineUserData;
    JobGroup* dependency;
    uint32_t dependencyTag;
    // The node that carries the group through the group queue or the
    // main-thread queue, taken with the group so enqueueing cannot fail.
    AtomicQueueNode* queueNode;
    // Jobs of a main-thread group, held aside so that dependent work can
    // attach to the state word as soon as the group is scheduled.
    uint32_t mainThreadList;
    // The queue whose pool holds the record. It is written again at every
    // use (always with the same value) while holders of old fences read it.
    std::atomic<JobQueue*> queue;

    JobQueue* GetQueue() const { return queue.load(std::memory_order_relaxed); }
};
