#pragma once

#include <cstddef>
#include <cstdint>

// The interface every labelled allocator implements. The memory manager routes
// requests through it, sums the statistics below in its memory overview and
// asks each allocator whether it owns a pointer when a block is freed under a
// label other than the one that allocated it.
//
// Alignments passed in are powers of two; the memory manager always passes a
// multiple of 16. Statistics are plain counters that each allocator keeps
// consistent under its own lock (or per thread); readers on other threads see a
// recent value, which is all the overview needs.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Null pointer: an Allocate. On failure null is returned and the old block
    // stays valid and owned.
    virtual void* Reallocate(void* pointer, size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
    // Frees the pointer when this allocator owns it; answers whether it did.
    virtual bool TryDeallocate(void* pointer);
    virtual bool Contains(const void* pointer) const = 0;
    // The recorded size of a block this allocator owns.
    virtual size_t BlockSize(const void* pointer) const = 0;

    // False when the allocator has nothing to offer the calling thread (a
    // per-thread allocator on a thread without state); the ownership search
    // skips it then.
    virtual bool ServesCallingThread() const { return true; }
    virtual bool VerifyIntegrity() const { return true; }

    virtual size_t AllocatedBytes() const { return m_AllocatedBytes; }
    virtual size_t ReservedBytes() const { return m_ReservedBytes; }
    virtual size_t PeakAllocatedBytes() const { return m_PeakAllocatedBytes; }
    virtual size_t BookkeepingBytes() const { return m_BookkeepingBytes; }
    virtual size_t AllocationCount() const { return m_AllocationCount; }

    // Per-thread allocators bind and release the calling thread's state here;
    // the memory manager calls these on every registered allocator.
    virtual void AttachThread(BaseAllocator* threadAllocator) { (void)threadAllocator; }
    virtual void DetachThread() {}
    // Called once per frame (cleanup false) and once at runtime cleanup (true).
    virtual void FrameHousekeeping(bool cleanup) { (void)cleanup; }

    const char* GetName() const { return m_Name; }
    // 1 for the first allocator constructed in the process, then 2, 3, ...
    int32_t GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }

protected:
    // One live block more: `allocatedBytes` counts toward allocated bytes and
    // the peak, `bookkeepingBytes` toward the bookkeeping bytes.
    void RegisterAllocationData(size_t allocatedBytes, size_t bookkeepingBytes)
    {
        m_AllocatedBytes += allocatedBytes;
        m_BookkeepingBytes += bookkeepingBytes;
        ++m_AllocationCount;
        if (m_AllocatedBytes > m_PeakAllocatedBytes)
            m_PeakAllocatedBytes = m_AllocatedBytes;
    }
    void RegisterDeallocationData(size_t allocatedBytes, size_t bookkeepingBytes)
    {
        m_AllocatedBytes -= allocatedBytes;
        m_BookkeepingBytes -= bookkeepingBytes;
        --m_AllocationCount;
    }

    const char* m_Name;
    int32_t m_AllocatorIdentifier;
    size_t m_AllocationCount = 0;
    size_t m_AllocatedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_PeakAllocatedBytes = 0;
    size_t m_BookkeepingBytes = 0;
};
