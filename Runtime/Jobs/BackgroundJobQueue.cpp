#include "Runtime/Jobs/BackgroundJobQueue.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/ProcessorCount.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/RuntimeStatic.h"

#include <new>

namespace
{
RuntimeStatic<BackgroundJobQueue> g_BackgroundJobQueue(kMemJobScheduler, 16, "", "",
                                                       kRuntimeStaticConstructOnFirstUse, 0);
}

BackgroundJobQueue::BackgroundJobQueue(int32_t workerCount)
    : m_Callbacks(kMemDynamicArray), m_RequestedWorkers(workerCount)
{
    Start();
}

BackgroundJobQueue::~BackgroundJobQueue()
{
    Stop();
}

void BackgroundJobQueue::Start()
{
    Mutex::AutoLock lock(m_StateMutex);
    if (m_Started.load())
        return;
    const int32_t workers = m_RequestedWorkers < 0 ? QueryProcessorCount() : m_RequestedWorkers;
    void* memory = NewWithLabel(sizeof(JobQueue), kMemJobScheduler, 16, "", __LINE__);
    if (memory == nullptr)
        return;
    m_Queue = new (memory) JobQueue(workers, -1, "Background Workers", "BackgroundWorker");
    m_Queue->SetWorkerPriority(kLowPriority);
    m_RefusalReported.store(false);
    m_Started.store(true);
}

void BackgroundJobQueue::Stop()
{
    // A worker would wait for itself to finish, and the queue it runs in
    // would be freed under it. Refusing keeps the queue's promise: every
    // accepted job still runs, at the stop made from outside.
    if (IsOnOwnWorker())
    {
        ReportLogMessage("The background job queue was not stopped: a background job cannot stop the queue "
                         "it runs on.",
                         0, "", 0, kLogModeError);
        return;
    }
    // A second stopper waits for the first: it is owed the same promise.
    Mutex::AutoLock stopping(m_StopMutex);
    // Stop refusing new work under the lock, but shut the workers down outside
    // it: a running job may still try to schedule, and must be refused rather
    // than wait for the lock this thread would hold until the job ends. Every
    // job accepted before this point runs before Stop returns: its owner was
    // told it would, and may be counting on it to release its data.
    JobQueue* queue;
    {
        Mutex::AutoLock lock(m_StateMutex);
        if (!m_Started.load())
            return;
        m_Started.store(false);
        queue = m_Queue;
        m_Queue = nullptr;
        m_StoppingQueue = queue;
    }
    queue->Shutdown(kJobQueueQuitIdle);
    {
        Mutex::AutoLock lock(m_StateMutex);
        m_StoppingQueue = nullptr;
    }
    queue->~JobQueue();
    FreeWithLabel(queue, kMemJobScheduler);
}

bool BackgroundJobQueue::IsOnOwnWorker() const
{
    Mutex::AutoLock lock(m_StateMutex);
    const JobQueue* queue = m_Queue != nullptr ? m_Queue : m_StoppingQueue;
    return queue != nullptr && queue->IsWorkerThread();
}

int32_t BackgroundJobQueue::GetWorkerCount() const
{
    Mutex::AutoLock lock(m_StateMutex);
    return m_Queue != nullptr ? m_Queue->GetWorkerCount() : 0;
}

bool BackgroundJobQueue::ScheduleJob(JobFunc function, void* userData)
{
    Mutex::AutoLock lock(m_StateMutex);
    if (!m_Started.load())
    {
        if (!m_RefusalReported.exchange(true))
            ReportLogMessage("Background job refused: the background job queue is not running.", 0, "", 0,
                             kLogModeError);
        return false;
    }
    JobFence fence;
    m_Queue->ScheduleJob(fence, function, userData, kJobScheduleQueued);
    return true;
}

void BackgroundJobQueue::ScheduleMainThreadCallback(MainThreadCallback function, void* userData)
{
    Mutex::AutoLock lock(m_CallbacksMutex);
    m_Callbacks.push_back({function, userData});
}

void BackgroundJobQueue::ExecuteMainThreadCallbacks()
{
    if (!m_Started.load())
        return;
    dynamic_array<Callback> callbacks(kMemJobScheduler);
    {
        Mutex::AutoLock lock(m_CallbacksMutex);
        if (m_Callbacks.empty())
            return;
        callbacks.swap(m_Callbacks);
    }
    for (const Callback& callback : callbacks)
        callback.function(callback.userData);
}

BackgroundJobQueue& GetBackgroundJobQueue()
{
    return g_BackgroundJobQueue.EnsureConstructed();
}

bool ScheduleBackgroundJob(JobFunc function, void* userData)
{
    return GetBackgroundJobQueue().ScheduleJob(function, userData);
}
