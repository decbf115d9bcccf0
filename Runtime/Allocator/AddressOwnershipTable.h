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
// A leaf counts its marked granules and an interior table its child tables, so
// marking and clearing an address touch only its leaf; the path above changes
// only when a leaf comes or goes. Not synchronised: the owner serialises every
// call.
template <class LowLevel>
class AddressOwnershipTable
{
public:
    AddressOwnershipTable() { ForgetCachedLeaves(); }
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
        uint64_t* leaf = FindLeaf(address);
        if (leaf == nullptr && (leaf = CreatePath(address, bookkeepingBytes)) == nullptr)
            return false;
        uint64_t& word = leaf[LeafWord(address)];
        const uint64_t bit = LeafBit(address);
        if ((word & bit) == 0)
        {
            word |= bit;
            ++leaf[0];
        }
        return true;
    }

    // Clears an owned address and frees every table left empty, subtracting
    // their sizes from `bookkeepingBytes`. Answers whether the address was
    // marked; one that was not is left alone.
    bool Remove(const void* pointer, size_t& bookkeepingBytes)
    {
        using namespace AddressOwnership;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uint64_t* leaf = IsInRange(address) ? FindLeaf(address) : nullptr;
        if (leaf == nullptr)
            return false;
        uint64_t& word = leaf[LeafWord(address)];
        const uint64_t bit = LeafBit(address);
        if ((word & bit) == 0)
            return false;
        word &= ~bit;
        if (--leaf[0] == 0)
            ReleaseLeaf(address, bookkeepingBytes);
        return true;
    }

    bool Contains(const void* pointer) const
    {
        using namespace AddressOwnership;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        const uint64_t* leaf = IsInRange(address) ? FindLeaf(address) : nullptr;
        return leaf != nullptr && (leaf[LeafWord(address)] & LeafBit(address)) != 0;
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
    // Live blocks are spread over a few neighbouring leaves, so a handful of
    // remembered leaves spares most walks.
    static constexpr int kCachedLeaves = 8;

    struct CachedLeaf
    {
        uintptr_t key;
        uint64_t* leaf;
    };

    static uintptr_t LeafKey(uintptr_t address) { return address >> AddressOwnership::kLeafShift; }
    static size_t CacheSlot(uintptr_t key) { return key & (kCachedLeaves - 1); }

    void ForgetCachedLeaves() const
    {
        for (CachedLeaf& entry : m_CachedLeaves)
            entry = {kNoCachedKey, nullptr};
    }

    // The address's leaf, or null when a table on its path does not exist.
    uint64_t* FindLeaf(uintptr_t address) const
    {
        using namespace AddressOwnership;
        const uintptr_t key = LeafKey(address);
        CachedLeaf& entry = m_CachedLeaves[CacheSlot(key)];
        if (entry.key == key)
            return entry.leaf;
        uintptr_t* table = m_Root;
        for (int level = 0; level < kInteriorLevels && table != nullptr; ++level)
            table = reinterpret_cast<uintptr_t*>(table[ChildIndex(address, level)]);
        if (table != nullptr)
            entry = {key, reinterpret_cast<uint64_t*>(table)};
        return reinterpret_cast<uint64_t*>(table);
    }

    // Creates the missing tables down to the address's leaf, all or nothing.
    uint64_t* CreatePath(uintptr_t address, size_t& bookkeepingBytes)
    {
        using namespace AddressOwnership;
        uintptr_t* path[kInteriorLevels + 1] = {};
        int firstMissing = 0;
        path[0] = m_Root;
        while (path[firstMissing] != nullptr)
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
                return nullptr;
            }
        }
        for (int level = firstMissing; level <= kInteriorLevels; ++level)
        {
            bookkeepingBytes += TableBytes(level);
            if (level == 0)
            {
                m_Root = path[0];
            }
            else
            {
                path[level - 1][ChildIndex(address, level - 1)] = reinterpret_cast<uintptr_t>(path[level]);
                ++path[level - 1][0];
            }
        }
        uint64_t* leaf = reinterpret_cast<uint64_t*>(path[kInteriorLevels]);
        m_CachedLeaves[CacheSlot(LeafKey(address))] = {LeafKey(address), leaf};
        return leaf;
    }

    // Frees the emptied leaf of `address` and every table above it left
    // without children.
    void ReleaseLeaf(uintptr_t address, size_t& bookkeepingBytes)
    {
        using namespace AddressOwnership;
        uintptr_t* path[kInteriorLevels + 1];
        path[0] = m_Root;
        for (int level = 0; level < kInteriorLevels; ++level)
            path[level + 1] = reinterpret_cast<uintptr_t*>(path[level][ChildIndex(address, level)]);

        CachedLeaf& entry = m_CachedLeaves[CacheSlot(LeafKey(address))];
        if (entry.key == LeafKey(address))
            entry = {kNoCachedKey, nullptr};

        for (int level = kInteriorLevels; level >= 0; --level)
        {
            LowLevel::Free(path[level]);
            bookkeepingBytes -= TableBytes(level);
            if (level == 0)
            {
                m_Root = nullptr;
                break;
            }
            path[level - 1][ChildIndex(address, level - 1)] = 0;
            if (--path[level - 1][0] != 0)
                break;
        }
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
    mutable CachedLeaf m_CachedLeaves[kCachedLeaves];
};

// The lock-free form for allocators on the hottest path: tables are created
// with a compare-and-swap and kept until the table is destroyed, and granule
// bits are set and cleared atomically, so any thread may ask at any time.
// Because leaves never go away while the table lives, each thread remembers the
// last few leaves it used and skips the walk when the next address shares one.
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

    struct CachedLeaf
    {
        uint64_t identity;
        uintptr_t key;
        uintptr_t* leaf;
    };
    // Live blocks are spread over a few neighbouring leaves, so a handful of
    // remembered leaves spares most walks.
    static constexpr int kCachedLeaves = 8;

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
        static thread_local CachedLeaf cache[kCachedLeaves] = {};
        const uintptr_t key = address >> kLeafShift;
        CachedLeaf& entry = cache[key & (kCachedLeaves - 1)];
        if (entry.identity == m_Identity && entry.key == key)
            return entry.leaf;

        uintptr_t* table = create ? GetOrCreate(m_Root, 0)
                                  : reinterpret_cast<uintptr_t*>(m_Root.load(std::memory_order_acquire));
        for (int level = 0; level < kInteriorLevels && table != nullptr; ++level)
        {
            std::atomic_ref<uintptr_t> child(table[ChildIndex(address, level)]);
            table = create ? GetOrCreate(child, level + 1)
                           : reinterpret_cast<uintptr_t*>(child.load(std::memory_order_acquire));
        }
        if (table != nullptr)
            entry = {m_Identity, key, table};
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
