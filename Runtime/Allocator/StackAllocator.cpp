/*
 * Hands out one thread's temporary memory by moving a top pointer through a single block, and
 * passes what does not fit to the overflow label's allocator. Headers in front of the blocks form
 * a list downwards from `m_Top`: allocating pushes, freeing marks a header and pops the freed ones
 * at the top. Pointers are sorted by address: inside the block the header decides, outside it the
 * overflow allocator and then the memory manager are asked. The peak of overflow bytes tells
 * `FrameHousekeeping` how far to enlarge the block once it is empty.
 */
#include "Runtime/Allocator/StackAllocator.h"

#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>

// Each block is preceded by the previous top and its size shifted left by
// one, with bit 0 set once the block has been freed (its space returns when
// every block above it is gone).
struct StackAllocator::Header
{
    char* previousTop;
    // A live 20-byte block holds 40 here, and 41 once freed.
    size_t sizeAndFreed;

    ORVEX_ALLOCATOR_BOOKKEEPING size_t Size() const { return sizeAndFreed >> 1; }
    ORVEX_ALLOCATOR_BOOKKEEPING bool IsFreed() const { return (sizeAndFreed & 1) != 0; }
};

namespace
{
constexpr size_t kGrowthDoublingLimit = 1024 * 1024;

using AlignmentArithmetic::AlignUp;

// Overflow requests keep the memory manager's minimum alignment.
size_t OverflowAlignment(size_t alignment)
{
    // Raises to at least 16 and keeps larger powers of two: 8 gives (7|15)+1 = 16, 32 gives
    // (31|15)+1 = 32.
    return ((alignment - 1) | 15) + 1;
}

void ReportInvalidPointer()
{
    ReportLogMessage("Invalid memory pointer was detected in StackAllocator::Deallocate!", 0, "", __LINE__,
                     kLogModeError);
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, MemLabelId overflowLabel, const char* name)
    : BaseAllocator(name), m_OverflowLabel(overflowLabel)
{
    // When the heap refuses, the size stays 0 and every request goes to the overflow allocator
    // until housekeeping or a resize supplies a block.
    m_Block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    if (m_Block != nullptr)
        m_BlockSize = blockSize;
    m_ReservedBytes = m_BlockSize;
    AllocatorPoisoning::Poison(m_Block, m_BlockSize);
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block);
}

// Doubles up to 2 MiB, then adds 1 MiB at a time: 100 gives 128, and 3,000,000 gives 3,145,728.
size_t StackAllocator::GrownBlockSize(uint64_t required)
{
    uint64_t size = 1;
    while (size < required)
        size = size <= kGrowthDoublingLimit ? size * 2 : size + kGrowthDoublingLimit;
    return size_t(size);
}

StackAllocator::Header* StackAllocator::HeaderOf(const void* pointer)
{
    return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(pointer))) - 1;
}

bool StackAllocator::InBlock(const void* pointer) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_Block);
    return m_Block != nullptr && address >= start && address - start < m_BlockSize;
}

ORVEX_ALLOCATOR_BOOKKEEPING
char* StackAllocator::StackEnd() const
{
    return m_Top != nullptr ? m_Top + HeaderOf(m_Top)->Size() : m_Block;
}

// A pointer of the block that can still be freed: at or below the top, with
// room for a header before it, and not freed yet.
ORVEX_ALLOCATOR_BOOKKEEPING
bool StackAllocator::IsLive(const void* pointer) const
{
    const char* address = static_cast<const char*>(pointer);
    // The range tests run before the header is read. A popped block lies above the top until new
    // blocks cover it, so they refuse it; one freed below the top is refused by its bit.
    return m_Top != nullptr && address <= m_Top && address >= m_Block + sizeof(Header) &&
           !HeaderOf(pointer)->IsFreed();
}

BaseAllocator* StackAllocator::OverflowAllocator() const
{
    return GetMemoryLabelManager().AllocatorForLabel(m_OverflowLabel);
}

void StackAllocator::AddOverflowBytes(size_t bytes)
{
    m_OverflowBytes += bytes;
    m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
}

void StackAllocator::SubtractOverflowBytes(size_t bytes)
{
    // `FreeOverflow` accepts any block the overflow allocator owns, even one this stack never
    // counted, so the subtraction stops at zero instead of wrapping.
    m_OverflowBytes -= std::min<uint64_t>(bytes, m_OverflowBytes);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t alignment)
{
    BaseAllocator* overflow = OverflowAllocator();
    if (overflow == nullptr)
        return nullptr;
    void* pointer = overflow->Allocate(size, OverflowAlignment(alignment));
    if (pointer != nullptr)
        AddOverflowBytes(overflow->BlockSize(pointer));
    return pointer;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void* StackAllocator::Allocate(size_t size, size_t alignment)
{
    alignment = std::max(alignment, alignof(Header));
    const uintptr_t blockStart = reinterpret_cast<uintptr_t>(m_Block);
    const uintptr_t blockEnd = blockStart + m_BlockSize;
    const uintptr_t first = AlignUp(reinterpret_cast<uintptr_t>(StackEnd()), alignment);
    // Rounding up keeps the returned pointer aligned; any surplus lies before the header. From an
    // aligned start, 20 bytes at alignment 16 return offset 16 and end at 36; the next such block
    // starts at 48 and returns 64.
    const size_t headerRoom = AlignUp(sizeof(Header), alignment);

    // Testing `size` against the block size first keeps the addition of the header room from
    // overflowing.
    const bool fits = m_Block != nullptr && first < blockEnd && size <= m_BlockSize &&
                      AlignUp(size + headerRoom, alignment) <= blockEnd - first;
    if (!fits)
        return AllocateOverflow(size, alignment);

    char* pointer = reinterpret_cast<char*>(first + headerRoom);
    Header* header = HeaderOf(pointer);
    header->previousTop = m_Top;
    header->sizeAndFreed = size << 1;
    m_Top = pointer;
    RegisterAllocationData(size, sizeof(Header));
    AllocatorPoisoning::Unpoison(pointer, size);
    return pointer;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void StackAllocator::FreeInBlock(void* pointer)
{
    Header* header = HeaderOf(pointer);
    RegisterDeallocationData(header->Size(), sizeof(Header));
    AllocatorPoisoning::Poison(pointer, header->Size());
    // With blocks A, B and C stacked, freeing B only sets its bit; freeing C then pops both and
    // leaves A on top. The statistics count B as freed at once, though its space comes back later.
    header->sizeAndFreed |= 1;
    if (pointer != m_Top)
        return;
    do
        m_Top = HeaderOf(m_Top)->previousTop;
    while (m_Top != nullptr && HeaderOf(m_Top)->IsFreed());
}

bool StackAllocator::FreeOverflow(void* pointer)
{
    BaseAllocator* overflow = OverflowAllocator();
    if (overflow == nullptr || !overflow->Contains(pointer))
        return false;
    SubtractOverflowBytes(overflow->BlockSize(pointer));
    overflow->Deallocate(pointer);
    return true;
}

bool StackAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (!InBlock(pointer))
        return FreeOverflow(pointer);
    if (IsLive(pointer))
        FreeInBlock(pointer);
    else
        ReportInvalidPointer();
    // A pointer inside the block is settled here even when it is invalid: true stops `Deallocate`
    // from looking for another owner.
    return true;
}

void StackAllocator::Deallocate(void* pointer)
{
    if (TryDeallocate(pointer))
        return;
    BaseAllocator* owner = GetMemoryLabelManager().FindOwningAllocator(pointer);
    if (owner != nullptr && owner != this)
        owner->Deallocate(pointer);
    else
        ReportInvalidPointer();
}

void* StackAllocator::MoveIntoStack(void* pointer, size_t oldSize, size_t size, size_t alignment)
{
    // Allocating first leaves the old block untouched on failure. The new block may land in the
    // overflow allocator instead of the stack.
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    AllocatorPoisoning::CopyMovedBlock(moved, pointer, std::min(oldSize, size));
    Deallocate(pointer);
    return moved;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void* StackAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    alignment = std::max(alignment, alignof(Header));

    if (!InBlock(pointer))
    {
        BaseAllocator* overflow = OverflowAllocator();
        if (overflow != nullptr && overflow->Contains(pointer))
        {
            const size_t oldSize = overflow->BlockSize(pointer);
            void* moved = overflow->Reallocate(pointer, size, OverflowAlignment(alignment));
            if (moved != nullptr)
            {
                // Taking the old size off before adding the new keeps the peak from counting both:
                // a lone 100-byte block grown to 150 peaks at 150, not 250.
                SubtractOverflowBytes(oldSize);
                AddOverflowBytes(overflow->BlockSize(moved));
            }
            return moved;
        }
        BaseAllocator* owner = GetMemoryLabelManager().FindOwningAllocator(pointer);
        if (owner == nullptr || owner == this)
        {
            ReportInvalidPointer();
            return nullptr;
        }
        return MoveIntoStack(pointer, owner->BlockSize(pointer), size, alignment);
    }

    if (!IsLive(pointer))
    {
        ReportInvalidPointer();
        return nullptr;
    }
    Header* header = HeaderOf(pointer);
    const size_t oldSize = header->Size();
    const bool aligned = reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
    // Only the top block can grow in place, since others have a neighbour above. A lower block can
    // shrink, and its tail becomes usable once it is the top again.
    if (aligned && (oldSize >= size || pointer == m_Top))
    {
        const uintptr_t blockEnd = reinterpret_cast<uintptr_t>(m_Block) + m_BlockSize;
        const uintptr_t freeStart = AlignUp(reinterpret_cast<uintptr_t>(StackEnd()), alignment);
        // A 100-byte top block at offset 16 of an aligned 1,024-byte block ends at 116; at
        // alignment 16 free space starts at 128, so `room` is 100 + 896 = 996 and up to 995 bytes
        // stay in place.
        const size_t room = oldSize + (freeStart < blockEnd ? blockEnd - freeStart : 0);
        if (size < room)
        {
            header->sizeAndFreed = (size << 1) | (header->sizeAndFreed & 1);
            AllocatorPoisoning::Poison(pointer, oldSize);
            AllocatorPoisoning::Unpoison(pointer, size);
            m_AllocatedBytes = m_AllocatedBytes - oldSize + size;
            m_PeakAllocatedBytes = std::max(m_PeakAllocatedBytes, m_AllocatedBytes);
            return pointer;
        }
    }
    return MoveIntoStack(pointer, oldSize, size, alignment);
}

bool StackAllocator::Contains(const void* pointer) const
{
    // Headers and freed blocks count as well, so this tells where an address lies, not that it can
    // be freed.
    if (m_Top != nullptr && InBlock(pointer))
        return true;
    const BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr && overflow->Contains(pointer);
}

ORVEX_ALLOCATOR_BOOKKEEPING
size_t StackAllocator::BlockSize(const void* pointer) const
{
    if (InBlock(pointer))
        return HeaderOf(pointer)->Size();
    const BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr && overflow->Contains(pointer) ? overflow->BlockSize(pointer) : 0;
}

void StackAllocator::FrameHousekeeping(bool)
{
    if (m_Top != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes == 0)
        return;
    // A 65,536-byte block with an overflow peak of 10,000 needs 75,536 and grows to 131,072. If
    // the heap refuses, the peak is kept and the next housekeeping tries again.
    const size_t grownSize = GrownBlockSize(m_PeakOverflowBytes + m_BlockSize);
    char* grownBlock = static_cast<char*>(LowLevelAllocator::Malloc(grownSize));
    if (grownBlock == nullptr)
        return;
    LowLevelAllocator::Free(m_Block);
    AllocatorPoisoning::Poison(grownBlock, grownSize);
    m_Block = grownBlock;
    m_BlockSize = grownSize;
    m_ReservedBytes = grownSize;
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
}

bool StackAllocator::ResizeBlock(size_t newSize)
{
    if (m_Top != nullptr)
    {
        ReportLogMessage("The temporary stack can only be resized while it is empty.", 0, "", __LINE__,
                         kLogModeError);
        return false;
    }
    char* newBlock = nullptr;
    if (newSize != 0)
    {
        newBlock = static_cast<char*>(LowLevelAllocator::Malloc(newSize));
        if (newBlock == nullptr)
            return false;
    }
    LowLevelAllocator::Free(m_Block);
    AllocatorPoisoning::Poison(newBlock, newSize);
    // The overflow counters stay as they are, so a recorded peak still lets the next housekeeping
    // enlarge this block.
    m_Block = newBlock;
    m_BlockSize = newSize;
    m_ReservedBytes = newSize;
    return true;
}
