#include "Runtime/Jobs/JobQueue.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobGroup.h"
#include "Runtime/Threads/SpinHint.h"

#include <algorithm>
#include <new>

namespace
{
// A worker that takes a group off a queue runs its first job with this
// decrement: one job done, and the queue no longer holds the group.
constexpr uint32_t kDequeuedDecrement = JobGroup::kQueuedBit + 1;
constexpr uint32_t kMaxJobsPerGroup = JobGroup::kCountMask;
// Rounds a waiter spins with nothing to do before it sleeps.
constexpr int kIdleSpinsBeforeSleep = 2000;
constexpr uint32_t kMaxRangeJobCount = 16;
// Rounds an idle worker looks for work before it blocks: some tens of
// microseconds, enough to bridge the gaps between groups scheduled one after
// another, so that their producer need not wake the workers again.
constexpr int kWorkerSpinsBeforeBlock = 1024;

uint32_t ScheduleMode(uint32_t flags)
{
    return flags & ~uint32_t(kJobScheduleNoDependency);
}

bool IsOnMainThread()
{
    return pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0;
}

// The queue whose worker loop runs on this thread; null elsewhere.
thread_local const JobQueue* t_WorkerOf = nullptr;

int32_t ProcessorMaskFor(int32_t firstProcessor, int32_t worker)
{
    if (firstProcessor < 0)
        return -1;
    const int32_t processor = (firstProcessor + worker) % 256;
    return processor < 32 ? int32_t(1u << processor) : 0;
}
} // namespace

JobQueue::JobQueue(int32_t workerCount, int32_t firstProcessor, const char* queueName, const char* threadName)
    : m_NodePool(AtomicNodePool::Of<JobNode>()), m_GroupPool(AtomicNodePool::Of<JobGroup>()),
      m_QueueNodePool(AtomicNodePool::Of<AtomicQueueNode>()), m_ReadyStack(m_NodePool),
      m_WorkerCount(std::max(workerCount, 0)), m_QueueName(queueName), m_ThreadName(threadName)
{
    m_GroupQueue = CreateAtomicQueue(m_QueueNodePool);
    m_MainThreadQueue = CreateAtomicQueue(m_QueueNodePool);
    if (m_WorkerCount == 0)
        return;

    void* memory =
        NewWithLabel(sizeof(Thread) * size_t(m_WorkerCount), kMemThread, alignof(Thread), "", __LINE__);
    if (memory == nullptr)
    {
        // Without threads every job runs on the threads that wait for it.
        m_WorkerCount = 0;
        return;
    }
    m_Workers = static_cast<Thread*>(memory);
    for (int32_t i = 0; i < m_WorkerCount; ++i)
    {
        Thread* worker = new (&m_Workers[i]) Thread;
        worker->SetName(threadName);
        worker->Run(&WorkerMain, this, 0, ProcessorMaskFor(firstProcessor, i));
    }
}

JobQueue::~JobQueue()
{
    Shutdown(kJobQueueQuitNow);
    DestroyAtomicQueue(m_GroupQueue);
    DestroyAtomicQueue(m_MainThreadQueue);
}

void JobQueue::Shutdown(JobQueueQuitMode mode)
{
    int32_t running = kJobQueueRunning;
    if (mode == kJobQueueRunning || !m_QuitMode.compare_exchange_strong(running, mode))
        return;

    WakeWorkers(uint32_t(m_WorkerCount));
    for (int32_t i = 0; i < m_WorkerCount; ++i)
    {
        m_Workers[i].WaitForExit(true);
        m_Workers[i].~Thread();
    }
    if (m_Workers != nullptr)
        FreeWithLabel(m_Workers, kMemThread);
    m_Workers = nullptr;

    while (ExecuteOneMainThreadGroup())
    {
    }
    if (mode == kJobQueueQuitIdle)
    {
        // Work that main-thread groups released after the workers left.
        while (ExecuteOneJob() || ExecuteOneMainThreadGroup())
        {
        }
    }
}

void JobQueue::SetWorkerPriority(ThreadPriority priority)
{
    for (int32_t i = 0; m_Workers != nullptr && i < m_WorkerCount; ++i)
        m_Workers[i].SetPriority(priority);
}

// ---------------------------------------------------------------------------
// Scheduling

void JobQueue::ScheduleJob(JobFence& fence, JobFunc function, void* userData, uint32_t flags)
{
    ScheduleJobWithDependency(fence, function, userData, JobFence(), flags);
}

void JobQueue::ScheduleJobWithDependency(JobFence& fence, JobFunc function, void* userData,
                                         const JobFence& dependency, uint32_t flags)
{
    const JobDescription job = {function, userData};
    Schedule(fence, {&job, nullptr, nullptr, nullptr, 1}, dependency, flags);
}

void JobQueue::ScheduleDifferentJobs(JobFence& fence, const JobDescription* jobs, uint32_t count,
                                     uint32_t flags)
{
    ScheduleDifferentJobsWithDependency(fence, jobs, count, JobFence(), flags);
}

void JobQueue::ScheduleDifferentJobsWithDependency(JobFence& fence, const JobDescription* jobs,
                                                   uint32_t count, const JobFence& dependency, uint32_t flags)
{
    if (count == 0)
        return;
    Schedule(fence, {jobs, nullptr, nullptr, nullptr, count}, dependency, flags);
}

void JobQueue::ScheduleJobForEachWithCombine(JobFence& fence, JobForEachFunc function, void* userData,
                                             uint32_t count, JobFunc combine, uint32_t flags)
{
    ScheduleJobForEachWithCombineAndDependency(fence, function, userData, count, combine, JobFence(), flags);
}

void JobQueue::ScheduleJobForEachWithCombineAndDependency(JobFence& fence, JobForEachFunc function,
                                                          void* userData, uint32_t count, JobFunc combine,
                                                          const JobFence& dependency, uint32_t flags)
{
    Schedule(fence, {nullptr, function, userData, combine, count}, dependency, flags);
}

void JobQueue::Schedule(JobFence& fence, const JobList& list, JobFence dependency, uint32_t flags)
{
    // The dependency was copied first: it may be the very fence completed here.
    CompleteFence(fence);
    dependency = ResolveDependency(dependency);

    JobGroup* group = nullptr;
    if (list.count != 0 && list.count <= kMaxJobsPerGroup && !IsShutDown())
        group = BuildGroup(list, dependency, ScheduleMode(flags));
    if (group == nullptr)
    {
        // No group to hand out (an empty for-each, a stopped queue or no
        // memory): the work is still done, on the caller, in order.
        CompleteJobFence(dependency);
        RunInline(list);
        return;
    }
    ScheduleGroup(fence, group, flags);
}

JobFence JobQueue::ResolveDependency(JobFence dependency)
{
    // Work only ever waits on a group of its own queue: the lists of waiting
    // jobs are links into this queue's node pool. A finished group or one of
    // another queue is settled here instead.
    if (!dependency.IsEmpty() && (dependency.group->GetQueue() != this || IsFenceDone(dependency)))
        CompleteJobFence(dependency);
    return dependency;
}

void JobQueue::RunInline(const JobList& list)
{
    for (uint32_t i = 0; i < list.count; ++i)
    {
        if (list.forEach != nullptr)
            list.forEach(list.userData, i);
        else
            list.jobs[i].function(list.jobs[i].userData);
    }
    if (list.combine != nullptr)
        list.combine(list.userData);
}

JobNode* JobQueue::JobAt(uint32_t index) const
{
    return static_cast<JobNode*>(m_NodePool.NodeAt(index));
}

JobGroup* JobQueue::BuildGroup(const JobList& list, const JobFence& dependency, uint32_t mode)
{
    JobGroup* group = static_cast<JobGroup*>(m_GroupPool.Allocate());
    if (group == nullptr)
        return nullptr;
    AtomicQueueNode* queueNode = nullptr;
    if (mode != kJobScheduleStartNow)
    {
        queueNode = static_cast<AtomicQueueNode*>(m_QueueNodePool.Allocate());
        if (queueNode == nullptr)
        {
            m_GroupPool.Release(group);
            return nullptr;
        }
    }

    JobNode* first = nullptr;
    JobNode* last = nullptr;
    for (uint32_t i = 0; i < list.count; ++i)
    {
        JobNode* node = static_cast<JobNode*>(m_NodePool.Allocate());
        if (node == nullptr)
        {
            if (first != nullptr)
                m_NodePool.ReleaseAll(first, last);
            if (queueNode != nullptr)
                m_QueueNodePool.Release(queueNode);
            m_GroupPool.Release(group);
            return nullptr;
        }
        if (list.forEach != nullptr)
        {
            node->function.forEach = list.forEach;
            node->userData = list.userData;
            node->indexWord = JobNode::kForEachBit | i;
        }
        else
        {
            node->function.single = list.jobs[i].function;
            node->userData = list.jobs[i].userData;
            node->indexWord = 0;
        }
        node->group = group;
        node->next.store(0);
        if (last != nullptr)
            last->next.store(node->index);
        else
            first = node;
        last = node;
    }

    group->remaining.store(list.count);
    group->lastNode = last;
    group->combine = list.combine;
    group->combineUserData = list.userData;
    group->dependency = dependency.group;
    group->dependencyTag = dependency.tag;
    group->queueNode = queueNode;
    group->mainThreadList = 0;
    group->queue.store(this, std::memory_order_relaxed);
    // A recycled group's tag is where its last use completed (even), so the
    // new use continues from it and old fences stay complete.
    group->state.Store(first->index, group->state.LoadTag());
    return group;
}

void JobQueue::ReleaseGroup(JobGroup* group)
{
    m_GroupPool.Release(group);
}

void JobQueue::ScheduleGroup(JobFence& fence, JobGroup* group, uint32_t flags)
{
    const uint32_t mode = ScheduleMode(flags);
    const uint32_t jobCount = group->remaining.load();

    if (mode == kJobScheduleStartNow)
    {
        const TaggedValue state = group->state.Load();
        fence = {group, state.tag + 2};
        group->state.Take(state.index, state.tag);
        // From here on the jobs may run and the group may be recycled.
        if (group->dependency != nullptr)
            AttachToDependency(JobAt(state.index), group->lastNode, group->dependency, group->dependencyTag);
        else
            PushReady(JobAt(state.index), group->lastNode, jobCount);
        return;
    }

    AtomicQueueNode* queueNode = PrepareQueuedGroup(fence, group);
    if (mode == kJobScheduleMainThread)
    {
        // The jobs leave the state word at once, so the group reads as
        // running and dependent work can attach to it until the main thread
        // gets to it.
        const TaggedValue state = group->state.Load();
        group->mainThreadList = state.index;
        group->state.Store(0, state.tag + 1);
        m_MainThreadQueue->Enqueue(queueNode);
        NotifySleepingWaiters();
        return;
    }
    EnqueueGroups(queueNode, queueNode, jobCount);
}

AtomicQueueNode* JobQueue::PrepareQueuedGroup(JobFence& fence, JobGroup* group)
{
    fence = {group, group->state.LoadTag() + 2};
    group->remaining.fetch_or(JobGroup::kQueuedBit);
    AtomicQueueNode* queueNode = group->queueNode;
    queueNode->SetPayload(0, group);
    return queueNode;
}

void JobQueue::EnqueueGroups(AtomicQueueNode* first, AtomicQueueNode* last, uint32_t jobCount)
{
    m_GroupQueue->EnqueueAll(first, last);
    WakeWorkers(jobCount);
    NotifySleepingWaiters();
}

void JobQueue::AttachToDependency(JobNode* first, JobNode* last, JobGroup* dependency, uint32_t dependencyTag)
{
    while (dependency != nullptr)
    {
        const TaggedValue state = dependency->state.Load();
        if (state.tag == dependencyTag - 1)
        {
            // Running: the list rides on the dependency's word and comes back
            // with its completion. Failing means it just completed.
            if (dependency->state.Attach(first, last, dependencyTag - 1))
                return;
            continue;
        }
        if (state.tag != dependencyTag - 2)
            break; // complete

        // Pending: start it here. Its own jobs now hold ours back, and they
        // continue the walk towards its dependency.
        if (state.index == 0 || dependency->state.Take(state.index, state.tag) == 0)
            continue;
        dependency->state.Attach(first, last, dependencyTag - 1);
        first = JobAt(state.index);
        last = dependency->lastNode;
        dependencyTag = dependency->dependencyTag;
        dependency = dependency->dependency;
    }

    uint32_t count = 0;
    for (JobNode* node = first; node != nullptr; node = JobAt(node->next.load()))
    {
        ++count;
        if (node == last)
            break;
    }
    PushReady(first, last, count);
}

void JobQueue::PushReady(JobNode* first, JobNode* last, uint32_t count)
{
    m_ReadyStack.PushAll(first, last);
    WakeWorkers(count);
    NotifySleepingWaiters();
}

// ---------------------------------------------------------------------------
// Running

bool JobQueue::StartGroup(JobGroup* group, TaggedValue state, uint32_t decrement)
{
    // The take only succeeds while the word still holds the snapshot, so a
    // starter never takes the jobs of a later use of a recycled group.
    if ((state.tag & 1) == 0 && state.index != 0 && group->state.Take(state.index, state.tag) != 0)
    {
        JobNode* first = JobAt(state.index);
        if (group->dependency == nullptr)
        {
            // The rest goes to the stack in one push; the first runs here.
            if (first != group->lastNode)
                PushReady(JobAt(first->next.load()), group->lastNode,
                          (group->remaining.load() & JobGroup::kCountMask) - 1);
            return ExecuteJob(first, decrement);
        }
        AttachToDependency(first, group->lastNode, group->dependency, group->dependencyTag);
    }

    if ((decrement & JobGroup::kQueuedBit) != 0)
    {
        const uint32_t before = group->remaining.fetch_and(JobGroup::kCountMask);
        if ((before & JobGroup::kCountMask) == 0)
        {
            // Its last job already ran and left the record to us; wait for
            // that job to publish the completion before recycling.
            while ((group->state.LoadTag() & 1) != 0)
                SpinHint();
            ReleaseGroup(group);
        }
    }
    return false;
}

bool JobQueue::ExecuteJob(JobNode* node, uint32_t decrement)
{
    JobGroup* group = node->group;
    if ((node->indexWord & JobNode::kForEachBit) != 0)
        node->function.forEach(node->userData, node->indexWord & ~JobNode::kForEachBit);
    else
        node->function.single(node->userData);
    m_NodePool.Release(node);

    const uint32_t after = group->remaining.fetch_sub(decrement) - decrement;
    if ((after & JobGroup::kCountMask) != 0)
        return false;
    CompleteGroup(group, after);
    return true;
}

void JobQueue::CompleteGroup(JobGroup* group, uint32_t remainingAfter)
{
    if (group->combine != nullptr)
        group->combine(group->combineUserData);
    const uint32_t completionTag = group->state.LoadTag() + 1;
    const TaggedValue waiting = group->state.ExchangeWithNull(completionTag);
    // Once no queue holds the record either, nobody looks at it again.
    if (remainingAfter == 0)
        ReleaseGroup(group);

    if (waiting.index != 0)
    {
        JobNode* first = JobAt(waiting.index);
        JobNode* last = first;
        uint32_t count = 1;
        for (JobNode* next = JobAt(last->next.load()); next != nullptr; next = JobAt(next->next.load()))
        {
            last = next;
            ++count;
        }
        PushReady(first, last, count);
    }
    NotifySleepingWaiters();
}

void JobQueue::RunMainThreadGroup(JobGroup* group)
{
    if (group->dependency != nullptr)
        WaitForGroup(group->dependency, group->dependencyTag);

    uint32_t decrement = kDequeuedDecrement;
    for (JobNode* node = JobAt(group->mainThreadList); node != nullptr;)
    {
        // Read the link first: the node goes back to the pool once it ran.
        JobNode* next = JobAt(node->next.load());
        ExecuteJob(node, decrement);
        decrement = 1;
        node = next;
    }
}

bool JobQueue::ExecuteOneMainThreadGroup()
{
    AtomicQueueNode* queueNode = m_MainThreadQueue->Dequeue();
    if (queueNode == nullptr)
        return false;
    JobGroup* group = static_cast<JobGroup*>(queueNode->GetPayload(0));
    m_QueueNodePool.Release(queueNode);
    RunMainThreadGroup(group);
    return true;
}

void JobQueue::ExecuteMainThreadJobs()
{
    ExecuteOneMainThreadGroup();
}

bool JobQueue::StartQueuedGroup()
{
    AtomicQueueNode* queueNode = m_GroupQueue->Dequeue();
    if (queueNode == nullptr)
        return false;
    JobGroup* group = static_cast<JobGroup*>(queueNode->GetPayload(0));
    m_QueueNodePool.Release(queueNode);
    // The queue's hold keeps the record on this use until we let go of it.
    StartGroup(group, group->state.Load(), kDequeuedDecrement);
    return true;
}

bool JobQueue::ExecuteOneJob()
{
    if (JobNode* node = static_cast<JobNode*>(m_ReadyStack.Pop()))
    {
        ExecuteJob(node, 1);
        return true;
    }
    return StartQueuedGroup();
}

// ---------------------------------------------------------------------------
// Waiting

void JobQueue::CompleteFence(JobFence& fence)
{
    // A fence may come from another queue; only that queue's completions
    // wake a waiter that sleeps on it.
    if (!fence.IsEmpty())
        fence.group->GetQueue()->WaitForGroup(fence.group, fence.tag);
    fence.Clear();
}

void JobQueue::WaitForGroup(JobGroup* group, uint32_t fenceTag)
{
    if (group->IsDone(fenceTag))
        return;
    // Our use may complete and the group be scheduled again for other work
    // between a look and a take: take only from the use the fence names.
    const TaggedValue state = group->state.Load();
    if (state.tag == fenceTag - 2 && StartGroup(group, state, 1))
        return;

    const bool onMainThread = IsOnMainThread();
    int idleSpins = 0;
    while (!group->IsDone(fenceTag))
    {
        // Main-thread groups may hold up what we wait for, and only this
        // thread may run them.
        if ((onMainThread && ExecuteOneMainThreadGroup()) || ExecuteOneJob())
        {
            idleSpins = 0;
            continue;
        }
        if (++idleSpins < kIdleSpinsBeforeSleep)
        {
            SpinHint();
            continue;
        }
        SleepUntilWorkOrDone(group, fenceTag);
        idleSpins = 0;
    }
}

void JobQueue::SleepUntilWorkOrDone(JobGroup* group, uint32_t fenceTag)
{
    // Announce the sleep before the last look, and every producer of work or
    // completion looks for sleepers after publishing: one of the two sides
    // always sees the other.
    const uint32_t epoch = m_WaiterEpoch.load();
    m_SleepingWaiters.fetch_add(1);
    const bool nothingToDo = !group->IsDone(fenceTag) && m_ReadyStack.IsEmpty() && m_GroupQueue->IsEmpty() &&
                             (!IsOnMainThread() || m_MainThreadQueue->IsEmpty());
    if (nothingToDo)
        m_WaiterEpoch.wait(epoch);
    m_SleepingWaiters.fetch_sub(1);
}

void JobQueue::NotifySleepingWaiters()
{
    if (m_SleepingWaiters.load() == 0)
        return;
    m_WaiterEpoch.fetch_add(1);
    m_WaiterEpoch.notify_all();
}

// ---------------------------------------------------------------------------
// Workers

bool JobQueue::HasWorkForWorkers() const
{
    return !m_ReadyStack.IsEmpty() || !m_GroupQueue->IsEmpty();
}

void JobQueue::WakeWorkers(uint32_t count)
{
    // Work is published before this look, and a worker counts itself blocked
    // before its last look for work: one of the two sides sees the other.
    // Only because all four accesses are sequentially consistent (the count's
    // here and in BlockUntilWoken, the ready stack's and group queue's pushes
    // and looks): a release store may still pass a later acquire load.
    int32_t blocked = m_BlockedWorkers.load();
    while (count > 0 && blocked > 0)
    {
        if (!m_BlockedWorkers.compare_exchange_weak(blocked, blocked - 1))
            continue;
        m_WakeSemaphore.Signal();
        --count;
        --blocked;
    }
}

bool JobQueue::SpinForWork() const
{
    // Only reads: spinning workers leave the queue's words to the threads
    // that push and take work.
    for (int spin = 0; spin < kWorkerSpinsBeforeBlock; ++spin)
    {
        if (HasWorkForWorkers() || m_QuitMode.load() != kJobQueueRunning)
            return true;
        SpinHint();
    }
    return false;
}

void JobQueue::BlockUntilWoken()
{
    m_BlockedWorkers.fetch_add(1);
    if (!HasWorkForWorkers() && m_QuitMode.load() == kJobQueueRunning)
    {
        m_WakeSemaphore.WaitForSignal();
        return;
    }
    // Work came after all: count ourselves out again, unless a waker already
    // did; its signal is then ours to take.
    int32_t blocked = m_BlockedWorkers.load();
    while (blocked > 0)
    {
        if (m_BlockedWorkers.compare_exchange_weak(blocked, blocked - 1))
            return;
    }
    m_WakeSemaphore.WaitForSignal();
}

int32_t JobQueue::WorkerMain(void* queue)
{
    static_cast<JobQueue*>(queue)->WorkerLoop();
    return 0;
}

bool JobQueue::IsWorkerThread() const
{
    return t_WorkerOf == this;
}

void JobQueue::WorkerLoop()
{
    t_WorkerOf = this;
    while (m_QuitMode.load() != kJobQueueQuitNow)
    {
        if (JobNode* node = static_cast<JobNode*>(m_ReadyStack.Pop()))
        {
            ExecuteJob(node, 1);
            continue;
        }
        if (StartQueuedGroup())
            continue;
        if (m_QuitMode.load() == kJobQueueQuitIdle)
            return;
        // A worker that just took a group pushes its other jobs in a moment,
        // and the stages of a frame follow each other closely: look a little
        // longer before paying for a block and a wake.
        if (!SpinForWork())
            BlockUntilWoken();
    }
}

// ---------------------------------------------------------------------------

void CompleteJobFence(JobFence& fence)
{
    if (!fence.IsEmpty())
        fence.group->GetQueue()->CompleteFence(fence);
    fence.Clear();
}

bool IsFenceDone(const JobFence& fence)
{
    return fence.IsEmpty() || fence.group->IsDone(fence.tag);
}

uint32_t JobQueue::CalculateJobCountForRange(uint32_t itemCount, uint32_t minimumItemsPerJob) const
{
    if (m_WorkerCount == 0)
        return 1;
    if (itemCount == 0)
        return 0;
    const uint32_t minimum = std::max(minimumItemsPerJob, 1u);
    const uint32_t byItems = itemCount / minimum + (itemCount % minimum != 0 ? 1 : 0);
    return std::min({2 * uint32_t(m_WorkerCount) + 2, byItems, kMaxRangeJobCount});
}
