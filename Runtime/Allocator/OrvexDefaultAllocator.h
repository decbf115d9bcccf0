#pragma once

#include "Runtime/Allocator/AddressOwnershipTable.h"
#include "Runtime/Allocator/AlignedBlockHeader.h"
#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/AllocatorSpinLock.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

#include <cstring>

// The allocator of most labels: each block is one system-heap block with a size
// header, and an ownership table records every pointer handed out, so a block
// freed under another label still finds its way back here.
template <class LowLevel>
class OrvexDefaultAllocator : public BaseAllocator
{
public:
    // Bookkeeping counted per live block: the header and worst-case padding at
    // the engine's usual 16-byte alignment.
    static constexpr size_t kBlockBookkeeping = AlignedBlockHeader::SystemBlockBytes(0, 16);

    explicit OrvexDefaultAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, size_t alignment) override
    {
        void* systemBlock = nullptr;
        size_t systemBytes = SystemRequestBytes(size, alignment);
        if (systemBytes != 0)
            systemBlock = LowLevel::Malloc(systemBytes);
        if (systemBlock != nullptr && !HeaderFits(systemBlock, systemBytes, size, alignment))
        {
            // A heap that aligns less than it should: take the worst case.
            LowLevel::Free(systemBlock);
            systemBytes = AlignedBlockHeader::SystemBlockBytes(size, alignment);
            systemBlock = LowLevel::Malloc(systemBytes);
        }
        if (systemBlock == nullptr)
            return nullptr;
        void* pointer = AlignedBlockHeader::Place(systemBlock, size, alignment);
        AllocatorPoisoning::PoisonSlackAfter(pointer, size, static_cast<char*>(systemBlock) + systemBytes);
        if (!Register(pointer, size))
        {
            // Never hand out a block the ownership table does not know: nobody
            // could free it.
            LowLevel::Free(systemBlock);
            return nullptr;
        }
        return pointer;
    }

    // Always moves into a fresh block (or fails with the old one untouched):
    // the new block is registered before the old one is given up, so a failure
    // to grow the ownership table cannot lose the data.
    void* Reallocate(void* pointer, size_t size, size_t alignment) override
    {
        if (pointer == nullptr)
            return Allocate(size, alignment);
        void* fresh = Allocate(size, alignment);
        if (fresh == nullptr)
            return nullptr;
        const size_t oldSize = AlignedBlockHeader::Size(pointer);
        memcpy(fresh, pointer, oldSize < size ? oldSize : size);
        Deallocate(pointer);
        return fresh;
    }

    // A pointer this allocator does not own is left alone.
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }

    // The ownership test and the release are one step under one lock, so a
    // pointer cannot be freed twice by two threads racing through the test,
    // and the header is read only once the block is known to be ours.
    bool TryDeallocate(void* pointer) override
    {
        {
            AllocatorSpinLock::AutoLock lock(m_Lock);
            size_t bookkeeping = m_BookkeepingBytes;
            const bool owned = m_Owned.Remove(pointer, bookkeeping);
            m_BookkeepingBytes = bookkeeping;
            if (!owned)
                return false;
            const size_t size = AlignedBlockHeader::Size(pointer);
            RegisterDeallocationData(size, kBlockBookkeeping);
            m_ReservedBytes -= size + kBlockBookkeeping;
        }
        LowLevel::Free(AlignedBlockHeader::SystemBlock(pointer));
        return true;
    }

    bool Contains(const void* pointer) const override
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        return m_Owned.Contains(pointer);
    }

    size_t BlockSize(const void* pointer) const override { return AlignedBlockHeader::Size(pointer); }

private:
    // At the usual alignment the system heap's own 16-byte alignment leaves
    // exactly one 8-byte pad in front of the size word, so 16 bytes of slack
    // do instead of the worst case; smaller blocks stay in smaller size
    // classes of the system heap.
    static constexpr size_t kSmallAlignment = 16;

    static size_t SystemRequestBytes(size_t size, size_t alignment)
    {
        if (alignment > kSmallAlignment)
            return AlignedBlockHeader::SystemBlockBytes(size, alignment);
        return size > SIZE_MAX - kSmallAlignment ? 0 : size + kSmallAlignment;
    }

    static bool HeaderFits(const void* systemBlock, size_t systemBytes, size_t size, size_t alignment)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(systemBlock);
        const size_t pad =
            AlignmentArithmetic::PaddingToAlign(start + AlignedBlockHeader::kWordBytes, alignment);
        const bool padHoldsItsLength = pad == 0 || pad >= AlignedBlockHeader::kWordBytes;
        return padHoldsItsLength && pad + AlignedBlockHeader::kWordBytes + size <= systemBytes;
    }

    bool Register(void* pointer, size_t size)
    {
        AllocatorSpinLock::AutoLock lock(m_Lock);
        size_t bookkeeping = m_BookkeepingBytes;
        const bool inserted = m_Owned.Insert(pointer, bookkeeping);
        m_BookkeepingBytes = bookkeeping;
        if (!inserted)
            return false;
        RegisterAllocationData(size, kBlockBookkeeping);
        m_ReservedBytes += size + kBlockBookkeeping;
        return true;
    }

    // Guards the statistics and the ownership table; the system heap is
    // called outside it.
    mutable AllocatorSpinLock m_Lock;
    AddressOwnershipTable<LowLevel> m_Owned;
};

extern template class OrvexDefaultAllocator<LowLevelAllocator>;
