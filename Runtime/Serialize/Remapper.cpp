#include "Runtime/Serialize/Remapper.h"

#include "Runtime/BaseClasses/Object.h"

#include <limits>

namespace
{
// Large enough for a node of either map.
constexpr size_t kNodeBlockSize = 64;
constexpr size_t kNodeBubbleSize = 16384;
} // namespace

Remapper::Remapper()
    : m_Pool(false, "Remapper pool", kNodeBlockSize, kNodeBubbleSize, kMemPoolAlloc, 16),
      m_IdentifierToInstanceID(IdentifierToInstanceID::allocator_type(m_Pool)),
      m_InstanceIDToIdentifier(InstanceIDToIdentifier::allocator_type(m_Pool))
{
}

Remapper::~Remapper() = default;

bool Remapper::IsInRange(int32_t instanceID) const
{
    // Ids of the range are even; an odd id in between names nothing.
    return m_RangeFileIndex != -1 && instanceID >= m_RangeStart && instanceID <= m_RangeEnd &&
           ((instanceID - m_RangeStart) & 1) == 0;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                      SerializedObjectIdentifier& identifier) const
{
    if (IsInRange(instanceID))
    {
        identifier.serializedFileIndex = m_RangeFileIndex;
        identifier.localIdentifierInFile = (instanceID - m_RangeStart) / 2;
        return true;
    }
    const auto found = m_InstanceIDToIdentifier.find(instanceID);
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
    return IsInRange(instanceID) || m_InstanceIDToIdentifier.count(instanceID) != 0;
}

int32_t Remapper::GetOrCreateInstanceID(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    const int64_t localID = identifier.localIdentifierInFile;
    // Local ids outside the reserved span go through the maps, so no id is
    // ever computed past the range.
    if (identifier.serializedFileIndex == m_RangeFileIndex && localID >= 0 && localID <= m_RangeHighestLocalID)
        return m_RangeStart + static_cast<int32_t>(localID) * 2;

    const auto found = m_IdentifierToInstanceID.find(identifier);
    if (found != m_IdentifierToInstanceID.end())
        return found->second;
    m_HighestInstanceID += 2;
    m_IdentifierToInstanceID.emplace(identifier, m_HighestInstanceID);
    m_InstanceIDToIdentifier.emplace(m_HighestInstanceID, identifier);
    return m_HighestInstanceID;
}

void Remapper::Insert(const SerializedObjectIdentifier& identifier, int32_t instanceID)
{
    Remove(instanceID);
    const auto found = m_IdentifierToInstanceID.find(identifier);
    if (found != m_IdentifierToInstanceID.end())
        Remove(found->second);
    m_IdentifierToInstanceID.emplace(identifier, instanceID);
    m_InstanceIDToIdentifier.emplace(instanceID, identifier);
}

void Remapper::Remove(int32_t instanceID)
{
    const auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
        return;
    m_IdentifierToInstanceID.erase(found->second);
    m_InstanceIDToIdentifier.erase(found);
}

void Remapper::RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedInstanceIDs)
{
    auto first = m_IdentifierToInstanceID.lower_bound(
        SerializedObjectIdentifier{fileIndex, std::numeric_limits<int64_t>::min()});
    auto it = first;
    for (; it != m_IdentifierToInstanceID.end() && it->first.serializedFileIndex == fileIndex; ++it)
    {
        removedInstanceIDs.push_back(it->second);
        m_InstanceIDToIdentifier.erase(it->second);
    }
    m_IdentifierToInstanceID.erase(first, it);
}

void Remapper::CollectLiveObjectsOfFile(int32_t fileIndex, std::set<int32_t>& instanceIDs) const
{
    auto it = m_IdentifierToInstanceID.lower_bound(
        SerializedObjectIdentifier{fileIndex, std::numeric_limits<int64_t>::min()});
    for (; it != m_IdentifierToInstanceID.end() && it->first.serializedFileIndex == fileIndex; ++it)
    {
        if (FindLiveObject(it->second) != nullptr)
            instanceIDs.insert(it->second);
    }
}

bool Remapper::ReserveInstanceIDRange(int32_t fileIndex, int64_t highestLocalID)
{
    if (m_RangeFileIndex != -1 || fileIndex == -1 || highestLocalID < 0 ||
        highestLocalID > std::numeric_limits<int32_t>::max())
        return false;
    const int64_t start = static_cast<int64_t>(m_HighestInstanceID) + 2;
    const int64_t end = start + highestLocalID * 2;
    if (end > std::numeric_limits<int32_t>::max())
        return false;
    m_RangeStart = static_cast<int32_t>(start);
    m_RangeEnd = static_cast<int32_t>(end);
    m_RangeFileIndex = fileIndex;
    m_RangeHighestLocalID = highestLocalID;
    m_HighestInstanceID = m_RangeEnd;
    return true;
}

void Remapper::ClearInstanceIDRange()
{
    m_RangeStart = 0;
    m_RangeEnd = 0;
    m_RangeFileIndex = -1;
    m_RangeHighestLocalID = 0;
}

void Remapper::RaiseHighestInstanceID(int32_t floor)
{
    if (m_HighestInstanceID < floor)
        m_HighestInstanceID = floor;
}
