/*
 * Hands out malloc blocks and records each address in one of two tables, m_Owned for blocks passed
 * on unchanged and m_Padded for those placed behind a header. The table that holds an address
 * decides how the block is measured and which address goes back to free, so a block is given out
 * only once it is recorded.
 */
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include "Runtime/Allocator/AlignedBlockHeader.h"
#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

void* IphoneNewLabelAllocator::Track(void* pointer)
{
    if (pointer != nullptr && !m_Owned.Insert(pointer))
    {
        // An unrecorded block could not be released later, since TryDeallocate frees only what it
        // finds in a table; it is given back here and the caller sees a plain failure.
        free(pointer);
        return nullptr;
    }
    return pointer;
}

void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment)
{
    if (!AlignmentArithmetic::IsPowerOfTwo(alignment))
        return AllocatePadded(size, alignment);
    // malloc already aligns to 16 on this platform.
    void* pointer = nullptr;
    if (alignment <= alignof(max_align_t))
        pointer = malloc(size);
    else if (posix_memalign(&pointer, alignment, size) != 0)
        pointer = nullptr;
    return Track(pointer);
}

void* IphoneNewLabelAllocator::AllocatePadded(size_t size, size_t alignment)
{
    const size_t systemBytes = AlignedBlockHeader::SystemBlockBytes(size, alignment);
    void* systemBlock = systemBytes != 0 ? malloc(systemBytes) : nullptr;
    if (systemBlock == nullptr)
        return nullptr;
    void* pointer = AlignedBlockHeader::Place(systemBlock, size, alignment);
    AllocatorPoisoning::PoisonSlackAfter(pointer, size, static_cast<char*>(systemBlock) + systemBytes);
    // The table stores the placed address, not systemBlock, because that is what callers pass
    // back; SystemBlock recovers the start for free.
    if (!m_Padded.Insert(pointer))
    {
        free(systemBlock);
        return nullptr;
    }
    return pointer;
}

// Moves into a fresh tracked block rather than calling realloc: the new
// address is known to the ownership table before the old one is forgotten, and
// a failure leaves the old block as it was.
void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer != nullptr && !Contains(pointer))
        return nullptr;
    void* fresh = Allocate(size, alignment);
    if (fresh == nullptr || pointer == nullptr)
        return fresh;
    const size_t oldSize = BlockSize(pointer);
    // For an unpadded block oldSize is the usable size, so the copy may run past the original
    // request; the smaller of the two sizes keeps it inside both blocks.
    memcpy(fresh, pointer, oldSize < size ? oldSize : size);
    Deallocate(pointer);
    return fresh;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer)
{
    TryDeallocate(pointer);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return false;
    // The entry goes before the memory does: once freed, the address may be handed to another
    // thread, and a late removal would erase that thread's new entry.
    if (m_Owned.TestAndRemove(pointer))
    {
        free(pointer);
        return true;
    }
    if (m_Padded.TestAndRemove(pointer))
    {
        free(AlignedBlockHeader::SystemBlock(pointer));
        return true;
    }
    return false;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer) const
{
    return pointer != nullptr && (m_Owned.Contains(pointer) || m_Padded.Contains(pointer));
}

size_t IphoneNewLabelAllocator::BlockSize(const void* pointer) const
{
    if (pointer == nullptr)
        return 0;
    if (m_Owned.Contains(pointer))
        return malloc_usable_size(const_cast<void*>(pointer));
    return m_Padded.Contains(pointer) ? AlignedBlockHeader::Size(pointer) : 0;
}
