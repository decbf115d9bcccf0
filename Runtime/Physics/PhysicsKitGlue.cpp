/*
 * Supplies the kit with memory, error reporting and worker threads from the engine, and drives a
 * scene through one step. Kit tasks go out through the dispatcher as engine jobs, and the kit's
 * last release of the completion task ends the wait in StepKitScene. The service objects are
 * function-local statics, built on first use and shared from then on.
 */
#include "Runtime/Physics/PhysicsKitGlue.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Logging/LogAssert.h"
#include "platform/physicskit/KitScene.h"

#include <thread>

void* PhysicsKitAllocator::Allocate(size_t size, const char*, const char*, int)
{
    // Kit memory is aligned to 16 bytes; Deallocate must free under the same label.
    return ORVEX_MALLOC_ALIGNED(kMemPhysics, size, 16);
}

void PhysicsKitAllocator::Deallocate(void* pointer)
{
    ORVEX_FREE(kMemPhysics, pointer);
}

void PhysicsKitErrorStream::ReportError(physicskit::ErrorCode code, const char* message, const char* file, int line)
{
    if (code == physicskit::kErrorDebugWarning || code == physicskit::kErrorPerfWarning)
        return;
    if (code == physicskit::kErrorDebugInfo)
        ReportLogMessage(message, 0, "", 0, kLogModeLog);
    ReportLogMessage(message, 0, file != nullptr ? file : "", line, kLogModeError);
}

namespace
{
void RunKitTask(void* userData)
{
    auto* task = static_cast<physicskit::BaseTask*>(userData);
    task->Run();
    // Released only after Run has returned; the job must not touch the task afterwards.
    task->Release();
}
} // namespace

void PhysicsJobDispatcher::SubmitTask(physicskit::BaseTask& task)
{
    JobFence fence;
    ScheduleJob(fence, RunKitTask, &task);
    // Nobody waits on the job itself: the completion task says when the step is done.
    fence.Clear();
}

uint32_t PhysicsJobDispatcher::GetWorkerCount() const
{
    return static_cast<uint32_t>(GetJobWorkerCount());
}

// Has to come before Simulate: a done flag left true by the previous step would end the wait at
// once.
void CompletionTask::Prime(physicskit::Scene& scene)
{
    m_Scene = &scene;
    m_Done.store(false);
    SetReferenceCount(1);
}

PhysicsKitAllocator& GetPhysicsKitAllocator()
{
    static PhysicsKitAllocator allocator;
    return allocator;
}

PhysicsKitErrorStream& GetPhysicsKitErrorStream()
{
    static PhysicsKitErrorStream errors;
    return errors;
}

PhysicsJobDispatcher& GetPhysicsJobDispatcher()
{
    static PhysicsJobDispatcher dispatcher;
    return dispatcher;
}

CompletionTask& GetSimulationCompletionTask()
{
    static CompletionTask task;
    return task;
}

CompletionTask& GetClothCompletionTask()
{
    static CompletionTask task;
    return task;
}

void StepKitScene(physicskit::Scene& scene, float dt, CompletionTask& task)
{
    task.Prime(scene);
    scene.Simulate(dt, &task);
    // Dropped only after Simulate has been handed the task; dropping the sole reference earlier
    // would mark the step done before it began.
    task.RemoveReference();
    // Running queued jobs here instead of blocking lets kit tasks progress even when the workers
    // are busy. The thread yields only when there was no job to run.
    while (!task.IsDone())
        if (!ExecuteOneJobQueueJob())
            std::this_thread::yield();
    scene.FetchResults(true);
}
