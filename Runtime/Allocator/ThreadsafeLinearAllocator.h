#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Serves `TempJobAlloc`: memory bumped out of large blocks with atomic offsets,
// allocated and freed from any thread. A block whose allocations are all freed
// is reused once the current one is full; requests that fit no block go to
// `TempOverflow`. Each allocation carries a small header that catches foreign
// and double frees.
class ThreadsafeLinearAllocator : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(size_t blockSize, int maxBlockCount, const char* name);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    size_t BlockSize(const void* pointer) const override;
    size_t AllocatedBytes() const override;
    size_t ReservedBytes() const override;
    // Advances the frame index; at cleanup, reports allocations still alive.
    void FrameHousekeeping(bool cleanup) override;

    int BlockCount() const { return m_BlockCount.load(std::memory_order_acquire); }
    int MaxBlockCount() const { return m_MaxBlockCount; }
    // Live allocations that went to `TempOverflow`.
    int OverflowCount() const { return m_OverflowCount.load(std::memory_order_relaxed); }

private:
    struct Block
    {
        char* data;
        std::atomic<size_t> used;
        std::atomic<int> liveCount;
    };
    struct Header;
    struct OverflowLink;

    void* AllocateInBlocks(size_t rangeSize, size_t alignment);
    void* AllocateOverflow(size_t rangeSize, size_t alignment, size_t size);
    static bool ResetIfUnused(Block& block);
    bool MakeAnotherBlockCurrent(int current);
    int BlockIndexOf(const void* pointer) const;
    OverflowLink* FindOverflow(const void* pointer) const;
    // The header of a pointer this allocator handed out and has not freed yet, or
    // null.
    Header* LiveHeader(const void* pointer) const;

    Block* m_Blocks = nullptr;
    std::atomic<int> m_CurrentBlock{-1};
    std::atomic<int> m_BlockCount{0};
    std::atomic<int> m_OverflowCount{0};
    size_t m_BlockSize;
    int m_MaxBlockCount;
    mutable Mutex m_Mutex;
    std::atomic<uint32_t> m_FrameIndex{0};
    // Live overflow ranges, so they can be recognised without reading memory
    // that may not be ours. Guarded by m_Mutex.
    OverflowLink* m_Overflows = nullptr;
};
