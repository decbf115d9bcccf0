#pragma once

#include "Runtime/Allocator/AddressOwnershipTable.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

// Serves the global new and delete operators straight from the system heap. It
// keeps no statistics; it records every pointer it hands out in a lock-free
// ownership table, so it answers ownership questions about foreign pointers
// without asking the system heap about memory it never gave out.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    // The ownership test and the release in one atomic step.
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    // The usable size the system heap gives the block (at least its request);
    // the requested size for a padded block; 0 for a block it does not own.
    size_t BlockSize(const void* pointer) const override;

private:
    void* Track(void* pointer);
    // The system heap aligns only to powers of two: other alignments are
    // carved out of a larger block behind an aligned-block header.
    void* AllocatePadded(size_t size, size_t alignment);

    // Blocks the system heap returned as they are.
    ConcurrentAddressOwnershipTable<LowLevelAllocator> m_Owned;
    // Blocks placed inside a larger system block.
    ConcurrentAddressOwnershipTable<LowLevelAllocator> m_Padded;
};
