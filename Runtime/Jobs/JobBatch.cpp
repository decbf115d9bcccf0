/*
 * Collects prepared job groups in a linked chain and hands the whole chain to the queue in one
 * call. Add builds a group, links its node at the tail and calls Flush when the threshold is
 * reached; the destructor flushes the rest.
 */
#include "Runtime/Jobs/JobBatch.h"

#include "Runtime/Jobs/JobGroup.h"
#include "Runtime/Jobs/JobQueue.h"

#include <algorithm>

JobBatch::JobBatch(JobQueue& queue, int32_t flushThreshold) : m_Queue(queue), m_FlushThreshold(flushThreshold)
{
    if (m_FlushThreshold == kFlushAtWorkerCount)
        m_FlushThreshold = std::max(queue.GetWorkerCount(), 1);
}

JobBatch::~JobBatch()
{
    Flush();
}

void JobBatch::Add(JobFence& fence, JobFunc function, void* userData, const JobFence& dependency)
{
    const JobDescription job = {function, userData};
    const JobQueue::JobList list = {&job, nullptr, nullptr, nullptr, 1};
    m_Queue.CompleteFence(fence);
    const JobFence resolved = m_Queue.ResolveDependency(dependency);

    JobGroup* group = m_Queue.IsShutDown() ? nullptr : m_Queue.BuildGroup(list, resolved, kJobScheduleQueued);
    if (group == nullptr)
    {
        // The job runs on the calling thread here, so its dependency must finish first.
        JobFence settled = resolved;
        CompleteJobFence(settled);
        JobQueue::RunInline(list);
        return;
    }
    AtomicQueueNode* node = m_Queue.PrepareQueuedGroup(fence, group);
    node->next.store(0);
    if (m_Last != nullptr)
        m_Last->next.store(node->index);
    else
        m_First = node;
    m_Last = node;
    ++m_JobCount;
    // A negative threshold never flushes here; with 4, the fourth collected job hands over all
    // four.
    if (m_FlushThreshold > 0 && m_JobCount >= uint32_t(m_FlushThreshold))
        Flush();
}

void JobBatch::Flush()
{
    if (m_JobCount == 0)
        return;
    m_Queue.EnqueueGroups(m_First, m_Last, m_JobCount);
    m_First = nullptr;
    m_Last = nullptr;
    m_JobCount = 0;
}
