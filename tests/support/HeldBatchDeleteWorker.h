#pragma once
// The batch-delete worker, held back before each record until the test lets
// it go, so that it runs the destructors while the main thread goes on, as a
// loaded machine schedules it.

#include "Runtime/BaseClasses/BatchDelete.h"

#include <atomic>
#include <cstdint>
#include <thread>

class HeldBatchDeleteWorker
{
public:
    HeldBatchDeleteWorker()
    {
        s_Open.store(false);
        SetBatchDeleteRecordListener(&WaitUntilOpen);
        StartBatchDeleteThread();
    }
    // Lets the worker finish what it was handed.
    ~HeldBatchDeleteWorker()
    {
        LetGo();
        StopBatchDeleteThread();
        SetBatchDeleteRecordListener(nullptr);
    }
    HeldBatchDeleteWorker(const HeldBatchDeleteWorker&) = delete;
    HeldBatchDeleteWorker& operator=(const HeldBatchDeleteWorker&) = delete;

    void LetGo() { s_Open.store(true); }

private:
    static void WaitUntilOpen(uint32_t)
    {
        while (!s_Open.load())
            std::this_thread::yield();
    }
    static inline std::atomic<bool> s_Open{false};
};
