#pragma once

#include "platform/physicskit/KitFoundation.h"

#include <atomic>

namespace physicskit
{
class Scene;
}

// The engine's side of the physics kit's host services: kit memory under the
// "Physics" label, kit messages into the central log, kit tasks as engine
// jobs, and the completion task a step counts down. One of each per process.

class PhysicsKitAllocator final : public physicskit::AllocatorCallback
{
public:
    void* Allocate(size_t size, const char* typeName, const char* file, int line) override;
    void Deallocate(void* pointer) override;
};

class PhysicsKitErrorStream final : public physicskit::ErrorCallback
{
public:
    void ReportError(physicskit::ErrorCode code, const char* message, const char* file, int line) override;
};

// Each kit task becomes one fire-and-forget engine job that runs the task and
// releases it.
class PhysicsJobDispatcher final : public physicskit::CpuDispatcher
{
public:
    void SubmitTask(physicskit::BaseTask& task) override;
    uint32_t GetWorkerCount() const override;
};

// Marks a step done when the kit drops its last reference.
class CompletionTask final : public physicskit::LightTask
{
public:
    // Before a step: one reference of the caller's, not done.
    void Prime(physicskit::Scene& scene);
    void Run() override { m_Done.store(true); }
    const char* GetName() const override { return "Completion Task"; }
    bool IsDone() const { return m_Done.load(); }
    physicskit::Scene* GetScene() const { return m_Scene; }

private:
    std::atomic<bool> m_Done{false};
    physicskit::Scene* m_Scene = nullptr;
};

PhysicsKitAllocator& GetPhysicsKitAllocator();
PhysicsKitErrorStream& GetPhysicsKitErrorStream();
PhysicsJobDispatcher& GetPhysicsJobDispatcher();
// The first steps the simulation scene, the second the cloth scene.
CompletionTask& GetSimulationCompletionTask();
CompletionTask& GetClothCompletionTask();

// One step of dt through the completion protocol: the task is primed and
// handed to the kit, the caller's reference dropped, and this (main) thread
// runs pending engine jobs until the step is done; then the results are
// fetched here, so every kit callback runs on this thread.
void StepKitScene(physicskit::Scene& scene, float dt, CompletionTask& task);
