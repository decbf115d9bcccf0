#pragma once

#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "platform/gikit/ThreadGroup.h"

#include <atomic>

// The pool threads ("EnlightenWorker") the kit's update manager spreads the
// heavy phases of a solve over. The manager owns the group: its worker thread
// calls Start when it begins, Execute for every parallel phase and Stop when it
// ends, and the manager releases the group when it is destroyed. Each pool
// thread sleeps on its own semaphore between phases, so a solve creates no
// thread.
class GIWorkerThreadGroup final : public gikit::IThreadGroup
{
public:
    // Null when the allocation fails; no thread runs before Start.
    static GIWorkerThreadGroup* Create(int threadCount);

    void Release() override;
    // Ends the threads of an earlier Start first, so a second Start begins anew.
    void Start() override;
    // From inside one of its tasks the stop waits until the Execute ended:
    // a pool thread cannot end itself.
    void Stop() override;
    int GetNumThreads() override { return m_ThreadCount; }
    // Hands record i to pool thread i and returns once every record has run.
    // Called by one thread at a time; the caller runs the records of pool
    // threads that are not running (before Start, after Stop, failed to start).
    void Execute(const gikit::TaskRecord* records, const char* taskName) override;

    explicit GIWorkerThreadGroup(int threadCount);

private:
    // Handed between the caller and one pool thread by the two semaphores
    // only: the caller writes the task before signalling start, the pool
    // thread clears it before signalling done.
    struct alignas(16) Worker
    {
        Thread* thread = nullptr;
        GIWorkerThreadGroup* group = nullptr;
        const gikit::TaskRecord* task = nullptr;
        Semaphore start;
        Semaphore done;
    };

    ~GIWorkerThreadGroup() override;
    void StopThreads();
    static int32_t PoolThreadMain(void* worker);
    static void RunTaskRecord(const gikit::TaskRecord& record);

    int m_ThreadCount = 0;
    dynamic_array<Thread*> m_Threads;
    dynamic_array<Worker*> m_Workers;
    std::atomic<bool> m_StopAfterExecute{false};
};
