#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Threads/AtomicNodePool.h"

#include <new>
#include <utility>

class AtomicQueue;

// Work handed to the main thread. Allocated under the MessageLoop label (see
// NewMainThreadCallback); the queue runs it once, then destroys and frees it.
class MainThreadCallback
{
public:
    virtual ~MainThreadCallback() = default;
    virtual void Run() = 0;
};

template <typename T, typename... Args>
T* NewMainThreadCallback(Args&&... args)
{
    void* memory = NewWithLabel(sizeof(T), kMemMessageLoop, alignof(T) > 16 ? alignof(T) : 16, "", __LINE__);
    return new (memory) T(std::forward<Args>(args)...);
}

// Lets any thread hand callbacks to the main thread without a lock; the
// player loop drains it once per frame on the main thread. Queue nodes are
// recycled through the node pool rather than allocated per callback.
class MainThreadCallbackQueue
{
public:
    MainThreadCallbackQueue();
    // Callbacks still queued are destroyed without running.
    ~MainThreadCallbackQueue();
    MainThreadCallbackQueue(const MainThreadCallbackQueue&) = delete;
    MainThreadCallbackQueue& operator=(const MainThreadCallbackQueue&) = delete;

    // Takes ownership of the callback. False (and the callback destroyed
    // without running) when no queue node could be had.
    bool Post(MainThreadCallback* callback);
    // Runs and destroys every queued callback, oldest first. Main thread only.
    void Drain();
    bool IsEmpty() const;

private:
    static void DestroyCallback(MainThreadCallback* callback);

    AtomicNodePool m_NodePool;
    AtomicQueue* m_Queue;
};

// The engine's queue: exists from runtime initialisation to runtime cleanup,
// null outside that span.
MainThreadCallbackQueue* GetMainThreadCallbackQueue();
