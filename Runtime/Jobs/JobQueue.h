#pragma once

#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Threads/AtomicNodePool.h"
#include "Runtime/Threads/AtomicQueue.h"
#include "Runtime/Threads/AtomicStack.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <cstdint>

struct JobNode;

// How JobQueue::Shutdown treats work that has not run yet.
enum JobQueueQuitMode : int32_t
{
    kJobQueueRunning = 0,
    kJobQueueQuitNow = 1,  // workers leave as soon as they finish their job
    kJobQueueQuitIdle = 2, // workers leave once nothing is left to run
};

// A pool of worker threads that runs groups of jobs without locks. Ready jobs
// sit on a lock-free stack; groups scheduled in order sit in a lock-free
// queue; a group may wait for one other group. A thread that waits for a
// fence runs ready work itself until the fence completes, and sleeps only
// when nothing is left that it could run.
//
// A queue with no workers runs everything on the threads that wait for it
// (CompleteJobFence, ExecuteOneJob), which makes tests deterministic.
//
// Fences of a queue must be completed before the queue is destroyed.
class JobQueue
{
public:
    // firstProcessor < 0 asks for no processor assignment.
    JobQueue(int32_t workerCount, int32_t firstProcessor, const char* queueName, const char* threadName);
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    // Stops the workers and frees the queue's records. Groups left for the
    // main thread run on the calling thread first; other unfinished work is
    // dropped with kJobQueueQuitNow and finished with kJobQueueQuitIdle.
    // Only the first call has an effect.
    void Shutdown(JobQueueQuitMode mode);
    bool IsShutDown() const { return m_QuitMode.load() != kJobQueueRunning; }
    // True on the queue's own worker threads, which Shutdown would have to
    // join from inside one of them.
    bool IsWorkerThread() const;

    void SetWorkerPriority(ThreadPriority priority);
    int32_t GetWorkerCount() const { return m_WorkerCount; }
    const char* GetQueueName() const { return m_QueueName; }
    const char* GetThreadName() const { return m_ThreadName; }
    // Threads asleep in a wait because nothing was left for them to help with.
    int32_t GetSleepingWaiterCount() const { return m_SleepingWaiters.load(); }
    // Workers blocked until new work wakes them.
    int32_t GetBlockedWorkerCount() const { return m_BlockedWorkers.load(); }

    // Every scheduling call first completes the group the fence still holds,
    // then stores the new group's fence in it. An empty dependency fence
    // means no dependency.
    void ScheduleJob(JobFence& fence, JobFunc function, void* userData, uint32_t flags = 0);
    void ScheduleJobWithDependency(JobFence& fence, JobFunc function, void* userData,
                                   const JobFence& dependency, uint32_t flags = 0);
    // With count 0 nothing happens and the fence keeps its value.
    void ScheduleDifferentJobs(JobFence& fence, const JobDescription* jobs, uint32_t count,
                               uint32_t flags = 0);
    void ScheduleDifferentJobsWithDependency(JobFence& fence, const JobDescription* jobs, uint32_t count,
                                             const JobFence& dependency, uint32_t flags = 0);
    // Calls function(userData, i) for i in 0 .. count - 1 across the workers,
    // then combine(userData) once, after the last item (combine may be null).
    void ScheduleJobForEachWithCombine(JobFence& fence, JobForEachFunc function, void* userData,
                                       uint32_t count, JobFunc combine, uint32_t flags = 0);
    void ScheduleJobForEachWithCombineAndDependency(JobFence& fence, JobForEachFunc function, void* userData,
                                                    uint32_t count, JobFunc combine,
                                                    const JobFence& dependency, uint32_t flags = 0);

    // Waits for the fence's group, helping with the work, and clears the fence.
    void CompleteFence(JobFence& fence);

    // Runs at most one group of the main-thread queue. Main thread only.
    void ExecuteMainThreadJobs();
    // Runs one ready job or else starts one queued group; true when
    // something ran.
    bool ExecuteOneJob();

    // How many jobs a range of itemCount items should be split into: 1 with
    // no workers, else min(2 x workers + 2, ceil(items / minimum), 16).
    uint32_t CalculateJobCountForRange(uint32_t itemCount, uint32_t minimumItemsPerJob) const;

private:
    friend class JobBatch;

    // The jobs of one scheduling call: either distinct jobs or the items of
    // a for-each function.
    struct JobList
    {
        const JobDescription* jobs;
        JobForEachFunc forEach;
        void* userData;
        JobFunc combine;
        uint32_t count;
    };

    void Schedule(JobFence& fence, const JobList& list, JobFence dependency, uint32_t flags);
    JobFence ResolveDependency(JobFence dependency);
    // A group holding the list's jobs, not yet visible to anyone; null when
    // memory ran out.
    JobGroup* BuildGroup(const JobList& list, const JobFence& dependency, uint32_t mode);
    static void RunInline(const JobList& list);
    void ReleaseGroup(JobGroup* group);
    void ScheduleGroup(JobFence& fence, JobGroup* group, uint32_t flags);
    // Hands out the group's fence and its queue node carrying it, for the
    // caller to enqueue.
    AtomicQueueNode* PrepareQueuedGroup(JobFence& fence, JobGroup* group);
    void EnqueueGroups(AtomicQueueNode* first, AtomicQueueNode* last, uint32_t jobCount);
    void AttachToDependency(JobNode* first, JobNode* last, JobGroup* dependency, uint32_t dependencyTag);
    // Takes and starts the job list when the group's word still holds
    // `state` (a pending use); true when this completed the group.
    bool StartGroup(JobGroup* group, TaggedValue state, uint32_t decrement);
    bool ExecuteJob(JobNode* node, uint32_t decrement);
    void CompleteGroup(JobGroup* group, uint32_t remainingAfter);
    void RunMainThreadGroup(JobGroup* group);
    bool ExecuteOneMainThreadGroup();
    bool StartQueuedGroup();
    void PushReady(JobNode* first, JobNode* last, uint32_t count);
    JobNode* JobAt(uint32_t index) const;
    void WaitForGroup(JobGroup* group, uint32_t fenceTag);
    void SleepUntilWorkOrDone(JobGroup* group, uint32_t fenceTag);
    void NotifySleepingWaiters();

    bool HasWorkForWorkers() const;
    void WakeWorkers(uint32_t count);
    // True when work or a quit request showed up within the spin.
    bool SpinForWork() const;
    void BlockUntilWoken();

    static int32_t WorkerMain(void* queue);
    void WorkerLoop();

    AtomicNodePool m_NodePool;
    AtomicNodePool m_GroupPool;
    AtomicNodePool m_QueueNodePool;
    AtomicStack m_ReadyStack;
    AtomicQueue* m_GroupQueue = nullptr;
    AtomicQueue* m_MainThreadQueue = nullptr;

    int32_t m_WorkerCount = 0;
    Thread* m_Workers = nullptr;

    // Workers blocked on the semaphore that no waker has counted out yet.
    // Producers only touch the semaphore while this is above 0, so work
    // handed to spinning workers costs the producer no system call.
    std::atomic<int32_t> m_BlockedWorkers{0};
    Semaphore m_WakeSemaphore;

    // Waiters that found nothing to help with sleep on this word until a
    // group completes or new work arrives.
    std::atomic<uint32_t> m_WaiterEpoch{0};
    std::atomic<int32_t> m_SleepingWaiters{0};

    std::atomic<int32_t> m_QuitMode{kJobQueueRunning};
    const char* m_QueueName;
    const char* m_ThreadName;
};

// Waits for any fence (of whichever queue scheduled it) and clears it; an
// empty fence returns at once.
void CompleteJobFence(JobFence& fence);
bool IsFenceDone(const JobFence& fence);
