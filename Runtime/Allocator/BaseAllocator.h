#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The interface every labelled allocator implements. The memory manager routes
// requests through it, sums the statistics below in its memory overview and
// asks each allocator whether it owns a pointer when a block is freed under a
// label other than the one that allocated it.
//
// The memory manager always passes a multiple of 16 as the alignment, which
// need not be a power of two (see AlignmentArithmetic.h). Statistics are
// written by one thread at a time (under the allocator's own lock, or by the
// thread that owns a per-thread allocator) and read from any thread.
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

    // A statistic: relaxed atomic loads and stores, so that the overview may
    // read it on another thread while its single writer updates it; a
    // reader sees a recent value, which is all the overview needs.
    class Statistic
    {
    public:
        Statistic() = default;
        Statistic(const Statistic&) = delete;
        Statistic& operator=(const Statistic& other) { return *this = static_cast<size_t>(other); }

        operator size_t() const { return m_Value.load(std::memory_order_relaxed); }
        Statistic& operator=(size_t value)
        {
            m_Value.store(value, std::memory_order_relaxed);
            return *this;
        }
        Statistic& operator+=(size_t amount) { return *this = *this + amount; }
        Statistic& operator-=(size_t amount) { return *this = *this - amount; }
        Statistic& operator++() { return *this += 1; }
        Statistic& operator--() { return *this -= 1; }

    private:
        std::atomic<size_t> m_Value{0};
    };

    const char* m_Name;
    int32_t m_AllocatorIdentifier;
    Statistic m_AllocationCount;
    Statistic m_AllocatedBytes;
    Statistic m_ReservedBytes;
    Statistic m_PeakAllocatedBytes;
    Statistic m_BookkeepingBytes;
};
