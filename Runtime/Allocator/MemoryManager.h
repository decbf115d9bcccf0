#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>

class ReportText;

// Owns one allocator per memory label and routes every allocate, reallocate and
// free to it. Until the main thread initialises it (and again after shutdown)
// every label is served by "ALLOC_FALLBACK", so allocations made by static
// constructors work and are still recognised when they are freed later.
//
// The process has one manager (GetMemoryLabelManager). Other instances can be
// constructed, mainly to exercise the lifecycle: each owns the storage of its
// allocators and never takes it from a heap, but the per-thread temporary
// allocator is process-wide by nature, so only one initialised manager may give
// threads temporary stacks at a time.
class MemoryLabelManager
{
public:
    MemoryLabelManager();
    ~MemoryLabelManager();
    MemoryLabelManager(const MemoryLabelManager&) = delete;
    MemoryLabelManager& operator=(const MemoryLabelManager&) = delete;

    // `alignment` is raised to a multiple of 16 (at least 16). Without
    // kAllocateOptionMayFail an exhausted allocator writes the out-of-memory
    // report and ends the process; a size overflow reports and answers null.
    void* Allocate(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                   int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                     const char* file, int line);
    void Deallocate(void* pointer, MemLabelId label);

    // Every engine thread calls ThreadInitialize as it starts and ThreadExit as
    // it ends. The first call, made by the main thread at start-up with size 0,
    // creates the allocators and activates routing; ThreadExit on the main
    // thread shuts the manager down again (later requests use the fallback).
    // `tempBlockSize` 0 picks 1 MiB for the main thread, 64 KiB for others.
    void ThreadInitialize(size_t tempBlockSize = 0);
    void ThreadExit();
    // Once per frame with false, once at runtime cleanup with true.
    void FrameHousekeeping(bool cleanup);
    // Housekeeping of the calling thread's temporary stack only.
    void ThreadFrameHousekeeping();
    // Gives the calling thread's temporary stack a new block size; only while
    // that stack is empty.
    void ResizeThreadTempBlock(size_t size);

    // The allocator serving a label: the routing entry of a built-in label, the
    // slot's allocator for a custom label (null for an empty or invalid slot).
    BaseAllocator* AllocatorForLabel(MemLabelId label) const;
    BaseAllocator* FindOwningAllocator(const void* pointer) const;
    // Frees a block through whichever allocator owns it.
    void FreeWithOwner(void* pointer);

    // Custom labels (122 and up) route to an allocator the caller owns and keeps
    // alive until it removes it. Answers the label, or -1 when all slots are used.
    MemLabelId AddCustomAllocator(BaseAllocator* allocator);
    void RemoveCustomAllocator(MemLabelId label);

    // Writes the out-of-memory report (with the memory overview) to the console
    // and the log. It does not end the process; Allocate does that afterwards.
    void ReportOutOfMemory(size_t size, size_t alignment, MemLabelId label, int line, const char* file);
    void AppendMemoryOverview(ReportText& text) const;

    bool IsActive() const { return m_Active; }
    bool IsMainThreadInitialized() const { return m_MainThreadInitialized; }
    int GetRegisteredAllocatorCount() const { return m_RegisteredAllocatorCount; }
    BaseAllocator* GetRegisteredAllocator(int index) const { return m_RegisteredAllocators[index]; }
    BaseAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    // Temporary-label allocations made while inactive and not yet freed.
    int GetOutstandingTemporaryCount() const { return m_OutstandingTemporaryCount.load(); }

    static constexpr int kMaxRegisteredAllocators = 16;
    static constexpr size_t kFallbackPoolSize = 1024 * 1024;
    static constexpr size_t kMainThreadTempBlockSize = 1024 * 1024;
    static constexpr size_t kWorkerThreadTempBlockSize = 64 * 1024;
    static constexpr size_t kAllocatorArenaSize = 8 * 1024;

private:
    void InitializeMainThread();
    void Shutdown();
    void RegisterAllocator(BaseAllocator* allocator);
    void DestroyRegisteredAllocators();
    template <class T, class... Arguments>
    T* CreateInArena(Arguments&&... arguments);
    bool IsMainThread() const;
    // A request too large to serve: a warning where failure is allowed,
    // else the out-of-memory end, since the caller would write through null.
    void* RefuseOversizedRequest(size_t size, size_t effectiveAlignment, MemLabelId label, uint32_t options,
                                 const char* file, int line);
    [[noreturn]] void EndProcessOutOfMemory(size_t size, size_t alignment, MemLabelId label, int line,
                                            const char* file);
    void* AllocateActive(size_t size, size_t alignment, MemLabelId label);
    // foreignBlock: set when no allocator owns the pointer (the failure is not
    // an out-of-memory).
    void* ReallocateActive(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                           const char* file, int line, bool& foreignBlock);

    int m_RegisteredAllocatorCount = 0;
    BaseAllocator* m_RegisteredAllocators[kMaxRegisteredAllocators] = {};
    bool m_MainThreadInitialized = false;
    bool m_MainThreadStackCreated = false;
    bool m_Active = false;
    BaseAllocator* m_ThreadTempAllocator = nullptr;
    BaseAllocator* m_FallbackAllocator = nullptr;
    std::atomic<int> m_OutstandingTemporaryCount{0};
    pthread_t m_MainThread{};
    mutable Mutex m_CustomLabelMutex;
    uintptr_t m_CustomSlots[kCustomMemLabelSlots];
    int m_CustomFreeHead = 0;
    BaseAllocator* m_Routing[kMemLabelCount];
    size_t m_ArenaUsed = 0;
    alignas(64) unsigned char m_Arena[kAllocatorArenaSize];
};

namespace MemoryManagerDetail
{
extern std::atomic<MemoryLabelManager*> g_ProcessManager;
MemoryLabelManager& CreateProcessManager();
} // namespace MemoryManagerDetail

// The process's manager, constructed by the first allocation of the process.
inline MemoryLabelManager& GetMemoryLabelManager()
{
    if (MemoryLabelManager* manager = MemoryManagerDetail::g_ProcessManager.load(std::memory_order_acquire))
        return *manager;
    return MemoryManagerDetail::CreateProcessManager();
}

// Start-up of the memory manager on the main thread: creates the allocators and
// their routing. The player calls it first thing; a program that never calls it
// keeps running on the fallback allocator.
inline void InitializeMemoryManager()
{
    GetMemoryLabelManager().ThreadInitialize(0);
}

// The alignment every request is served with: a multiple of 16, at least 16.
constexpr size_t EffectiveAlignment(size_t alignment)
{
    return alignment == 0 ? 16 : ((alignment - 1) | 15) + 1;
}

// True when size, alignment and the allocators' slack would pass 4 GiB: the
// largest single request the engine serves.
constexpr bool IsAllocationSizeOverflow(size_t size, size_t effectiveAlignment)
{
    constexpr uint64_t kLimit = 0xFFFFFFFFull;
    constexpr uint64_t kSlack = 65536;
    return size > kLimit || effectiveAlignment > kLimit || size + effectiveAlignment + kSlack > kLimit;
}
