#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Which 16-byte granules of the address space hold a block an allocator handed
// out: one bit per granule under a radix tree over the 47 bits of a user-space
// address, so an ownership question costs a fixed number of look-ups and never
// touches the memory the pointer points to (which may belong to anyone).
namespace AddressOwnership
{
constexpr int kAddressBits = 47;
constexpr int kGranuleShift = 4;
constexpr int kLeafShift = 13; // a leaf covers 8 KiB: 512 granules
constexpr int kLeafWords = 8;  // 64-bit words of granule bits per leaf

// Interior levels from the root down: the lowest address bit each indexes and
// how many bits.
constexpr int kInteriorLevels = 5;
constexpr int kLevelShift[kInteriorLevels] = {39, 31, 25, 18, 13};
constexpr int kLevelBits[kInteriorLevels] = {8, 8, 6, 7, 5};

// Every table is an array of words: word 0 counts the owned pointers below it,
// the rest are child tables (interior levels) or granule bits (leaves).
constexpr size_t InteriorTableBytes(int level)
{
    return (1 + (size_t(1) << kLevelBits[level])) * sizeof(uintptr_t);
}
constexpr size_t kLeafTableBytes = (1 + kLeafWords) * sizeof(uint64_t);

inline bool IsInRange(uintptr_t address)
{
    return (address >> kAddressBits) == 0;
}
inline size_t ChildIndex(uintptr_t address, int level)
{
    return 1 + ((address >> kLevelShift[level]) & ((uintptr_t(1) << kLevelBits[level]) - 1));
}
inline size_t LeafWord(uintptr_t address)
{
    return 1 + ((address >> 10) & (kLeafWords - 1));
}
inline uint64_t LeafBit(uintptr_t address)
{
    return uint64_t(1) << ((address >> kGranuleShift) & 63);
}
} // namespace AddressOwnership

// The counted form: a table is freed as soon as no owned pointer lies below it.
// Not synchronised: the owner serialises every call.
template <class LowLevel>
class AddressOwnershipTable
{
public:
    AddressOwnershipTable() = default;
    ~AddressOwnershipTable() { FreeTable(m_Root, 0); }
    AddressOwnershipTable(const AddressOwnershipTable&) = delete;
    AddressOwnershipTable& operator=(const AddressOwnershipTable&) = delete;

    // Marks the address owned, adding the size of every table it creates to
    // `bookkeepingBytes`. False, with nothing changed, when a table cannot be
    // allocated or the address lies outside the table's range.
    bool Insert(const void* pointer, size_t& bookkeepingBytes)
    {
        using namespace AddressOwnership;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!IsInRange(address))
            return false;

        // Create the missing tables first so that a failure leaves no empty
        // table behind.
        uintptr_t* created[kInteriorLevels + 1] = {};
        uintptr_t* table = m_Root;
        int firstMissing = table == nullptr ? 0 : -1;
        for (int level = 0; level < kInteriorLevels && firstMissing < 0; ++level)
        {
            table = reinterpret_cast<uintptr_t*>(table[ChildIndex(address, level)]);
            if (table == nullptr)
                firstMissing = level + 1;
        }
        if (firstMissing >= 0)
        {
            for (int level = firstMissing; level <= kInteriorLevels; ++level)
            {
                created[level] = static_cast<uintptr_t*>(LowLevel::Calloc(1, TableBytes(level)));
                if (created[level] == nullptr)
                {
                    for (int undo = firstMissing; undo < level; ++undo)
                        LowLevel::Free(created[undo]);
                    return false;
                }
            }
            for (int level = firstMissing; level <= kInteriorLevels; ++level)
                bookkeepingBytes += TableBytes(level);
            if (firstMissing == 0)
                m_Root = created[0];
        }

        uintptr_t* path = m_Root;
        for (int level = 0; level < kInteriorLevels; ++level)
        {
            ++path[0];
            uintptr_t& child = path[ChildIndex(address, level)];
            if (child == 0)
                child = reinterpret_cast<uintptr_t>(created[level + 1]);
            path = reinterpret_cast<uintptr_t*>(child);
        }
        uint64_t* leaf = reinterpret_cast<uint64_t*>(path);
        ++leaf[0];
        leaf[LeafWord(address)] |= LeafBit(address);
        return true;
    }

    // Clears an owned address and frees every table left empty, subtracting
    // their sizes from `bookkeepingBytes`. An address not marked is left alone.
    void Remove(const void* pointer, size_t& bookkeepingBytes)
    {
        using namespace AddressOwnership;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!Contains(pointer))
            return;
        uintptr_t* path[kInteriorLevels + 1];
        path[0] = m_Root;
        for (int level = 0; level < kInteriorLevels; ++level)
            path[level + 1] = reinterpret_cast<uintptr_t*>(path[level][ChildIndex(address, level)]);
        reinterpret_cast<uint64_t*>(path[kInteriorLevels])[LeafWord(address)] &= ~LeafBit(address);

        for (int level = kInteriorLevels; level >= 0; --level)
        {
            if (--path[level][0] != 0)
                continue;
            LowLevel::Free(path[level]);
            bookkeepingBytes -= TableBytes(level);
            if (level == 0)
                m_Root = nullptr;
            else
                path[level - 1][ChildIndex(address, level - 1)] = 0;
        }
    }

    bool Contains(const void* pointer) const
    {
        using namespace AddressOwnership;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!IsInRange(address) || m_Root == nullptr)
            return false;
        const uintptr_t* table = m_Root;
        for (int level = 0; level < kInteriorLevels; ++level)
        {
            table = reinterpret_cast<const uintptr_t*>(table[ChildIndex(address, level)]);
            if (table == nullptr)
                return false;
        }
        return (reinterpret_cast<const uint64_t*>(table)[LeafWord(address)] & LeafBit(address)) != 0;
    }

    bool IsEmpty() const { return m_Root == nullptr; }

    // Level kInteriorLevels is the leaf.
    static constexpr size_t TableBytes(int level)
    {
        return level == AddressOwnership::kInteriorLevels ? AddressOwnership::kLeafTableBytes
                                                          : AddressOwnership::InteriorTableBytes(level);
    }

private:
    static void FreeTable(uintptr_t* table, int level)
    {
        if (table == nullptr)
            return;
        if (level < AddressOwnership::kInteriorLevels)
        {
            const size_t children = size_t(1) << AddressOwnership::kLevelBits[level];
            for (size_t child = 1; child <= children; ++child)
                FreeTable(reinterpret_cast<uintptr_t*>(table[child]), level + 1);
        }
        LowLevel::Free(table);
    }

    uintptr_t* m_Root = nullptr;
};

// The lock-free form for allocators on the hottest path: tables are created
// with a compare-and-swap and kept until the table is destroyed, and granule
// bits are set and cleared atomically, so any thread may ask at any time.
template <class LowLevel>
class ConcurrentAddressOwnershipTable
{
public:
    ConcurrentAddressOwnershipTable() = default;
    ~ConcurrentAddressOwnershipTable() { FreeTable(m_Root.load(std::memory_order_acquire), 0); }
    ConcurrentAddressOwnershipTable(const ConcurrentAddressOwnershipTable&) = delete;
    ConcurrentAddressOwnershipTable& operator=(const ConcurrentAddressOwnershipTable&) = delete;

    // False when a table cannot be allocated or the address is out of range.
    bool Insert(const void* pointer)
    {
        using namespace AddressOwnership;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if (!IsInRange(address))
            return false;
        uintptr_t* table = GetOrCreate(m_Root, 0);
        for (int level = 0; level < kInteriorLevels && table != nullptr; ++level)
        {
            std::atomic_ref<uintptr_t> child(table[ChildIndex(address, level)]);
            table = GetOrCreate(child, level + 1);
        }
        if (table == nullptr)
            return false;
        std::atomic_ref<uintptr_t>(table[LeafWord(address)])
            .fetch_or(LeafBit(address), std::memory_order_release);
        return true;
    }

    void Remove(const void* pointer)
    {
        uintptr_t* leaf = FindLeaf(reinterpret_cast<uintptr_t>(pointer));
        if (leaf != nullptr)
        {
            const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
            std::atomic_ref<uintptr_t>(leaf[AddressOwnership::LeafWord(address)])
                .fetch_and(~AddressOwnership::LeafBit(address), std::memory_order_release);
        }
    }

    bool Contains(const void* pointer) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uintptr_t* leaf = FindLeaf(address);
        return leaf != nullptr && (std::atomic_ref<uintptr_t>(leaf[AddressOwnership::LeafWord(address)])
                                       .load(std::memory_order_acquire) &
                                   AddressOwnership::LeafBit(address)) != 0;
    }

private:
    static_assert(sizeof(uintptr_t) == sizeof(uint64_t), "granule words are pointer-sized");

    static size_t TableBytes(int level)
    {
        return level == AddressOwnership::kInteriorLevels ? AddressOwnership::kLeafTableBytes
                                                          : AddressOwnership::InteriorTableBytes(level);
    }

    template <class Slot>
    static uintptr_t* GetOrCreate(Slot& slot, int level)
    {
        uintptr_t current = slot.load(std::memory_order_acquire);
        if (current != 0)
            return reinterpret_cast<uintptr_t*>(current);
        void* fresh = LowLevel::Calloc(1, TableBytes(level));
        if (fresh == nullptr)
            return nullptr;
        if (slot.compare_exchange_strong(current, reinterpret_cast<uintptr_t>(fresh),
                                         std::memory_order_acq_rel))
            return static_cast<uintptr_t*>(fresh);
        LowLevel::Free(fresh);
        return reinterpret_cast<uintptr_t*>(current);
    }

    uintptr_t* FindLeaf(uintptr_t address) const
    {
        using namespace AddressOwnership;
        if (!IsInRange(address))
            return nullptr;
        uintptr_t* table = reinterpret_cast<uintptr_t*>(m_Root.load(std::memory_order_acquire));
        for (int level = 0; level < kInteriorLevels && table != nullptr; ++level)
            table = reinterpret_cast<uintptr_t*>(std::atomic_ref<uintptr_t>(table[ChildIndex(address, level)])
                                                     .load(std::memory_order_acquire));
        return table;
    }

    static void FreeTable(uintptr_t table, int level)
    {
        if (table == 0)
            return;
        uintptr_t* words = reinterpret_cast<uintptr_t*>(table);
        if (level < AddressOwnership::kInteriorLevels)
        {
            const size_t children = size_t(1) << AddressOwnership::kLevelBits[level];
            for (size_t child = 1; child <= children; ++child)
                FreeTable(words[child], level + 1);
        }
        LowLevel::Free(words);
    }

    std::atomic<uintptr_t> m_Root{0};
};
