/*
 * Forwards scheduling calls to one process-wide queue held in an atomic pointer, and runs the same
 * work inline when that pointer is null. The shorter scheduling functions add an empty dependency
 * or wrap a single job, then end in one of the two dependency variants, where the choice between
 * queue and inline is made. Inline, the work already behind the fence is completed first, then the
 * dependency, then the jobs run in index order and any combine step last.
 */
#include "Runtime/Jobs/JobSystem.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/ProcessorCount.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace
{
std::atomic<JobQueue*> g_JobQueue{nullptr};

// The job system's stand-in for a queue that does not exist: every job of a
// scheduling call runs right away.
void RunForEachNow(JobForEachFunc function, void* userData, uint32_t count, JobFunc combine,
                   const JobFence& dependency)
{
    JobFence settled = dependency;
    // Completing a copy leaves the caller's const fence as it was.
    CompleteJobFence(settled);
    for (uint32_t i = 0; i < count; ++i)
        function(userData, i);
    // Runs even when count is 0, so whatever the combine step produces is there either way.
    if (combine != nullptr)
        combine(userData);
}

void RunDifferentNow(const JobDescription* jobs, uint32_t count, const JobFence& dependency)
{
    JobFence settled = dependency;
    CompleteJobFence(settled);
    for (uint32_t i = 0; i < count; ++i)
        jobs[i].function(jobs[i].userData);
}
} // namespace

void JobSystem::Create(const char* queueName, const char* threadName, int32_t workerCount)
{
    // A second call while a queue exists changes nothing, whatever names or worker count it
    // passes.
    if (g_JobQueue.load() != nullptr)
        return;
    // 8 processors give 7 workers, 200 give 128, and a single one gives 0.
    if (workerCount < 0)
        workerCount = std::min(QueryProcessorCount() - 1, kMaxWorkers);
    void* memory = NewWithLabel(sizeof(JobQueue), kMemJobScheduler, alignof(JobQueue), "", __LINE__);
    // Built in labelled memory, so DestroyJobSystem has to run the destructor by hand and free
    // with the same label. When the allocation fails there is no queue and work keeps running
    // inline.
    if (memory != nullptr)
        g_JobQueue.store(new (memory) JobQueue(workerCount, -1, queueName, threadName));
}

void DestroyJobSystem()
{
    // The pointer is cleared before the shutdown, so calls that load it from here on run inline,
    // and a second destroy finds null and returns.
    JobQueue* queue = g_JobQueue.exchange(nullptr);
    if (queue == nullptr)
        return;
    queue->Shutdown(kJobQueueQuitNow);
    queue->~JobQueue();
    FreeWithLabel(queue, kMemJobScheduler);
}

bool JobSystemExists()
{
    return g_JobQueue.load() != nullptr;
}

JobQueue* GetJobQueue()
{
    return g_JobQueue.load();
}

int32_t GetJobWorkerCount()
{
    JobQueue* queue = g_JobQueue.load();
    return queue != nullptr ? queue->GetWorkerCount() : 0;
}

void ScheduleJob(JobFence& fence, JobFunc function, void* userData, uint32_t flags)
{
    ScheduleJobWithDependency(fence, function, userData, JobFence(), flags);
}

void ScheduleJobWithDependency(JobFence& fence, JobFunc function, void* userData, const JobFence& dependency,
                               uint32_t flags)
{
    const JobDescription job = {function, userData};
    ScheduleDifferentJobsWithDependency(fence, &job, 1, dependency, flags);
}

void ScheduleDifferentJobs(JobFence& fence, const JobDescription* jobs, uint32_t count, uint32_t flags)
{
    ScheduleDifferentJobsWithDependency(fence, jobs, count, JobFence(), flags);
}

void ScheduleDifferentJobsWithDependency(JobFence& fence, const JobDescription* jobs, uint32_t count,
                                         const JobFence& dependency, uint32_t flags)
{
    if (JobQueue* queue = g_JobQueue.load())
        return queue->ScheduleDifferentJobsWithDependency(fence, jobs, count, dependency, flags);
    // Without jobs the fence and the dependency are left untouched, unlike the for-each variant,
    // which completes both even for a count of 0.
    if (count == 0)
        return;
    CompleteJobFence(fence);
    RunDifferentNow(jobs, count, dependency);
}

void ScheduleJobForEachWithCombine(JobFence& fence, JobForEachFunc function, void* userData, uint32_t count,
                                   JobFunc combine, uint32_t flags)
{
    ScheduleJobForEachWithCombineAndDependency(fence, function, userData, count, combine, JobFence(), flags);
}

void ScheduleJobForEachWithCombineAndDependency(JobFence& fence, JobForEachFunc function, void* userData,
                                                uint32_t count, JobFunc combine, const JobFence& dependency,
                                                uint32_t flags)
{
    if (JobQueue* queue = g_JobQueue.load())
        return queue->ScheduleJobForEachWithCombineAndDependency(fence, function, userData, count, combine,
                                                                 dependency, flags);
    CompleteJobFence(fence);
    RunForEachNow(function, userData, count, combine, dependency);
}

void ExecuteMainThreadJobs()
{
    if (JobQueue* queue = g_JobQueue.load())
        queue->ExecuteMainThreadJobs();
}

bool ExecuteOneJobQueueJob()
{
    JobQueue* queue = g_JobQueue.load();
    return queue != nullptr && queue->ExecuteOneJob();
}

uint32_t CalculateJobCountForRange(uint32_t itemCount, uint32_t minimumItemsPerJob)
{
    JobQueue* queue = g_JobQueue.load();
    // One job without a queue: the range stays whole for the calling thread.
    return queue != nullptr ? queue->CalculateJobCountForRange(itemCount, minimumItemsPerJob) : 1;
}

uint32_t SplitIntoBlockRanges(BlockRange* ranges, uint32_t itemCount, uint32_t minimumItemsPerJob)
{
    return ConfigureBlockRanges(ranges, itemCount, CalculateJobCountForRange(itemCount, minimumItemsPerJob));
}
