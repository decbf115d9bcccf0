#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>

// Serves `TempAlloc` by forwarding every call to the calling thread's own
// allocator (one `StackAllocator` per engine thread), found without locking
// through a thread-local slot. Threads bind their allocator with AttachThread,
// which hands over ownership: DetachThread destroys it and frees its object
// under `Manager`, where the memory manager allocated it. The statistics sum
// the allocators of every attached thread.
template <typename ThreadAllocator>
class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    explicit TLSAllocator(const char* name = "ALLOC_TEMP_THREAD") : BaseAllocator(name)
    {
        if (s_InstanceCount.fetch_add(1, std::memory_order_relaxed) != 0)
            ReportLogMessage(
                "Only one instance of the TLS allocator is allowed because of TLS implementation", 0, "",
                __LINE__, kLogModeError);
    }
    ~TLSAllocator() override { s_InstanceCount.fetch_sub(1, std::memory_order_relaxed); }

    void* Allocate(size_t size, size_t alignment) override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        return allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
    }
    void* Reallocate(void* pointer, size_t size, size_t alignment) override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        return allocator != nullptr ? allocator->Reallocate(pointer, size, alignment) : nullptr;
    }
    void Deallocate(void* pointer) override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        if (allocator != nullptr)
            allocator->Deallocate(pointer);
    }
    // A block of another thread's stack cannot be freed here (its stack is only
    // touched by its own thread) nor by any other allocator: it is reported and
    // left alone.
    bool TryDeallocate(void* pointer) override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        if (allocator != nullptr && allocator->TryDeallocate(pointer))
            return true;
        if (!InAnotherThreadsBlock(pointer, allocator))
            return false;
        ReportLogMessage("A TempAlloc block was freed on a thread other than the one that allocated it.", 0,
                         "", __LINE__, kLogModeError);
        return true;
    }
    bool Contains(const void* pointer) const override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        return allocator != nullptr && allocator->Contains(pointer);
    }
    size_t BlockSize(const void* pointer) const override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        return allocator != nullptr ? allocator->BlockSize(pointer) : 0;
    }
    bool ServesCallingThread() const override { return s_ThreadAllocator != nullptr; }

    size_t AllocatedBytes() const override { return Sum(&ThreadAllocator::AllocatedBytes); }
    size_t ReservedBytes() const override { return Sum(&ThreadAllocator::ReservedBytes); }
    size_t BookkeepingBytes() const override { return Sum(&ThreadAllocator::BookkeepingBytes); }

    // Binds `threadAllocator` to the calling thread and takes ownership. A
    // thread that already has one keeps it: the new one is destroyed and the
    // clash reported, since live temporary blocks may still sit in the old one.
    void AttachThread(BaseAllocator* threadAllocator) override
    {
        ThreadAllocator* allocator = static_cast<ThreadAllocator*>(threadAllocator);
        if (allocator == nullptr)
            return;
        if (s_ThreadAllocator != nullptr)
        {
            ReportLogMessage("This thread already has a temporary allocator.", 0, "", __LINE__,
                             kLogModeError);
            Destroy(allocator);
            return;
        }
        s_ThreadAllocator = allocator;
        Mutex::AutoLock lock(m_TableMutex);
        for (ThreadAllocator*& entry : m_ThreadAllocators)
        {
            if (entry == nullptr)
            {
                entry = allocator;
                break;
            }
        }
    }

    void DetachThread() override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        if (allocator == nullptr)
            return;
        s_ThreadAllocator = nullptr;
        {
            Mutex::AutoLock lock(m_TableMutex);
            for (ThreadAllocator*& entry : m_ThreadAllocators)
            {
                if (entry == allocator)
                    entry = nullptr;
            }
        }
        Destroy(allocator);
    }

    void FrameHousekeeping(bool cleanup) override
    {
        ThreadAllocator* allocator = s_ThreadAllocator;
        if (allocator != nullptr)
            allocator->FrameHousekeeping(cleanup);
    }

    // The calling thread's allocator, or null.
    ThreadAllocator* CurrentThreadAllocator() const { return s_ThreadAllocator; }

private:
    static void Destroy(ThreadAllocator* allocator)
    {
        allocator->~ThreadAllocator();
        FreeWithLabel(allocator, kMemManager);
    }

    // Reads the other stacks' block bounds without their threads' cooperation:
    // a stack that regrows at that moment can only make a misplaced free go
    // unrecognised, never free anything.
    bool InAnotherThreadsBlock(const void* pointer, const ThreadAllocator* own) const
    {
        Mutex::AutoLock lock(m_TableMutex);
        for (const ThreadAllocator* entry : m_ThreadAllocators)
        {
            if (entry != nullptr && entry != own && entry->IsInBlock(pointer))
                return true;
        }
        return false;
    }

    size_t Sum(size_t (ThreadAllocator::*statistic)() const) const
    {
        Mutex::AutoLock lock(m_TableMutex);
        size_t total = 0;
        for (const ThreadAllocator* entry : m_ThreadAllocators)
        {
            if (entry != nullptr)
                total += (entry->*statistic)();
        }
        return total;
    }

    static inline std::atomic<int> s_InstanceCount{0};
    static inline thread_local ThreadAllocator* s_ThreadAllocator = nullptr;

    mutable Mutex m_TableMutex;
    ThreadAllocator* m_ThreadAllocators[kMaxThreads] = {};
};
