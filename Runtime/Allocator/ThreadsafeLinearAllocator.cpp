/*
 * Hands out memory by advancing an atomic offset in the current block and takes it back by
 * counting down that block's live allocations, so a block becomes reusable as a whole and never
 * range by range. Allocate and Deallocate need no lock until a block fills up, none is current or
 * an overflow range is involved; m_Mutex then guards the switch of blocks and the overflow list.
 * The header in front of each returned pointer lets Deallocate, Reallocate and BlockSize recognise
 * the pointer before they act on it. While m_CurrentBlock is -1, requests that no block can take
 * go to AllocateOverflow.
 */
#include "Runtime/Allocator/ThreadsafeLinearAllocator.h"

#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <new>

// Three words just before every returned pointer.
struct ThreadsafeLinearAllocator::Header
{
    uint32_t size;
    // Bits 0-7 block index, bit 8 set for overflow memory, bits 9-31 the
    // distance from the start of the reserved range to the returned pointer.
    uint32_t placement;
    // Bits 28-31 the frame index at allocation, bits 0-27 the live or freed
    // marker.
    uint32_t marker;
};

// Heads every overflow range; the header and the returned pointer follow.
struct ThreadsafeLinearAllocator::OverflowLink
{
    OverflowLink* previous;
    OverflowLink* next;
    // The address handed out. It lies past the link, the header and the padding, so FindOverflow
    // needs it stored to match a caller's pointer.
    const void* pointer;
};

namespace
{
constexpr char kLeakMessage[] =
    "There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance";
constexpr uint32_t kLiveMarker = 0xD06F00D;
// A second free finds this in place of kLiveMarker, so LiveHeader turns the pointer down, until
// the block is reset and a later allocation writes over the spot.
constexpr uint32_t kFreedMarker = 0xDCDCDCD;
constexpr uint32_t kMarkerMask = 0x0FFFFFFF;
constexpr uint32_t kOverflowBit = 1u << 8;
constexpr uint32_t kBlockIndexMask = 0xFF;
constexpr int kDistanceShift = 9;
// The block index and the distance must fit their bits.
constexpr int kMaxBlocks = 256;
// Keeps the distance within its 23 bits: at worst it is 24 bytes of link, 12 of header and 2^22 -
// 1 of padding, which is well below 2^23.
constexpr size_t kMaxAlignment = size_t(1) << 22;
// The header and the worst-case padding on top of the requested size.
constexpr size_t kHeaderSlack = 11;

using AlignmentArithmetic::AlignUp;

void ReportInvalidPointer()
{
    ReportLogMessage("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!", 0, "",
                     __LINE__, kLogModeError);
}
} // namespace

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(size_t blockSize, int maxBlockCount, const char* name)
    : BaseAllocator(name), m_BlockSize(blockSize), m_MaxBlockCount(std::clamp(maxBlockCount, 1, kMaxBlocks))
{
    m_Blocks = static_cast<Block*>(LowLevelAllocator::Malloc(sizeof(Block) * size_t(m_MaxBlockCount)));
    if (m_Blocks == nullptr)
    {
        // With no slots MakeAnotherBlockCurrent can never succeed, so every request ends up in
        // AllocateOverflow.
        m_MaxBlockCount = 0;
        return;
    }
    for (int i = 0; i < m_MaxBlockCount; ++i)
        new (&m_Blocks[i]) Block{nullptr, {0}, {0}};
    // MakeAnotherBlockCurrent expects the lock. If it gets no memory here, m_CurrentBlock stays -1
    // and the next Allocate tries again.
    Mutex::AutoLock lock(m_Mutex);
    MakeAnotherBlockCurrent(-1);
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    // Only the first m_BlockCount slots own memory, but all slots were constructed and need
    // destroying.
    const int count = m_BlockCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        LowLevelAllocator::Free(m_Blocks[i].data);
    for (int i = 0; i < m_MaxBlockCount; ++i)
        m_Blocks[i].~Block();
    LowLevelAllocator::Free(m_Blocks);
}

// A thread that still takes `block` for the current one may bump its offset at
// any moment. The offset is read before the live count and only reset when it
// has not moved since, so a range handed out meanwhile is never handed out again.
bool ThreadsafeLinearAllocator::ResetIfUnused(Block& block)
{
    size_t used = block.used.load();
    return block.liveCount.load() == 0 && block.used.compare_exchange_strong(used, 0);
}

// Called with m_Mutex held. Reuses the first other block without live
// allocations, else takes a new block while the maximum allows.
bool ThreadsafeLinearAllocator::MakeAnotherBlockCurrent(int current)
{
    // With `current` -1 no block is left out of the search. A caller that has just found a block
    // full passes its index to skip it.
    const int count = m_BlockCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
    {
        if (i != current && ResetIfUnused(m_Blocks[i]))
        {
            m_CurrentBlock.store(i);
            return true;
        }
    }
    if (count >= m_MaxBlockCount)
        return false;
    char* data = static_cast<char*>(LowLevelAllocator::Malloc(m_BlockSize));
    if (data == nullptr)
        return false;
    AllocatorPoisoning::Poison(data, m_BlockSize);
    m_Blocks[count].data = data;
    m_Blocks[count].used.store(0, std::memory_order_relaxed);
    m_Blocks[count].liveCount.store(0, std::memory_order_relaxed);
    // Published after the slot is filled in: BlockIndexOf reads the count with acquire and no
    // lock, and must find valid data pointers below it. Blocks are kept until destruction, so the
    // count only grows.
    m_BlockCount.store(count + 1, std::memory_order_release);
    m_CurrentBlock.store(count);
    return true;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void* ThreadsafeLinearAllocator::Allocate(size_t size, size_t alignment)
{
    alignment = std::max<size_t>(alignment, 1);
    // The header stores the size in 32 bits, and the bound also keeps the sum below from wrapping.
    if (alignment > kMaxAlignment || size > UINT32_MAX)
        return nullptr;
    // The header takes 12 bytes and the padding at most alignment - 1. For 100 bytes aligned to 16
    // that is 100 + 16 + 11 = 127.
    const size_t rangeSize = size + alignment + kHeaderSlack;

    int index = m_CurrentBlock.load();
    while (rangeSize < m_BlockSize)
    {
        if (index == -1)
        {
            // Every block was full when last looked at; one may have emptied since.
            Mutex::AutoLock lock(m_Mutex);
            // Another thread may have found a block between the load and the lock, in which case
            // its choice is used.
            if (m_CurrentBlock.load() == -1 && !MakeAnotherBlockCurrent(-1))
                break;
            index = m_CurrentBlock.load();
            continue;
        }

        Block& block = m_Blocks[index];
        // Counted before the offset moves. In the other order ResetIfUnused could read the
        // advanced offset with a live count of 0 and reset the block under this allocation.
        block.liveCount.fetch_add(1);
        // An advance that does not fit is not taken back. The offset stays past the end, so later
        // requests fail here too until the block is reset.
        const size_t end = block.used.fetch_add(rangeSize) + rangeSize;
        if (end <= m_BlockSize)
        {
            char* rangeStart = block.data + end - rangeSize;
            char* result = reinterpret_cast<char*>(
                AlignUp(reinterpret_cast<uintptr_t>(rangeStart) + sizeof(Header), alignment));
            // With a range starting on a 16-byte boundary and alignment 16, the result lies 16
            // bytes in and the header occupies bytes 4 to 15. In block 2 the placement is then 2 |
            // 16 << 9 = 8194.
            Header* header = reinterpret_cast<Header*>(result) - 1;
            header->size = uint32_t(size);
            header->placement = uint32_t(index) | uint32_t(result - rangeStart) << kDistanceShift;
            header->marker = m_FrameIndex.load(std::memory_order_relaxed) << 28 | kLiveMarker;
            AllocatorPoisoning::Unpoison(result, size);
            return result;
        }
        block.liveCount.fetch_sub(1);

        Mutex::AutoLock lock(m_Mutex);
        // Several threads can find the same block full. The first one under the lock switches, and
        // the others see a different index and retry there.
        if (m_CurrentBlock.load() == index && !MakeAnotherBlockCurrent(index))
        {
            // Makes later calls search all blocks again, this one included, and lets Deallocate
            // bring back a block as soon as it empties.
            m_CurrentBlock.store(-1);
            break;
        }
        index = m_CurrentBlock.load();
    }
    return AllocateOverflow(rangeSize, alignment, size);
}

// Takes one range per request from kMemTempOverflow and lists it, since such a pointer cannot be
// recognised by its address. The range holds the link, the padding, the header and the data, in
// that order.
ORVEX_ALLOCATOR_BOOKKEEPING
void* ThreadsafeLinearAllocator::AllocateOverflow(size_t rangeSize, size_t alignment, size_t size)
{
    void* range = AllocateWithLabel(rangeSize + sizeof(OverflowLink), 16, kMemTempOverflow,
                                    kAllocateOptionNone, "", __LINE__);
    if (range == nullptr)
        return nullptr;
    char* rangeStart = static_cast<char*>(range);
    char* result = reinterpret_cast<char*>(
        AlignUp(reinterpret_cast<uintptr_t>(rangeStart) + sizeof(OverflowLink) + sizeof(Header), alignment));
    AllocatorPoisoning::Poison(rangeStart, rangeSize + sizeof(OverflowLink));
    AllocatorPoisoning::Unpoison(result, size);
    Header* header = reinterpret_cast<Header*>(result) - 1;
    header->size = uint32_t(size);
    header->placement = kOverflowBit | uint32_t(result - rangeStart) << kDistanceShift;
    header->marker = m_FrameIndex.load(std::memory_order_relaxed) << 28 | kLiveMarker;

    // The link is filled in before the lock where possible; only the list head and its neighbour
    // need protection.
    OverflowLink* link = static_cast<OverflowLink*>(range);
    link->pointer = result;
    link->previous = nullptr;
    Mutex::AutoLock lock(m_Mutex);
    link->next = m_Overflows;
    if (m_Overflows != nullptr)
        m_Overflows->previous = link;
    m_Overflows = link;
    m_OverflowCount.fetch_add(1, std::memory_order_relaxed);
    return result;
}

int ThreadsafeLinearAllocator::BlockIndexOf(const void* pointer) const
{
    // Compared as integers because the pointer may belong to no block at all. Subtracting the
    // start avoids an end address that could wrap.
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const int count = m_BlockCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_Blocks[i].data);
        if (address >= start && address - start < m_BlockSize)
            return i;
    }
    return -1;
}

// Called with m_Mutex held.
ORVEX_ALLOCATOR_BOOKKEEPING
ThreadsafeLinearAllocator::OverflowLink* ThreadsafeLinearAllocator::FindOverflow(const void* pointer) const
{
    // Compares stored addresses and never reads through `pointer`, so a foreign pointer does no
    // harm here. The cost grows with the number of live overflows.
    for (OverflowLink* link = m_Overflows; link != nullptr; link = link->next)
    {
        if (link->pointer == pointer)
            return link;
    }
    return nullptr;
}

ORVEX_ALLOCATOR_BOOKKEEPING
ThreadsafeLinearAllocator::Header* ThreadsafeLinearAllocator::LiveHeader(const void* pointer) const
{
    const int index = BlockIndexOf(pointer);
    if (index >= 0)
    {
        // Closer to the start than 12 bytes there is no room for a header, and reading one would
        // touch memory before the block.
        if (static_cast<const char*>(pointer) - m_Blocks[index].data < ptrdiff_t(sizeof(Header)))
            return nullptr;
        Header* header = reinterpret_cast<Header*>(const_cast<void*>(pointer)) - 1;
        // The block index must match too, so that stray bytes resembling the marker are less
        // likely to pass.
        const bool live = (header->marker & kMarkerMask) == kLiveMarker &&
                          (header->placement & kOverflowBit) == 0 &&
                          int(header->placement & kBlockIndexMask) == index;
        return live ? header : nullptr;
    }
    // A listed range is live by definition, because Deallocate unlinks it before freeing it. The
    // marker needs no check.
    Mutex::AutoLock lock(m_Mutex);
    return FindOverflow(pointer) != nullptr ? reinterpret_cast<Header*>(const_cast<void*>(pointer)) - 1
                                            : nullptr;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void ThreadsafeLinearAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    const int index = BlockIndexOf(pointer);
    if (index < 0)
    {
        char* rangeStart = nullptr;
        {
            // Finding and unlinking happen under one lock, so of two threads freeing the same
            // pointer only one gets the range.
            Mutex::AutoLock lock(m_Mutex);
            OverflowLink* link = FindOverflow(pointer);
            if (link != nullptr)
            {
                (link->previous != nullptr ? link->previous->next : m_Overflows) = link->next;
                if (link->next != nullptr)
                    link->next->previous = link->previous;
                m_OverflowCount.fetch_sub(1, std::memory_order_relaxed);
                // The link sits at the very start of the range, so its address is the one to give
                // back.
                rangeStart = reinterpret_cast<char*>(link);
            }
        }
        if (rangeStart == nullptr)
        {
            ReportInvalidPointer();
            return;
        }
        Header* header = static_cast<Header*>(pointer) - 1;
        header->marker = (header->marker & ~kMarkerMask) | kFreedMarker;
        FreeWithLabel(rangeStart, kMemTempOverflow);
        return;
    }

    Header* header = LiveHeader(pointer);
    if (header == nullptr)
    {
        ReportInvalidPointer();
        return;
    }
    // The header and the data must be finished with before the live count drops. At 0 another
    // thread may reset the block and hand the same bytes out again.
    header->marker = (header->marker & ~kMarkerMask) | kFreedMarker;
    AllocatorPoisoning::Poison(pointer, header->size);
    Block& block = m_Blocks[index];
    // Only the free that empties the block while none is current has more to do. Otherwise the
    // empty block waits until MakeAnotherBlockCurrent looks for one.
    if (block.liveCount.fetch_sub(1) != 1 || m_CurrentBlock.load() != -1)
        return;
    Mutex::AutoLock lock(m_Mutex);
    if (m_CurrentBlock.load() == -1 && ResetIfUnused(block))
        m_CurrentBlock.store(index);
}

// Shrinks in place and otherwise moves. On failure it returns null and leaves the old allocation
// alive; a size of 0 keeps the allocation as well.
ORVEX_ALLOCATOR_BOOKKEEPING
void* ThreadsafeLinearAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    const Header* header = LiveHeader(pointer);
    if (header == nullptr)
    {
        ReportInvalidPointer();
        return nullptr;
    }
    const size_t oldSize = header->size;
    // Compared with the size first asked for, so an allocation cut from 100 to 40 bytes can grow
    // back to 90 without moving.
    if (size <= oldSize && reinterpret_cast<uintptr_t>(pointer) % std::max<size_t>(alignment, 1) == 0)
    {
        // The header keeps the size first asked for; what lies past the new
        // size is slack now.
        AllocatorPoisoning::Poison(pointer, oldSize);
        AllocatorPoisoning::Unpoison(pointer, size);
        return pointer;
    }
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    AllocatorPoisoning::CopyMovedBlock(moved, pointer, std::min(size, oldSize));
    Deallocate(pointer);
    return moved;
}

// Answers true for any address inside a block, freed or not, but for overflow memory only for the
// exact pointer handed out.
bool ThreadsafeLinearAllocator::Contains(const void* pointer) const
{
    if (BlockIndexOf(pointer) >= 0)
        return true;
    // Spares the lock in the usual case of no overflows.
    if (m_OverflowCount.load(std::memory_order_relaxed) == 0)
        return false;
    Mutex::AutoLock lock(m_Mutex);
    return FindOverflow(pointer) != nullptr;
}

ORVEX_ALLOCATOR_BOOKKEEPING
size_t ThreadsafeLinearAllocator::BlockSize(const void* pointer) const
{
    const Header* header = LiveHeader(pointer);
    return header != nullptr ? header->size : 0;
}

size_t ThreadsafeLinearAllocator::AllocatedBytes() const
{
    size_t total = 0;
    const int count = m_BlockCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
    {
        // Counts headers, padding and ranges already freed, as long as the block has a live
        // allocation. The offset is clamped because failed requests push it past the end. Overflow
        // memory is not included.
        if (m_Blocks[i].liveCount.load(std::memory_order_relaxed) > 0)
            total += std::min(m_Blocks[i].used.load(std::memory_order_relaxed), m_BlockSize);
    }
    return total;
}

size_t ThreadsafeLinearAllocator::ReservedBytes() const
{
    return size_t(m_BlockCount.load(std::memory_order_acquire)) * m_BlockSize;
}

void ThreadsafeLinearAllocator::FrameHousekeeping(bool cleanup)
{
    // Cycles through 0 to 3, which fits the top four bits of the marker. Load and store are
    // separate steps, so one caller at a time is expected.
    m_FrameIndex.store((m_FrameIndex.load(std::memory_order_relaxed) + 1) & 3, std::memory_order_relaxed);
    if (!cleanup)
        return;
    // One message covers all leaks, so the search stops at the first. Nothing is freed here.
    bool leaked = m_OverflowCount.load(std::memory_order_relaxed) > 0;
    const int count = m_BlockCount.load(std::memory_order_acquire);
    for (int i = 0; i < count && !leaked; ++i)
        leaked = m_Blocks[i].liveCount.load(std::memory_order_relaxed) > 0;
    if (leaked)
        ReportLogMessage(kLeakMessage, 0, "", __LINE__, kLogModeError);
}
