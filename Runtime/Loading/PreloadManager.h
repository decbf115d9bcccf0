#pragma once

#include "Runtime/Loading/PreloadManagerOperation.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// The queue of loads and its one loading thread, "OrvexPreload". The thread
// performs queued operations one at a time, highest priority first; the main
// thread integrates performed ones in the order they were selected, within a
// time budget per frame. Budgets and waits use the real clock: a stepped
// clock is frozen while the main thread waits here.
class PreloadManager
{
public:
    // Flag bits of a single step.
    enum StepFlags : int32_t
    {
        kStepForcedAtShutdown = 1 << 0,
        kStepSynchronousWait = 1 << 1,
    };
    static constexpr int32_t kUnlimitedBudget = 2147483647;

    PreloadManager();
    // Stops the thread first.
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference of its own; the caller keeps its reference.
    void AddToQueue(PreloadManagerOperation* operation);
    // Once per frame: integrates within the budget of the thread's priority,
    // or completes the whole queue when an operation must complete now.
    void UpdatePreloading();
    // Integrates at most one operation; true when one was completed.
    bool UpdatePreloadingSingleStep(int32_t flags, int32_t budgetMilliseconds);
    // Returns once nothing is queued or awaiting integration; scene
    // activation flags are ignored meanwhile.
    void WaitForAllAsyncOperationsToComplete();
    // Ends the loading thread: what it selected is performed and integrated,
    // what it never selected is dropped (its waiter gets only the cleanup).
    void Stop();

    bool IsLoadingThreadRunning() const { return m_Thread.IsRunning(); }
    ThreadPriority GetLoadingThreadPriority() const { return m_Thread.GetPriority(); }
    void SetLoadingThreadPriority(ThreadPriority priority) { m_Thread.SetPriority(priority); }
    // Operations queued or awaiting integration.
    bool HasPendingWork();
    // The per-frame budget for a loading-thread priority.
    static int32_t BudgetForPriority(int32_t priority);

private:
    static int32_t ThreadEntry(void* manager);
    void ThreadLoop();
    void ProcessOneOperation();
    void StartThreadIfNeeded(int32_t flags);

    Thread m_Thread;
    Semaphore m_WorkSemaphore;
    Semaphore m_IntegrationSemaphore;
    Mutex m_ListMutex;
    // Each entry holds the queue's reference.
    dynamic_array<PreloadManagerOperation*> m_Pending;
    dynamic_array<PreloadManagerOperation*> m_Integrating;
};

// Made on first use; destroyed with the runtime's statics.
PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
