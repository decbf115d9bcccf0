/*
 * Manages one contiguous piece of memory as a chain of blocks, each with a header in front, and
 * keeps the free ones in lists sorted by size class. Two levels of bitmaps show which lists are
 * filled, so a fitting block is found without a walk. An allocation takes a block off its list,
 * splits off what it does not need and marks it used; Free merges the block with free neighbours
 * and lists the result, so two free blocks never lie side by side. The control block sits at the
 * start of the same memory. No lock is taken, so callers must serialise their calls.
 */
#include "Runtime/Allocator/TlsfPool.h"

#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"

#include <algorithm>
#include <cstdio>
#include <new>

// Blocks lie back to back, so a block's size also locates its successor. The size must therefore
// be right before Next, MarkFree or MarkUsed is called.
struct TlsfPool::Block
{
    Block* previousPhysical; // meaningful only while the previous block is free
    // Sizes are multiples of kGranularity, which leaves the two lowest bits for the flags.
    size_t sizeAndFlags;
    // Below this point: the user data of a used block, the free-list links of
    // a free one.
    Block* nextFree;
    Block* previousFree;

    static constexpr size_t kFreeBit = 1;
    static constexpr size_t kPreviousFreeBit = 2;

    ORVEX_ALLOCATOR_BOOKKEEPING size_t Size() const { return sizeAndFlags & ~(kFreeBit | kPreviousFreeBit); }
    ORVEX_ALLOCATOR_BOOKKEEPING void SetSize(size_t size)
    {
        sizeAndFlags = size | (sizeAndFlags & (kFreeBit | kPreviousFreeBit));
    }
    ORVEX_ALLOCATOR_BOOKKEEPING bool IsFree() const { return (sizeAndFlags & kFreeBit) != 0; }
    ORVEX_ALLOCATOR_BOOKKEEPING bool IsPreviousFree() const { return (sizeAndFlags & kPreviousFreeBit) != 0; }
    // Size 0 marks the sentinel at the end of the pool. It is never free, so MergeNext stops
    // there, and it has no successor to ask for.
    ORVEX_ALLOCATOR_BOOKKEEPING bool IsLast() const { return Size() == 0; }
    ORVEX_ALLOCATOR_BOOKKEEPING void SetFree(bool free)
    {
        sizeAndFlags = free ? (sizeAndFlags | kFreeBit) : (sizeAndFlags & ~kFreeBit);
    }
    ORVEX_ALLOCATOR_BOOKKEEPING void SetPreviousFree(bool free)
    {
        sizeAndFlags = free ? (sizeAndFlags | kPreviousFreeBit) : (sizeAndFlags & ~kPreviousFreeBit);
    }

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + kBlockHeaderBytes; }
    static Block* FromData(const void* pointer)
    {
        return reinterpret_cast<Block*>(
            const_cast<unsigned char*>(static_cast<const unsigned char*>(pointer)) - kBlockHeaderBytes);
    }
    ORVEX_ALLOCATOR_BOOKKEEPING Block* Next() { return reinterpret_cast<Block*>(Data() + Size()); }

    // Marks this block free and tells its physical successor.
    ORVEX_ALLOCATOR_BOOKKEEPING void MarkFree()
    {
        Block* next = Next();
        next->previousPhysical = this;
        next->SetPreviousFree(true);
        SetFree(true);
    }
    // The stale previousPhysical in the successor does no harm, since it is read only while the
    // previous-free bit is set.
    ORVEX_ALLOCATOR_BOOKKEEPING void MarkUsed()
    {
        Next()->SetPreviousFree(false);
        SetFree(false);
    }
};

static_assert(sizeof(void*) == 8, "the block header is laid out for 64-bit pointers");

namespace
{
// The value must not be 0, for which the builtin is undefined. 1000 gives 9, as 512 <= 1000 <
// 1024.
int FloorLog2(size_t value)
{
    return 63 - __builtin_clzll(value);
}
// Undefined for 0 as well, so callers test the bitmap first.
int LowestSetBit(uint32_t value)
{
    return __builtin_ctz(value);
}
using AlignmentArithmetic::AlignUp;
size_t ControlBytes()
{
    return AlignUp(sizeof(TlsfPool), TlsfPool::kGranularity);
}
} // namespace

TlsfPool::TlsfPool() = default;

// The smallest pool must hold the control block, the first and sentinel
// headers and one smallest block; list heads kept as 32-bit offsets keep the
// control block small enough for that.
static_assert(AlignUp(sizeof(TlsfPool), TlsfPool::kGranularity) + 2 * TlsfPool::kBlockHeaderBytes +
                      TlsfPool::kMinBlockBytes <=
                  TlsfPool::kMinPoolBytes,
              "the smallest pool cannot hold its own control block");

// Builds the control block, one free block spanning the rest and the sentinel inside `memory`,
// which the caller keeps owning. Data addresses are not adjusted for alignments up to
// kGranularity, so they are only as well aligned as `memory` itself.
ORVEX_ALLOCATOR_BOOKKEEPING
TlsfPool* TlsfPool::Create(void* memory, size_t bytes)
{
    if (bytes < kMinPoolBytes || bytes > kMaxPoolBytes)
    {
        printf("tlsf_create: Pool size must be between %u and %u bytes.\n",
               static_cast<unsigned>(kMinPoolBytes), static_cast<unsigned>(kMaxPoolBytes));
        return nullptr;
    }
    TlsfPool* pool = new (memory) TlsfPool();
    unsigned char* base = static_cast<unsigned char*>(memory) + ControlBytes();
    // Near the largest pool size the space left can pass the largest block;
    // the few bytes beyond it stay unused.
    const size_t usable = std::min((bytes - ControlBytes() - 2 * kBlockHeaderBytes) & ~(kGranularity - 1),
                                   kMaxBlockBytes - kGranularity);

    Block* first = reinterpret_cast<Block*>(base);
    first->previousPhysical = nullptr;
    // Both flags start cleared. Nothing lies before the first block, so its previous-free bit is
    // never set and MergePrevious cannot step out of the pool.
    first->sizeAndFlags = usable;
    Block* sentinel = first->Next();
    // Must come before MarkFree, which sets the previous-free bit in this very word.
    sentinel->sizeAndFlags = 0;
    first->MarkFree();
    pool->Insert(first);
    pool->m_FirstBlock = first;
    // Only the data of used blocks is readable; headers and free space are not.
    AllocatorPoisoning::Poison(base, bytes - ControlBytes());
    return pool;
}

void TlsfPool::MappingInsert(size_t size, int& firstLevel, int& secondLevel)
{
    // Small sizes share level 0, with one list for each multiple of kGranularity.
    if (size < kSmallBlockBytes)
    {
        firstLevel = 0;
        secondLevel = static_cast<int>(size / kGranularity);
        return;
    }
    const int log2 = FloorLog2(size);
    // Each further level covers one power of two, divided evenly into kSecondLevelCount lists. The
    // shift keeps the leading bit and the bits that pick the list, and the XOR drops the leading
    // bit. With 16 lists a level, 1000 gives 1000 >> 5 = 31, and 31 ^ 16 = list 15.
    secondLevel = static_cast<int>(size >> (log2 - kSecondLevelLog2)) ^ kSecondLevelCount;
    firstLevel = log2 - (kFirstLevelShift - 1);
}

// Rounds the size up to the next list boundary first, so that every block of
// the list found is large enough and no list has to be walked.
void TlsfPool::MappingSearch(size_t size, int& firstLevel, int& secondLevel)
{
    // With 16 lists a level, 1000 becomes 1031 and maps to the list starting at 1024. List 15 of
    // the level below starts at 992 and might hold a block that is too small.
    if (size >= kSmallBlockBytes)
        size += (size_t(1) << (FloorLog2(size) - kSecondLevelLog2)) - 1;
    MappingInsert(size, firstLevel, secondLevel);
}

size_t TlsfPool::AdjustRequest(size_t size)
{
    // 0 stands for a request that cannot be served, whether empty or too large. Callers must test
    // for it.
    if (size == 0 || size >= kMaxBlockBytes)
        return 0;
    const size_t aligned = AlignUp(size, kGranularity);
    return aligned < kMinBlockBytes ? kMinBlockBytes : aligned;
}

TlsfPool::Block* TlsfPool::Head(int firstLevel, int secondLevel) const
{
    // Offsets count from the control block, which works because it shares the pool's memory.
    const uint32_t offset = m_Lists[firstLevel][secondLevel];
    if (offset == 0)
        return nullptr;
    return reinterpret_cast<Block*>(const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(this)) +
                                    offset);
}

void TlsfPool::SetHead(int firstLevel, int secondLevel, Block* block)
{
    // Offset 0 is the control block itself, never a block: it stands for an empty list.
    m_Lists[firstLevel][secondLevel] = block == nullptr
                                           ? 0
                                           : static_cast<uint32_t>(reinterpret_cast<unsigned char*>(block) -
                                                                   reinterpret_cast<unsigned char*>(this));
}

TlsfPool::Block* TlsfPool::FindSuitable(int& firstLevel, int& secondLevel)
{
    // Rounding up in MappingSearch can lead past the last level.
    if (firstLevel >= kFirstLevelCount)
        return nullptr;
    // Looks first in the same level, at the wanted list and those above it. Failing that, any list
    // of a higher level will do, and the lowest filled one wastes least.
    uint32_t secondMap = m_SecondLevelBitmap[firstLevel] & (~0u << secondLevel);
    if (secondMap == 0)
    {
        const uint32_t firstMap = m_FirstLevelBitmap & (~0u << (firstLevel + 1));
        if (firstMap == 0)
            return nullptr;
        firstLevel = LowestSetBit(firstMap);
        secondMap = m_SecondLevelBitmap[firstLevel];
    }
    // The caller's levels are changed to the list actually found, which RemoveFree needs to update
    // the right head and bits.
    secondLevel = LowestSetBit(secondMap);
    return Head(firstLevel, secondLevel);
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::RemoveFree(Block* block, int firstLevel, int secondLevel)
{
    Block* previous = block->previousFree;
    Block* next = block->nextFree;
    if (next != nullptr)
        next->previousFree = previous;
    if (previous != nullptr)
        previous->nextFree = next;
    // Only the head affects the bitmaps. When the last block leaves a list, its bit is cleared,
    // and the level's bit follows once all its lists are empty.
    if (Head(firstLevel, secondLevel) == block)
    {
        SetHead(firstLevel, secondLevel, next);
        if (next == nullptr)
        {
            m_SecondLevelBitmap[firstLevel] &= ~(1u << secondLevel);
            if (m_SecondLevelBitmap[firstLevel] == 0)
                m_FirstLevelBitmap &= ~(1u << firstLevel);
        }
    }
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::InsertFree(Block* block, int firstLevel, int secondLevel)
{
    // New blocks go to the front, so the one freed last is reused first.
    Block* head = Head(firstLevel, secondLevel);
    block->nextFree = head;
    block->previousFree = nullptr;
    if (head != nullptr)
        head->previousFree = block;
    SetHead(firstLevel, secondLevel, block);
    m_FirstLevelBitmap |= 1u << firstLevel;
    m_SecondLevelBitmap[firstLevel] |= 1u << secondLevel;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::Remove(Block* block)
{
    // The list is worked out from the current size, so a block must be removed before its size
    // changes; afterwards the wrong list would be updated.
    int firstLevel, secondLevel;
    MappingInsert(block->Size(), firstLevel, secondLevel);
    RemoveFree(block, firstLevel, secondLevel);
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::Insert(Block* block)
{
    int firstLevel, secondLevel;
    MappingInsert(block->Size(), firstLevel, secondLevel);
    InsertFree(block, firstLevel, secondLevel);
}

ORVEX_ALLOCATOR_BOOKKEEPING
TlsfPool::Block* TlsfPool::LocateFree(size_t size)
{
    int firstLevel, secondLevel;
    MappingSearch(size, firstLevel, secondLevel);
    // The block found is off its list but still marked free, and it may be larger than asked. The
    // caller has to mark it used or list it again.
    Block* block = FindSuitable(firstLevel, secondLevel);
    if (block != nullptr)
        RemoveFree(block, firstLevel, secondLevel);
    return block;
}

// Cuts `block` to `size` bytes and answers the remainder as a new free block
// (not yet in a list). The caller makes sure the remainder is a valid block.
ORVEX_ALLOCATOR_BOOKKEEPING
TlsfPool::Block* TlsfPool::Split(Block* block, size_t size)
{
    Block* remaining = reinterpret_cast<Block*>(block->Data() + size);
    // Read before SetSize overwrites it. The new header comes out of the remainder: with 16 header
    // bytes, cutting 256 to 64 leaves 176.
    const size_t remainingSize = block->Size() - size - kBlockHeaderBytes;
    remaining->sizeAndFlags = remainingSize;
    block->SetSize(size);
    // Informs the block after the remainder. The remainder's own previous-free bit is still
    // cleared, and each caller sets it to suit the front part.
    remaining->MarkFree();
    return remaining;
}

ORVEX_ALLOCATOR_BOOKKEEPING
TlsfPool::Block* TlsfPool::MergePrevious(Block* block)
{
    if (!block->IsPreviousFree())
        return block;
    // Valid only after the test above, since the pointer is not maintained behind a used block.
    Block* previous = block->previousPhysical;
    Remove(previous);
    // The header between the two blocks becomes ordinary space, so its bytes are added as well.
    previous->SetSize(previous->Size() + kBlockHeaderBytes + block->Size());
    previous->Next()->previousPhysical = previous;
    return previous;
}

ORVEX_ALLOCATOR_BOOKKEEPING
TlsfPool::Block* TlsfPool::MergeNext(Block* block)
{
    Block* next = block->Next();
    if (!next->IsFree())
        return block;
    Remove(next);
    block->SetSize(block->Size() + kBlockHeaderBytes + next->Size());
    // The block behind still points at the header just swallowed and has to be redirected.
    block->Next()->previousPhysical = block;
    return block;
}

static bool CanSplit(size_t blockSize, size_t size)
{
    // A smaller surplus could not hold a header and a smallest block. It stays with the
    // allocation, which can therefore be larger than asked.
    return blockSize >= size + TlsfPool::kBlockHeaderBytes + TlsfPool::kMinBlockBytes;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::TrimFree(Block* block, size_t size)
{
    if (!CanSplit(block->Size(), size))
        return;
    Block* remaining = Split(block, size);
    // The front part is still free at this point; MarkUsed in PrepareUsed clears the bit again. No
    // merge is needed, because a free block has no free successor.
    remaining->SetPreviousFree(true);
    Insert(remaining);
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::TrimUsed(Block* block, size_t size)
{
    if (!CanSplit(block->Size(), size))
        return;
    Block* remaining = Split(block, size);
    // The front part stays in use. After a shrink the block behind may be free, so the remainder
    // is merged with it before it is listed.
    remaining->SetPreviousFree(false);
    remaining = MergeNext(remaining);
    Insert(remaining);
}

// Splits `gap` bytes (a whole block with its header) off the front of a free
// block, keeps them free and answers the rest.
ORVEX_ALLOCATOR_BOOKKEEPING
TlsfPool::Block* TlsfPool::TrimFreeLeading(Block* block, size_t gap)
{
    // Leaves gap minus one header as data, so the data of the rest starts exactly `gap` bytes
    // after the old data.
    Block* remaining = Split(block, gap - kBlockHeaderBytes);
    remaining->previousPhysical = block;
    // This bit survives MarkUsed, so freeing the aligned block later merges it with the free piece
    // in front.
    remaining->SetPreviousFree(true);
    block->SetFree(true);
    Insert(block);
    return remaining;
}

ORVEX_ALLOCATOR_BOOKKEEPING
void* TlsfPool::PrepareUsed(Block* block, size_t size)
{
    if (block == nullptr)
        return nullptr;
    TrimFree(block, size);
    block->MarkUsed();
    // Opens the whole block, rounding and unsplit surplus included, to match what BlockSize
    // reports.
    AllocatorPoisoning::Unpoison(block->Data(), block->Size());
    return block->Data();
}

ORVEX_ALLOCATOR_BOOKKEEPING
void* TlsfPool::AllocateAligned(size_t alignment, size_t size)
{
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    if (alignment <= kGranularity)
        return PrepareUsed(LocateFree(adjusted), adjusted);

    // Room for the request, the worst alignment gap and a free block in front.
    constexpr size_t kMinGap = kBlockHeaderBytes + kMinBlockBytes;
    // The search cannot know where a block will lie, so it asks for the worst case. PrepareUsed
    // gives back what turns out to be unneeded.
    const size_t withGap = AlignUp(adjusted + alignment + kMinGap, alignment);
    if (withGap >= kMaxBlockBytes)
        return nullptr;
    Block* block = LocateFree(withGap);
    if (block == nullptr)
        return nullptr;

    const uintptr_t data = reinterpret_cast<uintptr_t>(block->Data());
    uintptr_t aligned = AlignUp(data, alignment);
    size_t gap = aligned - data;
    // FromData expects the header right before the data, so skipped bytes must form a block of
    // their own. If kMinGap is 32 and the alignment 64, data at 48 gives 64 and a gap of 16, so
    // the address moves on to 128 and the gap becomes 80.
    if (gap != 0 && gap < kMinGap)
    {
        // Too small to hold a free block: move on to a later aligned address.
        const size_t missing = kMinGap - gap;
        aligned = AlignUp(aligned + (missing > alignment ? missing : alignment), alignment);
        gap = aligned - data;
    }
    if (gap != 0)
        block = TrimFreeLeading(block, gap);
    return PrepareUsed(block, adjusted);
}

ORVEX_ALLOCATOR_BOOKKEEPING
void TlsfPool::Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    // The pointer is not checked. It must be a live allocation of this pool, since its header is
    // trusted to give the size.
    Block* block = Block::FromData(pointer);
    AllocatorPoisoning::Poison(pointer, block->Size());
    // Marked before merging, while the size is still its own. One merge on each side is enough
    // because free blocks never adjoin, and the result is listed once at its final size.
    block->MarkFree();
    block = MergePrevious(block);
    block = MergeNext(block);
    Insert(block);
}

// Resizes in place when the alignment holds and the block, or the free block behind it, has room;
// otherwise it moves the data. Size 0 frees the pointer. When a nonzero size cannot be served, the
// result is null and the old allocation stays valid.
ORVEX_ALLOCATOR_BOOKKEEPING
void* TlsfPool::Reallocate(void* pointer, size_t alignment, size_t size)
{
    if (pointer != nullptr && size == 0)
    {
        Free(pointer);
        return nullptr;
    }
    if (pointer == nullptr)
        return AllocateAligned(alignment, size);

    Block* block = Block::FromData(pointer);
    Block* next = block->Next();
    const size_t current = block->Size();
    // Counts only if the next block is free. With 16 header bytes, 64 in use and 128 free behind
    // it give 208, enough to grow to 160 in place.
    const size_t combined = current + kBlockHeaderBytes + next->Size();
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;

    const bool misaligned = !AlignmentArithmetic::IsAligned(pointer, alignment);
    if (misaligned || (adjusted > current && (!next->IsFree() || adjusted > combined)))
    {
        void* fresh = AllocateAligned(alignment, size);
        if (fresh == nullptr)
            return nullptr;
        // Copies no more than the smaller size, so neither block is overrun.
        AllocatorPoisoning::CopyMovedBlock(fresh, pointer, current < size ? current : size);
        Free(pointer);
        return fresh;
    }
    // Space given back by a shrink becomes free space, space taken from the
    // next block becomes data.
    AllocatorPoisoning::Poison(pointer, current);
    if (adjusted > current)
    {
        MergeNext(block);
        // Merging left the block behind marked as following a free one. This clears the bit, as
        // the enlarged block is in use.
        block->MarkUsed();
    }
    TrimUsed(block, adjusted);
    AllocatorPoisoning::Unpoison(pointer, block->Size());
    return pointer;
}

ORVEX_ALLOCATOR_BOOKKEEPING
size_t TlsfPool::BlockSize(const void* pointer)
{
    // Reports the rounded size of the block, which can exceed the size requested.
    return pointer == nullptr ? 0 : Block::FromData(pointer)->Size();
}

ORVEX_ALLOCATOR_BOOKKEEPING
bool TlsfPool::CheckIntegrity() const
{
    // Walks the blocks in memory order first and checks each one's flag and back pointer against
    // its actual predecessor, then walks the free lists. It stops at the first contradiction.
    size_t freeBlocks = 0;
    bool previousFree = false;
    Block* previous = nullptr;
    for (Block* block = m_FirstBlock; !block->IsLast(); block = block->Next())
    {
        if (block->IsPreviousFree() != previousFree)
            return false;
        if (previousFree && block->previousPhysical != previous)
            return false;
        if (block->IsFree())
        {
            if (previousFree)
                return false; // two neighbouring free blocks should have merged
            ++freeBlocks;
        }
        previousFree = block->IsFree();
        previous = block;
    }
    size_t listed = 0;
    for (int firstLevel = 0; firstLevel < kFirstLevelCount; ++firstLevel)
    {
        for (int secondLevel = 0; secondLevel < kSecondLevelCount; ++secondLevel)
        {
            // A filled list with a cleared bit would never be found, and a set bit on an empty
            // list would make FindSuitable return null.
            const bool bitSet = (m_SecondLevelBitmap[firstLevel] >> secondLevel) & 1;
            if (bitSet != (Head(firstLevel, secondLevel) != nullptr))
                return false;
            for (Block* block = Head(firstLevel, secondLevel); block != nullptr; block = block->nextFree)
            {
                int f, s;
                // A block in the wrong list would break the promise that each block found is large
                // enough.
                MappingInsert(block->Size(), f, s);
                if (!block->IsFree() || f != firstLevel || s != secondLevel)
                    return false;
                ++listed;
            }
        }
    }
    // Catches a free block that is in no list, which neither walk would notice alone.
    return listed == freeBlocks;
}
