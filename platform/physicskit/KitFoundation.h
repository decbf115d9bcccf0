#pragma once

// Stands in for the physics kit's host services: memory, error reporting,
// and the tasks a step runs as. The kit has no threads of its own: a scene
// hands its step to the host's dispatcher as one task (or runs it inline when
// it has none) and counts the completion task down when the step is done.

#include "platform/physicskit/KitTypes.h"

#include <atomic>
#include <cstddef>

namespace physicskit
{
// Memory for everything the kit allocates (Bullet's allocations included);
// every block is 16-byte aligned. Called from any thread.
class AllocatorCallback
{
public:
    virtual ~AllocatorCallback() = default;
    virtual void* Allocate(size_t size, const char* typeName, const char* file, int line) = 0;
    virtual void Deallocate(void* pointer) = 0;
};

// Kit messages whose code the foundation's error level lets through. Called
// from any thread.
class ErrorCallback
{
public:
    virtual ~ErrorCallback() = default;
    virtual void ReportError(ErrorCode code, const char* message, const char* file, int line) = 0;
};

// A unit of work the kit hands the host. The dispatcher runs it, then
// releases it.
class BaseTask
{
public:
    virtual ~BaseTask() = default;
    virtual void Run() = 0;
    virtual const char* GetName() const = 0;
    virtual void Release() = 0;
};

// A task that runs when its last reference goes. The host primes it with one
// reference of its own, passes it to Scene::Simulate (which adds one while the
// step runs) and removes its reference; whichever removal is last runs it.
class LightTask : public BaseTask
{
public:
    void SetReferenceCount(int32_t count) { m_References.store(count); }
    void AddReference() { m_References.fetch_add(1); }
    void RemoveReference()
    {
        if (m_References.fetch_sub(1) == 1)
            Run();
    }
    int32_t GetReferenceCount() const { return m_References.load(); }
    void Release() override { RemoveReference(); }

private:
    std::atomic<int32_t> m_References{0};
};

// The host's worker pool as the kit sees it.
class CpuDispatcher
{
public:
    virtual ~CpuDispatcher() = default;
    // Runs the task soon, on any thread, then calls its Release(); never waits.
    virtual void SubmitTask(BaseTask& task) = 0;
    virtual uint32_t GetWorkerCount() const = 0;
};

// The kit's root: one per process, created before anything else of the kit
// and released after everything.
class Foundation
{
public:
    virtual ~Foundation() = default;
    // Only codes in the mask reach the error callback.
    virtual void SetErrorLevel(uint32_t codeMask) = 0;
    virtual uint32_t GetErrorLevel() const = 0;
    // Sends a message through the error callback when its code passes the level.
    virtual void Report(ErrorCode code, const char* file, int line, const char* format, ...) = 0;
    virtual AllocatorCallback& GetAllocator() = 0;
    virtual void Release() = 0;
};

// Null when the version is not this kit's or a foundation exists already.
Foundation* CreateFoundation(uint32_t version, AllocatorCallback& allocator, ErrorCallback& errors);
// The process's foundation, or null.
Foundation* GetFoundation();
} // namespace physicskit
