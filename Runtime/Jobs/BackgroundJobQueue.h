#pragma once

#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <atomic>
#include <cstdint>

class JobQueue;

// Slow work that must not hold up a frame runs on a second job queue whose
// workers run at the lowest priority. The queue also keeps callbacks that the
// main thread runs once per frame, which is how background work hands its
// results back.
class BackgroundJobQueue
{
public:
    using MainThreadCallback = void (*)(void* userData);

    // workerCount < 0 asks for one worker per processor. Construction starts
    // the queue.
    explicit BackgroundJobQueue(int32_t workerCount = -1);
    ~BackgroundJobQueue();
    BackgroundJobQueue(const BackgroundJobQueue&) = delete;
    BackgroundJobQueue& operator=(const BackgroundJobQueue&) = delete;

    void Start();
    // Runs every job accepted so far before it returns; later jobs are refused.
    // A call while another thread is stopping the queue waits for that stop.
    // Called from one of the queue's own jobs it is refused with an error and
    // the queue keeps running.
    void Stop();
    bool IsStarted() const { return m_Started.load(); }
    int32_t GetWorkerCount() const;

    // Runs the job on a background worker, in scheduling order; nobody waits
    // for it. False when the queue is stopped: the job is refused (and that
    // is reported once per stop), so the caller can release its user data or
    // do the work itself.
    bool ScheduleJob(JobFunc function, void* userData);

    // From any thread: runs on the main thread at its next
    // ExecuteMainThreadCallbacks.
    void ScheduleMainThreadCallback(MainThreadCallback function, void* userData);
    // Once per frame, on the main thread: the callbacks queued so far, in
    // order, without the lock held (they may queue more, for the next frame).
    void ExecuteMainThreadCallbacks();

private:
    struct Callback
    {
        MainThreadCallback function;
        void* userData;
    };

    // True on a worker of the running queue or of the one being stopped.
    bool IsOnOwnWorker() const;

    JobQueue* m_Queue = nullptr;
    // The queue a Stop is shutting down, whose workers may still call Stop.
    JobQueue* m_StoppingQueue = nullptr;
    // Held for a whole Stop.
    Mutex m_StopMutex;
    dynamic_array<Callback> m_Callbacks;
    Mutex m_CallbacksMutex;
    // Held while m_Started or m_Queue change and while a job is handed to the
    // queue, so Stop never frees a queue a scheduler is using. m_Started is
    // also read without it, once per frame by the main thread.
    mutable Mutex m_StateMutex;
    std::atomic<bool> m_Started{false};
    int32_t m_RequestedWorkers;
    std::atomic<bool> m_RefusalReported{false};
};

// The engine's background queue, created (and started) on first use and
// destroyed at runtime cleanup.
BackgroundJobQueue& GetBackgroundJobQueue();
// Schedules on the engine's background queue; false when it is stopped.
bool ScheduleBackgroundJob(JobFunc function, void* userData);
