#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryLabels.h"

#include <cstddef>
#include <cstdint>

// One thread's temporary memory: a single block used last-in-first-out.
// Requests that do not fit go to the allocator of the overflow label; the
// block grows at frame housekeeping so the same overflow peak fits next time.
// Only its own thread uses it.
class StackAllocator : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, MemLabelId overflowLabel, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    // Frees a block of this stack or of its overflow; anything else is handed
    // to the allocator that owns it, or reported when none does.
    void Deallocate(void* pointer) override;
    // Answers false (and frees nothing) for a pointer that is neither in this
    // stack nor owned by the overflow allocator, for instance a block of
    // another thread's stack.
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    size_t BlockSize(const void* pointer) const override;
    void FrameHousekeeping(bool cleanup) override;

    // Gives the stack a block of `newSize` bytes. Only an empty stack can be
    // resized; false when it is not empty or the system heap refuses the block
    // (the old block is kept then).
    bool ResizeBlock(size_t newSize);

    size_t GetBlockSize() const { return m_BlockSize; }
    MemLabelId GetOverflowLabel() const { return m_OverflowLabel; }
    bool IsEmpty() const { return m_Top == nullptr; }
    // Whether the address lies in this stack's block (live or not).
    bool IsInBlock(const void* pointer) const { return InBlock(pointer); }
    uint64_t OverflowBytes() const { return m_OverflowBytes; }
    uint64_t PeakOverflowBytes() const { return m_PeakOverflowBytes; }

    // The block size that frame housekeeping grows to when `required` bytes are
    // needed.
    static size_t GrownBlockSize(uint64_t required);

private:
    struct Header;

    static Header* HeaderOf(const void* pointer);
    bool InBlock(const void* pointer) const;
    char* StackEnd() const;
    bool IsLive(const void* pointer) const;
    void FreeInBlock(void* pointer);
    void* AllocateOverflow(size_t size, size_t alignment);
    bool FreeOverflow(void* pointer);
    void* MoveIntoStack(void* pointer, size_t oldSize, size_t size, size_t alignment);
    void SubtractOverflowBytes(size_t bytes);
    void AddOverflowBytes(size_t bytes);
    BaseAllocator* OverflowAllocator() const;

    char* m_Block = nullptr;
    size_t m_BlockSize = 0;
    MemLabelId m_OverflowLabel;
    char* m_Top = nullptr;
    uint64_t m_OverflowBytes = 0;
    uint64_t m_PeakOverflowBytes = 0;
};
