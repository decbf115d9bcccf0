/*
 * Rounds a request with RoundRequest, tries it in AllocateFromPools, and passes what the pools
 * turn down to AllocateLarge, which records its blocks in a linked list. Freeing and resizing
 * start from the address: FindPool compares it with the pool ranges, and an address outside them
 * is treated as a large allocation. One spin lock guards the pool lists, the large list and the
 * pools' contents when locking is on. It is not recursive, so a method has to let go of it before
 * calling another one that takes it.
 */
#pragma once

#include "Runtime/Allocator/AlignedBlockHeader.h"
#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/AllocatorSpinLock.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/TlsfPool.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"

#include <pthread.h>
#include <time.h>

// Serves small and medium requests from large pools taken from the system heap,
// each managed by a TLSF heap, and large requests (half a pool or more)
// straight from the system heap. A pool goes back to the system as soon as its
// last block is freed.
template <class LowLevel>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    // Rounded requests below `splitThreshold` are served by a separate set of
    // pools, keeping small blocks from fragmenting the pools of larger ones.
    DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking, const char* name)
        : BaseAllocator(name), m_SplitThreshold(splitThreshold), m_UseLocking(useLocking),
          m_PoolSize(poolSize), m_OwnerThread(pthread_self())
    {
        // Each list is a ring whose head is a record without a pool. An empty ring points at
        // itself, so Unlink and LinkFront need no null checks.
        for (PoolRecord& list : m_PoolLists)
            list.previous = list.next = &list;
    }

    // Blocks still handed out become invalid here, since pools and large blocks are released
    // without looking at their counts. No lock is taken, so no other thread may still be using the
    // allocator.
    ~DynamicHeapAllocator() override
    {
        for (PoolRecord& list : m_PoolLists)
        {
            while (list.next != &list)
            {
                PoolRecord* pool = list.next;
                Unlink(pool);
                LowLevel::Free(pool->memory);
                LowLevel::Free(pool);
            }
        }
        while (m_LargeAllocations != nullptr)
        {
            LargeAllocation* large = m_LargeAllocations;
            m_LargeAllocations = large->next;
            LowLevel::Free(large->systemBlock);
            LowLevel::Free(large);
        }
    }

    void* Allocate(size_t size, size_t alignment) override
    {
        size_t rounded;
        if (!RoundRequest(size, alignment, rounded))
        {
            ReportLogMessage("Size overflow in allocator.", 0, "", 0, kLogModeRegistryError);
            return nullptr;
        }
        // Null here is not yet a failure: it also means the request is too big for a new pool, or
        // that no pool could be created. The pool lock is already released when AllocateLarge
        // starts.
        if (void* pointer = AllocateFromPools(size, rounded, alignment))
            return pointer;
        return AllocateLarge(size, alignment);
    }

    void* Reallocate(void* pointer, size_t size, size_t alignment) override
    {
        if (pointer == nullptr)
            return Allocate(size, alignment);
        if (size == 0)
        {
            Deallocate(pointer);
            return nullptr;
        }
        size_t oldSize;
        {
            // The scope ends before the calls to Allocate and Deallocate below, which take the
            // same lock and would otherwise spin forever.
            ScopedLock lock(*this, m_UseLocking);
            if (PoolRecord* pool = FindPool(pointer))
            {
                // Read before the resize, because the block's recorded size may be different
                // afterwards.
                oldSize = TlsfPool::BlockSize(pointer);
                const size_t request = static_cast<size_t>(AlignmentArithmetic::AlignUp(size, alignment));
                // AlignUp wraps for sizes near SIZE_MAX: SIZE_MAX - 3 at alignment 16 becomes 0.
                // Such a request skips the pool and fails in Allocate, leaving the old block
                // untouched.
                if (request >= size)
                {
                    if (void* moved = pool->tlsf->Reallocate(pointer, alignment, request))
                    {
                        const size_t newSize = TlsfPool::BlockSize(moved);
                        AllocatorPoisoning::MarkHandedOut(moved, size, newSize);
                        // The block remains one allocation of the same pool, so only the byte
                        // totals change and both allocation counts stay as they are.
                        m_AllocatedBytes += newSize;
                        if (m_AllocatedBytes > m_PeakAllocatedBytes)
                            m_PeakAllocatedBytes = m_AllocatedBytes;
                        m_AllocatedBytes -= oldSize;
                        return moved;
                    }
                }
            }
            else
            {
                oldSize = AlignedBlockHeader::Size(pointer);
            }
        }
        void* fresh = Allocate(size, alignment);
        if (fresh == nullptr)
            return nullptr;
        // Only the smaller of the two sizes is copied: shrinking must not write past the new
        // block, and growing must not read past the old one.
        AllocatorPoisoning::CopyMovedBlock(fresh, pointer, oldSize < size ? oldSize : size);
        Deallocate(pointer);
        return fresh;
    }

    // A pointer this allocator does not own is ignored without a report, as the result is dropped.
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }

    // Finds and frees the block under a single lock, unlike the base version. The override is also
    // required because Deallocate calls it, and the base version would call Deallocate back
    // without end.
    bool TryDeallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return true;
        ScopedLock lock(*this, m_UseLocking);
        if (PoolRecord* pool = FindPool(pointer))
        {
            // The size has to be read while the block is still live; after Free its header belongs
            // to the TLSF heap again.
            RegisterDeallocationData(TlsfPool::BlockSize(pointer), 0);
            --pool->allocationCount;
            pool->tlsf->Free(pointer);
            if (pool->allocationCount == 0)
                ReleasePool(pool);
            return true;
        }
        for (LargeAllocation** link = &m_LargeAllocations; *link != nullptr; link = &(*link)->next)
        {
            LargeAllocation* large = *link;
            if (large->pointer != pointer)
                continue;
            // Takes back exactly what AllocateLarge added: the requested size as allocated and
            // reserved bytes, the rest of the system block as bookkeeping.
            RegisterDeallocationData(large->size, large->systemSize - large->size);
            m_ReservedBytes -= large->size;
            *link = large->next;
            LowLevel::Free(large->systemBlock);
            LowLevel::Free(large);
            return true;
        }
        return false;
    }

    bool Contains(const void* pointer) const override
    {
        // For a pool, any address inside its memory counts as contained, even one in the middle of
        // a block or in free space. A large allocation matches only by the exact pointer handed
        // out.
        ScopedLock lock(*this, NeedsLockForQuery());
        if (FindPool(pointer) != nullptr)
            return true;
        for (const LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
            if (large->pointer == pointer)
                return true;
        return false;
    }

    size_t BlockSize(const void* pointer) const override
    {
        ScopedLock lock(*this, NeedsLockForQuery());
        return FindPool(pointer) != nullptr ? TlsfPool::BlockSize(pointer)
                                            : AlignedBlockHeader::Size(pointer);
    }

    // Checks every pool's TLSF heap.
    bool VerifyIntegrity() const override
    {
        // Stops at the first pool that fails. Large allocations are not examined.
        ScopedLock lock(*this, NeedsLockForQuery());
        for (const PoolRecord& list : m_PoolLists)
            for (const PoolRecord* pool = list.next; pool != &list; pool = pool->next)
                if (!pool->tlsf->CheckIntegrity())
                    return false;
        return true;
    }

    size_t GetPoolSize() const { return m_PoolSize; }

    // The size every pool request is served at: the alignment's multiple, then
    // a multiple of the TLSF list spacing at that size, so that the first block
    // of the list the search lands on always fits. False when that passes 4 GiB.
    static bool RoundRequest(size_t size, size_t alignment, size_t& rounded)
    {
        constexpr uint64_t kLimit = 0xFFFFFFFFull;
        // With both values within 32 bits, the 64-bit sums below cannot wrap.
        if (size > kLimit || alignment > kLimit)
            return false;
        uint64_t value = AlignmentArithmetic::AlignUp(size, alignment);
        if (value > 32)
        {
            // The spacing is the highest power of two in the value, divided by 32. For 5000 bytes
            // at alignment 16, value is 5008, the power is 4096 and the spacing 128, which gives
            // 5120. Values up to 32 skip this step, as the shift count would turn negative below
            // 32.
            const uint64_t spacing = uint64_t(1) << (63 - __builtin_clzll(value) - 5);
            value = (value + spacing - 1) & ~(spacing - 1);
        }
        if (value > kLimit)
            return false;
        rounded = static_cast<size_t>(value);
        return true;
    }

private:
    // Also serves as the list head, where only the two links are used. The record has a
    // system-heap block of its own, outside the pool's memory.
    struct PoolRecord
    {
        PoolRecord* previous;
        PoolRecord* next;
        TlsfPool* tlsf;
        unsigned char* memory;
        size_t memorySize;
        size_t allocationCount;
    };

    // Keeps both addresses: pointer is what the caller holds and is searched for, systemBlock is
    // what has to be given back to the system heap.
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* systemBlock;
        void* pointer;
        size_t systemSize;
        size_t size;
    };

    // Holds the lock for a scope, or does nothing when the lock argument is false.
    class ScopedLock
    {
    public:
        ScopedLock(const DynamicHeapAllocator& owner, bool lock) : m_Lock(lock ? &owner.m_Lock : nullptr)
        {
            if (m_Lock != nullptr)
                m_Lock->Lock();
        }
        ~ScopedLock()
        {
            if (m_Lock != nullptr)
                m_Lock->Unlock();
        }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        AllocatorSpinLock* m_Lock;
    };

    static constexpr int kLargeAllocationAttempts = 5;

    bool NeedsLockForQuery() const { return m_UseLocking || !pthread_equal(pthread_self(), m_OwnerThread); }

    // The effort depends on the requested size. With 16 MiB pools, 3 MiB tries every pool in its
    // list and then a new one, 5 MiB tries the front pool and then a new one, and 9 MiB tries only
    // the front pool before null sends it to AllocateLarge.
    void* AllocateFromPools(size_t size, size_t rounded, size_t alignment)
    {
        ScopedLock lock(*this, m_UseLocking);
        PoolRecord& list = m_PoolLists[rounded < m_SplitThreshold ? 0 : 1];
        if (size < m_PoolSize && list.next != &list)
        {
            if (void* pointer = list.next->tlsf->AllocateAligned(alignment, rounded))
                return RegisterPoolAllocation(list.next, pointer, size);
        }
        if (size < m_PoolSize / 4)
        {
            // Walks from the back of the list, and the pool that succeeds moves to the front,
            // where the next request looks first. Relinking during the walk is harmless because
            // the function returns at once.
            for (PoolRecord* pool = list.previous; pool != &list; pool = pool->previous)
            {
                if (void* pointer = pool->tlsf->AllocateAligned(alignment, rounded))
                {
                    Unlink(pool);
                    LinkFront(list, pool);
                    return RegisterPoolAllocation(pool, pointer, size);
                }
            }
        }
        if (size >= m_PoolSize / 2)
            return nullptr;
        PoolRecord* pool = CreatePool(size);
        if (pool == nullptr)
            return nullptr;
        // Linked before the attempt because ReleasePool, called if it fails, unlinks the pool.
        LinkFront(list, pool);
        if (void* pointer = pool->tlsf->AllocateAligned(alignment, rounded))
            return RegisterPoolAllocation(pool, pointer, size);
        ReleasePool(pool);
        return nullptr;
    }

    // A new pool of the configured size; when the system refuses it, halves
    // the size while it stays above twice the request and a valid pool size.
    PoolRecord* CreatePool(size_t size)
    {
        size_t poolBytes = m_PoolSize;
        unsigned char* memory = nullptr;
        while (poolBytes >= TlsfPool::kMinPoolBytes)
        {
            memory = static_cast<unsigned char*>(LowLevel::Malloc(poolBytes));
            if (memory != nullptr)
                break;
            poolBytes /= 2;
            // For a 3 MiB request and 16 MiB pools, 8 MiB is tried next, but 4 MiB is not, being
            // under twice the request.
            if (poolBytes <= 2 * size)
                break;
        }
        if (memory == nullptr)
            return nullptr;
        TlsfPool* tlsf = TlsfPool::Create(memory, poolBytes);
        PoolRecord* pool =
            tlsf != nullptr ? static_cast<PoolRecord*>(LowLevel::Malloc(sizeof(PoolRecord))) : nullptr;
        // Reached when either the TLSF heap or its record could not be made. Nothing has been
        // counted or linked yet, so returning the memory is enough.
        if (pool == nullptr)
        {
            LowLevel::Free(memory);
            return nullptr;
        }
        *pool = PoolRecord{nullptr, nullptr, tlsf, memory, poolBytes, 0};
        m_ReservedBytes += poolBytes;
        return pool;
    }

    // The pool must be linked and hold no live blocks. Its own memorySize is subtracted, since
    // CreatePool may have settled for less than m_PoolSize.
    void ReleasePool(PoolRecord* pool)
    {
        Unlink(pool);
        m_ReservedBytes -= pool->memorySize;
        LowLevel::Free(pool->memory);
        LowLevel::Free(pool);
    }

    // The block's statistics count its whole size; only the `size` bytes
    // asked for are readable.
    void* RegisterPoolAllocation(PoolRecord* pool, void* pointer, size_t size)
    {
        ++pool->allocationCount;
        const size_t blockBytes = TlsfPool::BlockSize(pointer);
        RegisterAllocationData(blockBytes, 0);
        AllocatorPoisoning::MarkHandedOut(pointer, size, blockBytes);
        return pointer;
    }

    // The system heap is asked without holding the lock: the retries sleep,
    // and other threads must be able to free memory meanwhile.
    void* AllocateLarge(size_t size, size_t alignment)
    {
        // This is size + alignment + 7, so 1 MiB at alignment 16 carries 23 extra bytes. A result
        // of 0 skips the loop and ends in the failure path.
        const size_t systemBytes = AlignedBlockHeader::SystemBlockBytes(size, alignment);
        void* systemBlock = nullptr;
        for (int attempt = 1; systemBytes != 0 && attempt <= kLargeAllocationAttempts; ++attempt)
        {
            systemBlock = LowLevel::Malloc(systemBytes);
            if (systemBlock != nullptr || attempt == kLargeAllocationAttempts)
                break;
            PrintConsole("DynamicHeapAllocator allocation probe %d failed - Could not get memory for large "
                         "allocation %llu.\n",
                         attempt, static_cast<unsigned long long>(size));
            // The waits grow from 50 to 200 ms, so a request that fails all five attempts has
            // slept for about half a second.
            const timespec pause = {0, attempt * 50'000'000L};
            nanosleep(&pause, nullptr);
        }
        LargeAllocation* large =
            systemBlock != nullptr ? static_cast<LargeAllocation*>(LowLevel::Malloc(sizeof(LargeAllocation)))
                                   : nullptr;
        if (large == nullptr)
        {
            LowLevel::Free(systemBlock);
            PrintConsole(
                "DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n",
                static_cast<unsigned long long>(size));
            return nullptr;
        }
        // The header is written before the poisoning, which starts after the requested bytes and
        // leaves the header readable.
        void* pointer = AlignedBlockHeader::Place(systemBlock, size, alignment);
        *large = LargeAllocation{nullptr, systemBlock, pointer, systemBytes, size};
        AllocatorPoisoning::PoisonSlackAfter(pointer, size, static_cast<char*>(systemBlock) + systemBytes);

        // Taken only now that the record is complete, for the list insertion and the statistics.
        ScopedLock lock(*this, m_UseLocking);
        large->next = m_LargeAllocations;
        m_LargeAllocations = large;
        m_ReservedBytes += size;
        RegisterAllocationData(size, systemBytes - size);
        return pointer;
    }

    // Needs the lock held by the caller when locking is on. The cost grows with the number of
    // pools, as both lists are searched in turn.
    PoolRecord* FindPool(const void* pointer) const
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(pointer);
        for (const PoolRecord& list : m_PoolLists)
            for (PoolRecord* pool = list.next; pool != &list; pool = pool->next)
                if (bytes >= pool->memory && bytes < pool->memory + pool->memorySize)
                    return pool;
        return nullptr;
    }

    // Leaves the pool's own links pointing at its old neighbours, so it must be relinked or freed
    // next.
    static void Unlink(PoolRecord* pool)
    {
        pool->previous->next = pool->next;
        pool->next->previous = pool->previous;
    }

    static void LinkFront(PoolRecord& list, PoolRecord* pool)
    {
        pool->previous = &list;
        pool->next = list.next;
        // Has to come before list.next is overwritten. In an empty list, list.next is the head
        // itself, so this also sets the head's previous link.
        list.next->previous = pool;
        list.next = pool;
    }

    // Compared with the rounded size: with a threshold of 1024, a request for 1010 bytes at
    // alignment 16 rounds to 1024 and goes to the second list.
    size_t m_SplitThreshold;
    PoolRecord m_PoolLists[2];
    // Held for the pool lists and TLSF work. A waiter spins briefly, then
    // yields, so a holder inside the system heap for a new pool only slows it.
    mutable AllocatorSpinLock m_Lock;
    bool m_UseLocking;
    // The size tried first for a new pool; the size it really got is in its PoolRecord.
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations = nullptr;
    // The thread that ran the constructor.
    pthread_t m_OwnerThread;
};

// Keeps files that include this header from instantiating the template themselves; they link to
// the instantiation in DynamicHeapAllocator.cpp.
extern template class DynamicHeapAllocator<LowLevelAllocator>;
