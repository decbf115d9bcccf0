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
        if (!FindPath(address) && !CreatePath(address, bookkeepingBytes))
            return false;
        for (uintptr_t* table : m_CachedPath)
            ++table[0];
        reinterpret_cast<uint64_t*>(m_CachedPath[kInteriorLevels])[LeafWord(address)] |= LeafBit(address);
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
        memcpy(path, m_CachedPath, sizeof(path)); // Contains left the path here
        reinterpret_cast<uint64_t*>(path[kInteriorLevels])[LeafWord(address)] &= ~LeafBit(address);

        for (int level = kInteriorLevels; level >= 0; --level)
        {
            if (--path[level][0] != 0)
                continue;
            m_CachedKey = kNoCachedKey;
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
        if (!IsInRange(address) || !FindPath(address))
            return false;
        return (reinterpret_cast<const uint64_t*>(m_CachedPath[kInteriorLevels])[LeafWord(address)] &
                LeafBit(address)) != 0;
    }

    bool IsEmpty() const { return m_Root == nullptr; }

    // Level kInteriorLevels is the leaf.
    static constexpr size_t TableBytes(int level)
    {
        return level == AddressOwnership::kInteriorLevels ? AddressOwnership::kLeafTableBytes
                                                          : AddressOwnership::InteriorTableBytes(level);
    }

private:
    static constexpr uintptr_t kNoCachedKey = ~uintptr_t(0);

    // Fills the cached path with the tables down to the address's leaf; false
    // when one of them does not exist. Blocks handed out one after another
    // mostly share a leaf, so the walk is usually skipped.
    bool FindPath(uintptr_t address) const
    {
        using namespace AddressOwnership;
        const uintptr_t key = address >> kLeafShift;
        if (key == m_CachedKey)
            return true;
        if (m_Root == nullptr)
            return false;
        uintptr_t* path[kInteriorLevels + 1];
        path[0] = m_Root;
        for (int level = 0; level < kInteriorLevels; ++level)
        {
            path[level + 1] = reinterpret_cast<uintptr_t*>(path[level][ChildIndex(address, level)]);
            if (path[level + 1] == nullptr)
                return false;
        }
        memcpy(m_CachedPath, path, sizeof(path));
        m_CachedKey = key;
        return true;
    }

    // Creates the missing tables down to the address's leaf, all or nothing,
    // and leaves the path cached.
    bool CreatePath(uintptr_t address, size_t& bookkeepingBytes)
    {
        using namespace AddressOwnership;
        uintptr_t* path[kInteriorLevels + 1] = {};
        int firstMissing = 0;
        path[0] = m_Root;
        // FindPath failed, so some table on the path is missing.
        while (firstMissing < kInteriorLevels && path[firstMissing] != nullptr)
        {
            path[firstMissing + 1] =
                reinterpret_cast<uintptr_t*>(path[firstMissing][ChildIndex(address, firstMissing)]);
            ++firstMissing;
        }
        for (int level = firstMissing; level <= kInteriorLevels; ++level)
        {
            path[level] = static_cast<uintptr_t*>(LowLevel::Calloc(1, TableBytes(level)));
            if (path[level] == nullptr)
            {
                for (int undo = firstMissing; undo < level; ++undo)
                    LowLevel::Free(path[undo]);
                return false;
            }
        }
        for (int level = firstMissing; level <= kInteriorLevels; ++level)
        {
            bookkeepingBytes += TableBytes(level);
            if (level == 0)
                m_Root = path[0];
            else
                path[level - 1][ChildIndex(address, level - 1)] = reinterpret_cast<uintptr_t>(path[level]);
        }
        memcpy(m_CachedPath, path, sizeof(path));
        m_CachedKey = address >> kLeafShift;
        return true;
    }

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
    mutable uintptr_t m_CachedKey = kNoCachedKey;
    mutable uintptr_t* m_CachedPath[AddressOwnership::kInteriorLevels + 1] = {};
};

// The lock-free form for allocators on the hottest path: tables are created
// with a compare-and-swap and kept until the table is destroyed, and granule
// bits are set and cleared atomically, so any thread may ask at any time.
// Because leaves never go away while the table lives, each thread remembers the
// last leaf it used and skips the walk when the next address shares it.
template <class LowLevel>
class ConcurrentAddressOwnershipTable
{
public:
    ConcurrentAddressOwnershipTable() : m_Identity(NextIdentity()) {}
    ~ConcurrentAddressOwnershipTable() { FreeTable(m_Root.load(std::memory_order_acquire), 0); }
    ConcurrentAddressOwnershipTable(const ConcurrentAddressOwnershipTable&) = delete;
    ConcurrentAddressOwnershipTable& operator=(const ConcurrentAddressOwnershipTable&) = delete;

    // False when a table cannot be allocated or the address is out of range.
    bool Insert(const void* pointer)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uintptr_t* leaf = FindLeaf(address, true);
        if (leaf == nullptr)
            return false;
        std::atomic_ref<uintptr_t>(leaf[AddressOwnership::LeafWord(address)])
            .fetch_or(AddressOwnership::LeafBit(address), std::memory_order_release);
        return true;
    }

    // Clears the address; answers whether it was marked, so of two threads
    // racing to remove one address exactly one succeeds.
    bool TestAndRemove(const void* pointer)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uintptr_t* leaf = FindLeaf(address, false);
        if (leaf == nullptr)
            return false;
        const uint64_t bit = AddressOwnership::LeafBit(address);
        return (std::atomic_ref<uintptr_t>(leaf[AddressOwnership::LeafWord(address)])
                    .fetch_and(~bit, std::memory_order_acq_rel) &
                bit) != 0;
    }

    bool Contains(const void* pointer) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uintptr_t* leaf = const_cast<ConcurrentAddressOwnershipTable*>(this)->FindLeaf(address, false);
        return leaf != nullptr && (std::atomic_ref<uintptr_t>(leaf[AddressOwnership::LeafWord(address)])
                                       .load(std::memory_order_acquire) &
                                   AddressOwnership::LeafBit(address)) != 0;
    }

private:
    static_assert(sizeof(uintptr_t) == sizeof(uint64_t), "granule words are pointer-sized");

    struct LeafCache
    {
        uint64_t identity;
        uintptr_t key;
        uintptr_t* leaf;
    };

    static uint64_t NextIdentity()
    {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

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

    // The leaf of an address, created with its path when `create` is set.
    uintptr_t* FindLeaf(uintptr_t address, bool create)
    {
        using namespace AddressOwnership;
        if (!IsInRange(address))
            return nullptr;
        // Tables are identified by a number, not their address, so a table
        // built where a destroyed one lived never sees that one's leaves.
        static thread_local LeafCache cache = {0, 0, nullptr};
        const uintptr_t key = address >> kLeafShift;
        if (cache.identity == m_Identity && cache.key == key)
            return cache.leaf;

        uintptr_t* table = create ? GetOrCreate(m_Root, 0)
                                  : reinterpret_cast<uintptr_t*>(m_Root.load(std::memory_order_acquire));
        for (int level = 0; level < kInteriorLevels && table != nullptr; ++level)
        {
            std::atomic_ref<uintptr_t> child(table[ChildIndex(address, level)]);
            table = create ? GetOrCreate(child, level + 1)
                           : reinterpret_cast<uintptr_t*>(child.load(std::memory_order_acquire));
        }
        if (table != nullptr)
            cache = {m_Identity, key, table};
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

    const uint64_t m_Identity;
    std::atomic<uintptr_t> m_Root{0};
};
