/*
 * Translates between file objects and instance ids in both directions. Two hash maps mirror each
 * other, so each change to a pair is made in both. One file at a time may instead own a reserved
 * run of ids, which is worked out by arithmetic and consulted before the maps. New ids and new
 * ranges both start above m_HighestInstanceID, which only grows.
 */
#include "Runtime/Serialize/Remapper.h"

#include "Runtime/BaseClasses/Object.h"

#include <limits>

#include <algorithm>

namespace
{
// File index -1 is never mapped, so its identifiers can mark free slots.
constexpr SerializedObjectIdentifier kEmptyIdentifier{-1, 0};
constexpr SerializedObjectIdentifier kDeletedIdentifier{-1, 1};
} // namespace

Remapper::Remapper()
    : m_IdentifierToInstanceID(0, SerializedObjectIdentifierHash(), std::equal_to<SerializedObjectIdentifier>(),
                               IdentifierToInstanceID::allocator_type(kMemSerialization)),
      m_InstanceIDToIdentifier(0, InstanceIDHash(), std::equal_to<int32_t>(),
                               InstanceIDToIdentifier::allocator_type(kMemSerialization))
{
    // dense_hash_map needs its empty key before the first insertion and its deleted key before the
    // first erase. Neither key may then be stored or looked up, which is why the methods below
    // filter them out.
    m_IdentifierToInstanceID.set_empty_key(kEmptyIdentifier);
    m_IdentifierToInstanceID.set_deleted_key(kDeletedIdentifier);
    m_InstanceIDToIdentifier.set_empty_key(kInstanceIDMapEmptyKey);
    m_InstanceIDToIdentifier.set_deleted_key(kInstanceIDMapDeletedKey);
    // Destroying a file's objects forgets their pairs and loading them again
    // maps them anew: tables that shrank on the way down would be rebuilt
    // at every size on the way back up, so they keep their high-water size.
    m_IdentifierToInstanceID.min_load_factor(0.0f);
    m_InstanceIDToIdentifier.min_load_factor(0.0f);
}

Remapper::~Remapper() = default;

bool Remapper::IsInRange(int32_t instanceID) const
{
    // Ids of the range are even; an odd id in between names nothing.
    return m_RangeFileIndex != -1 && instanceID >= m_RangeStart && instanceID <= m_RangeEnd &&
           ((instanceID - m_RangeStart) & 1) == 0;
}

// Undoes the arithmetic of GetOrCreateInstanceID: with a range starting at 102, id 108 is local id
// (108 - 102) / 2 = 3. The answer does not tell whether the file really holds such an object.
bool Remapper::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                      SerializedObjectIdentifier& identifier) const
{
    if (IsInRange(instanceID))
    {
        identifier.serializedFileIndex = m_RangeFileIndex;
        identifier.localIdentifierInFile = (instanceID - m_RangeStart) / 2;
        return true;
    }
    const auto found = instanceID == kInstanceIDMapEmptyKey || instanceID == kInstanceIDMapDeletedKey
                           ? m_InstanceIDToIdentifier.end()
                           : m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
    {
        identifier = SerializedObjectIdentifier{};
        return false;
    }
    identifier = found->second;
    return true;
}

bool Remapper::IsMapped(int32_t instanceID) const
{
    if (IsInRange(instanceID))
        return true;
    // The reserved keys can never be looked up.
    return instanceID != kInstanceIDMapEmptyKey && instanceID != kInstanceIDMapDeletedKey &&
           m_InstanceIDToIdentifier.count(instanceID) != 0;
}

int32_t Remapper::GetOrCreateInstanceID(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    // With m_RangeStart 102 and a highest local id of 5, local id 3 gives 108 and local id 6 falls
    // through to the maps.
    const int64_t localID = identifier.localIdentifierInFile;
    // Local ids outside the reserved span go through the maps, so no id is
    // ever computed past the range.
    if (identifier.serializedFileIndex == m_RangeFileIndex && localID >= 0 && localID <= m_RangeHighestLocalID)
        return m_RangeStart + static_cast<int32_t>(localID) * 2;

    const auto found = m_IdentifierToInstanceID.find(identifier);
    if (found != m_IdentifierToInstanceID.end())
        return found->second;
    // Out of positive ids: the object cannot be named, so it reads as absent.
    if (m_HighestInstanceID > std::numeric_limits<int32_t>::max() - 2)
        return 0;
    // Steps of two keep the parity of the counter, so starting from 0 the ids are 2, 4, 6 and so
    // on.
    m_HighestInstanceID += 2;
    m_IdentifierToInstanceID.insert(std::make_pair(identifier, m_HighestInstanceID));
    m_InstanceIDToIdentifier.insert(std::make_pair(m_HighestInstanceID, identifier));
    return m_HighestInstanceID;
}

void Remapper::Insert(const SerializedObjectIdentifier& identifier, int32_t instanceID)
{
    if (identifier.serializedFileIndex == -1 || instanceID == kInstanceIDMapEmptyKey ||
        instanceID == kInstanceIDMapDeletedKey)
        return;
    // Both old pairs must go first, because insert leaves an existing key's value alone and the
    // maps would disagree. With A mapped to 10 and B to 12, Insert(A, 12) drops B's pair, then A's
    // pair with 10, and leaves only A with 12.
    Remove(instanceID);
    const auto found = m_IdentifierToInstanceID.find(identifier);
    if (found != m_IdentifierToInstanceID.end())
        Remove(found->second);
    m_IdentifierToInstanceID.insert(std::make_pair(identifier, instanceID));
    m_InstanceIDToIdentifier.insert(std::make_pair(instanceID, identifier));
}

void Remapper::Remove(int32_t instanceID)
{
    if (instanceID == kInstanceIDMapEmptyKey || instanceID == kInstanceIDMapDeletedKey)
        return;
    const auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
        return;
    // The identifier is read through the iterator, so the entry it points at is erased last.
    m_IdentifierToInstanceID.erase(found->second);
    m_InstanceIDToIdentifier.erase(found);
}

// Walks the whole table, so the cost follows all mapped objects and not just this file's. Objects
// of a reserved range have no entries and do not appear. Pairs sort by local id, as it comes
// first.
std::vector<std::pair<int64_t, int32_t>> Remapper::MappedObjectsOfFile(int32_t fileIndex) const
{
    std::vector<std::pair<int64_t, int32_t>> objects;
    for (const auto& [identifier, instanceID] : m_IdentifierToInstanceID)
    {
        if (identifier.serializedFileIndex == fileIndex)
            objects.emplace_back(identifier.localIdentifierInFile, instanceID);
    }
    std::sort(objects.begin(), objects.end());
    return objects;
}

void Remapper::RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedInstanceIDs)
{
    // The loop runs over a sorted copy, so erasing from both maps does not disturb the walk.
    for (const auto& [localID, instanceID] : MappedObjectsOfFile(fileIndex))
    {
        removedInstanceIDs.push_back(instanceID);
        m_InstanceIDToIdentifier.erase(instanceID);
        m_IdentifierToInstanceID.erase(SerializedObjectIdentifier{fileIndex, localID});
    }
}

// Adds to the caller's set without clearing it, and skips ids whose object is not loaded at
// present.
void Remapper::CollectLiveObjectsOfFile(int32_t fileIndex, std::set<int32_t>& instanceIDs) const
{
    for (const auto& [localID, instanceID] : MappedObjectsOfFile(fileIndex))
    {
        if (FindLiveObject(instanceID) != nullptr)
            instanceIDs.insert(instanceID);
    }
}

bool Remapper::ReserveInstanceIDRange(int32_t fileIndex, int64_t highestLocalID)
{
    if (m_RangeFileIndex != -1 || fileIndex == -1 || highestLocalID < 0 ||
        highestLocalID > std::numeric_limits<int32_t>::max())
        return false;
    // Computed in 64 bits so that the limit check sees the true end; the bound on highestLocalID
    // above keeps the doubling from overflowing. With a highest id of 100 and highestLocalID 5,
    // the range is 102 to 112.
    const int64_t start = static_cast<int64_t>(m_HighestInstanceID) + 2;
    const int64_t end = start + highestLocalID * 2;
    if (end > std::numeric_limits<int32_t>::max())
        return false;
    m_RangeStart = static_cast<int32_t>(start);
    m_RangeEnd = static_cast<int32_t>(end);
    m_RangeFileIndex = fileIndex;
    m_RangeHighestLocalID = highestLocalID;
    // Ids allocated later start past the range: 114 after a range that ends at 112.
    m_HighestInstanceID = m_RangeEnd;
    return true;
}

// m_HighestInstanceID stays where it is, so ids of the dropped range are not allocated again to
// other objects.
void Remapper::ClearInstanceIDRange()
{
    m_RangeStart = 0;
    m_RangeEnd = 0;
    m_RangeFileIndex = -1;
    m_RangeHighestLocalID = 0;
}

// A floor below the current value changes nothing, since lowering it could hand out an id already
// in use. After a raise to 10000 the next new id is 10002.
void Remapper::RaiseHighestInstanceID(int32_t floor)
{
    if (m_HighestInstanceID < floor)
        m_HighestInstanceID = floor;
}
