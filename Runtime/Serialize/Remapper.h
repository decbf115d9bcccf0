#pragma once

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>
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
};

struct SerializedObjectIdentifierHash
{
    size_t operator()(const SerializedObjectIdentifier& identifier) const
    {
        const uint64_t local = static_cast<uint64_t>(identifier.localIdentifierInFile);
        uint64_t h = (local ^ (local >> 32)) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(identifier.serializedFileIndex)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 29));
    }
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
    // it; else the mapped id, allocating the next even id for a new pair (0
    // once the positive ids are used up).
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
    // Hash tables: a large load looks every reference up, and the few
    // ordered walks (a whole file) sort what they collect.
    using IdentifierToInstanceID =
        google::dense_hash_map<SerializedObjectIdentifier, int32_t, SerializedObjectIdentifierHash,
                               std::equal_to<SerializedObjectIdentifier>,
                               LabelledAllocator<std::pair<const SerializedObjectIdentifier, int32_t>>>;
    using InstanceIDToIdentifier =
        google::dense_hash_map<int32_t, SerializedObjectIdentifier, InstanceIDHash, std::equal_to<int32_t>,
                               LabelledAllocator<std::pair<const int32_t, SerializedObjectIdentifier>>>;

    bool IsInRange(int32_t instanceID) const;
    // The file's mapped objects, by local id.
    std::vector<std::pair<int64_t, int32_t>> MappedObjectsOfFile(int32_t fileIndex) const;

    IdentifierToInstanceID m_IdentifierToInstanceID;
    InstanceIDToIdentifier m_InstanceIDToIdentifier;
    int32_t m_HighestInstanceID = 0;
    int32_t m_RangeStart = 0;
    int32_t m_RangeEnd = 0;
    int32_t m_RangeFileIndex = -1;
    int64_t m_RangeHighestLocalID = 0;
};
