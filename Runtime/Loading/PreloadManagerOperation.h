#pragma once

#include "Runtime/Files/AsyncOperation.h"
#include "Runtime/Threads/PlatformTime.h"

#include <atomic>
#include <cstdint>

// Whole milliseconds of the real clock since `startTicks` (truncated): loading
// budgets never follow a stepped clock, which stands still while the main
// thread waits for a load.
inline int64_t ElapsedMillisecondsSince(uint64_t startTicks)
{
    return static_cast<int64_t>(MachTimeToNanoseconds(GetPlatformTicks() - startTicks) / 1000000u);
}

// A load that reads serialized data: the loading thread performs it, then the
// main thread integrates it, a slice per frame and finally in one step.
class PreloadManagerOperation : public AsyncOperation
{
public:
    enum Status : int32_t
    {
        kStatusQueued = 0,
        kStatusPerformed = 1,
        kStatusIntegrated = 2,
    };

    // Done once integrated and no procedural generation is still at work.
    bool IsDone() const override;
    float GetProgress() const override { return m_Progress.load(); }
    int32_t GetPriority() const override { return m_Priority.load(); }
    void SetPriority(int32_t priority) override { m_Priority.store(priority); }

    // Loading thread: the reading part.
    virtual void Perform() = 0;
    // Main thread, once per step until it answers true (finished); it may run
    // while the loading thread still performs the operation.
    virtual bool IntegrateTimeSliced(int32_t budgetMilliseconds);
    // Main thread, once, after the operation was performed.
    virtual void IntegrateMainThread() {}
    // True makes the next per-frame integration finish the whole queue.
    virtual bool MustCompleteSynchronously() const { return false; }
    // False keeps the loading thread from performing anything else until the
    // main thread has integrated this operation.
    virtual bool CanLoadingThreadContinue() const { return true; }

    // Every store is ordered after everything the operation did before it.
    void SetStatus(int32_t status) { m_Status.store(status, std::memory_order_seq_cst); }
    int32_t GetStatus() const { return m_Status.load(std::memory_order_seq_cst); }
    void SetProgress(float progress) { m_Progress.store(progress); }
    // For an operation that finds nothing to load and is never queued.
    void FinishWithoutLoading();

private:
    std::atomic<int32_t> m_Status{kStatusQueued};
    std::atomic<int32_t> m_Priority{0};
    std::atomic<float> m_Progress{0.0f};
};
