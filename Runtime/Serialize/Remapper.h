#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryPool.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <set>
#include <utility>
#include <vector>

// An object of a serialized file: the file's index in the persistent
// manager's path table and the object's local id in that file.
struct SerializedObjectIdentifier
{
    int32_t serializedFileIndex = -1;
    int64_t localIdentifierInFile = 0;

    friend bool operator==(const SerializedObjectIdentifier&, const SerializedObjectIdentifier&) = default;
    // By file, then by local id as a signed number.
    friend bool operator<(const SerializedObjectIdentifier& a, const SerializedObjectIdentifier& b)
    {
        if (a.serializedFileIndex != b.serializedFileIndex)
            return a.serializedFileIndex < b.serializedFileIndex;
        return a.localIdentifierInFile < b.localIdentifierInFile;
    }
};

// Hands single map nodes out of one memory pool; anything larger goes to the
// pool's label directly.
template <typename T>
class RemapperNodeAllocator
{
public:
    using value_type = T;

    explicit RemapperNodeAllocator(MemoryPool& pool) noexcept : m_Pool(&pool) {}
    template <typename U>
    RemapperNodeAllocator(const RemapperNodeAllocator<U>& other) noexcept : m_Pool(&other.GetPool())
    {
    }

    T* allocate(size_t count)
    {
        void* block = count == 1 && sizeof(T) <= m_Pool->BlockSize()
                          ? m_Pool->Allocate()
                          : AllocateWithLabel(count * sizeof(T), 16, m_Pool->Label(), kAllocateOptionNone, "",
                                              __LINE__);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t count) noexcept
    {
        if (count == 1 && sizeof(T) <= m_Pool->BlockSize())
            m_Pool->Deallocate(block);
        else
            FreeWithLabelNoThrow(block, m_Pool->Label());
    }

    MemoryPool& GetPool() const noexcept { return *m_Pool; }
    template <typename U>
    bool operator==(const RemapperNodeAllocator<U>& other) const noexcept
    {
        return m_Pool == &other.GetPool();
    }

private:
    MemoryPool* m_Pool;
};

// The two-way table between objects of files and their positive instance ids.
// A pair stays known while its object is unloaded, so a reference keeps its id
// across unload and reload. A whole-file load may reserve a contiguous run of
// ids for one file, which makes its objects' ids arithmetic: no entries at
// all. Not locked: the persistent manager serialises every use.
class Remapper
{
public:
    // The highest id handed out before the run-time objects' floor moves.
    static constexpr int32_t kGlobalManagersInstanceIDFloor = 10000;

    Remapper();
    ~Remapper();
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // False (and (-1, 0)) for an id neither mapped nor inside the range.
    bool InstanceIDToSerializedObjectIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier) const;
    // 0 for file index -1; an id of the reserved range for a local id inside
    // it; else the mapped id, allocating the next even id for a new pair.
    int32_t GetOrCreateInstanceID(const SerializedObjectIdentifier& identifier);
    bool IsMapped(int32_t instanceID) const;

    // Maps the pair to a given id (a run-time object being written into a
    // file), replacing what either side was mapped to before.
    void Insert(const SerializedObjectIdentifier& identifier, int32_t instanceID);
    void Remove(int32_t instanceID);
    // Forgets every mapped object of the file, appending their ids in
    // local-id order.
    void RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedInstanceIDs);
    void CollectLiveObjectsOfFile(int32_t fileIndex, std::set<int32_t>& instanceIDs) const;

    // Reserves ids for local ids 0..highestLocalID of the file. Refused (and
    // nothing changes) while another range is active, for a negative highest
    // id, or when the range would leave the positive int32 ids.
    bool ReserveInstanceIDRange(int32_t fileIndex, int64_t highestLocalID);
    void ClearInstanceIDRange();
    bool HasInstanceIDRange() const { return m_RangeFileIndex != -1; }

    int32_t GetHighestInstanceID() const { return m_HighestInstanceID; }
    // Raises the highest id handed out to at least the floor.
    void RaiseHighestInstanceID(int32_t floor);

    size_t GetMappedCount() const { return m_InstanceIDToIdentifier.size(); }

private:
    using IdentifierToInstanceID =
        std::map<SerializedObjectIdentifier, int32_t, std::less<SerializedObjectIdentifier>,
                 RemapperNodeAllocator<std::pair<const SerializedObjectIdentifier, int32_t>>>;
    using InstanceIDToIdentifier =
        std::map<int32_t, SerializedObjectIdentifier, std::less<int32_t>,
                 RemapperNodeAllocator<std::pair<const int32_t, SerializedObjectIdentifier>>>;

    bool IsInRange(int32_t instanceID) const;

    MemoryPool m_Pool;
    IdentifierToInstanceID m_IdentifierToInstanceID;
    InstanceIDToIdentifier m_InstanceIDToIdentifier;
    int32_t m_HighestInstanceID = 0;
    int32_t m_RangeStart = 0;
    int32_t m_RangeEnd = 0;
    int32_t m_RangeFileIndex = -1;
    int64_t m_RangeHighestLocalID = 0;
};
