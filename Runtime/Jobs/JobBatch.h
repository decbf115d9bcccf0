#pragma once

#include "Runtime/Jobs/JobTypes.h"

#include <cstdint>

class JobQueue;
struct AtomicQueueNode;

// Collects single jobs and hands them to a queue's group queue in one step,
// so a producer of many small jobs pays one enqueue (and one round of wake-ups)
// per flush instead of one per job. Jobs start in the order they were added.
class JobBatch
{
public:
    // Flush once this many jobs are collected.
    static constexpr int32_t kFlushAtWorkerCount = -2; // the queue's worker count, at least 1
    static constexpr int32_t kFlushOnlyOnRequest = -1;

    explicit JobBatch(JobQueue& queue, int32_t flushThreshold = kFlushAtWorkerCount);
    // Flushes what is left.
    ~JobBatch();
    JobBatch(const JobBatch&) = delete;
    JobBatch& operator=(const JobBatch&) = delete;

    // Completes `fence` first, then stores the new job's fence in it.
    void Add(JobFence& fence, JobFunc function, void* userData, const JobFence& dependency = JobFence());
    void Flush();

    uint32_t GetPendingJobCount() const { return m_JobCount; }

private:
    JobQueue& m_Queue;
    AtomicQueueNode* m_First = nullptr;
    AtomicQueueNode* m_Last = nullptr;
    int32_t m_FlushThreshold;
    uint32_t m_JobCount = 0;
};
