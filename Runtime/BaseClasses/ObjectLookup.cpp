#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/BaseClasses/RememberedObject.h"

#include <algorithm>

namespace
{
// A frame looks up the same few objects again and again: each thread keeps
// the objects it found last in a small table indexed by id, each good while
// no object left the live-object table since (a registration never replaces
// an entry, so only leaving can change what a found id names).
constexpr uint32_t kRecentLookupCount = 64;
thread_local RememberedObject<Object> t_RecentLookups[kRecentLookupCount];

RememberedObject<Object>& RecentLookupSlot(int32_t instanceID)
{
    // Ids step by two.
    return t_RecentLookups[(static_cast<uint32_t>(instanceID) >> 1) & (kRecentLookupCount - 1)];
}

Object* FindInTable(int32_t instanceID)
{
    InstanceIDMap* map = GetInstanceIDMap();
    // The reserved keys are never stored, and the library refuses to look
    // them up.
    if (map == nullptr || map->empty() || instanceID == kInstanceIDMapEmptyKey ||
        instanceID == kInstanceIDMapDeletedKey)
        return nullptr;
    InstanceIDMap::const_iterator found = map->find(instanceID);
    return found != map->end() ? found->second : nullptr;
}
} // namespace

Object* FindLiveObject(int32_t instanceID)
{
    // An empty or destroyed table got there by objects leaving, so nothing
    // kept is good then.
    return RecentLookupSlot(instanceID).Find(instanceID, FindInTable);
}

Object* ReadPersistentObject(int32_t instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    return manager != nullptr ? manager->ReadObject(instanceID) : nullptr;
}

Object* PPtrDereference(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = FindLiveObject(instanceID))
        return object;
    return ReadPersistentObject(instanceID);
}

Object* InstanceIDToObjectForRead(int32_t instanceID, bool threadSafe)
{
    if (threadSafe)
    {
        PersistentManagerInterface* manager = GetPersistentManagerInterface();
        if (manager != nullptr)
            return manager->ObjectForReadThreadSafe(instanceID);
        Mutex::AutoLock lock(GetObjectMutex());
        return FindLiveObject(instanceID);
    }
    return PPtrDereference(instanceID);
}

Object* InstanceIDToObjectLocked(int32_t instanceID, bool locked)
{
    if (!locked)
        return PPtrDereference(instanceID);
    {
        Mutex::AutoLock lock(GetObjectMutex());
        if (Object* object = FindLiveObject(instanceID))
            return object;
    }
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    return manager != nullptr ? manager->FindReadObjectThreadSafe(instanceID) : nullptr;
}

bool IsInstanceIDLoadable(int32_t instanceID)
{
    if (FindLiveObject(instanceID) != nullptr)
        return true;
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    return manager != nullptr && manager->IsObjectLoadable(instanceID);
}

void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    if (instanceID != 0 && manager != nullptr)
        manager->InstanceIDToPersistentIdentifier(instanceID, fileID, pathID);
}

int32_t PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID)
{
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    return manager != nullptr ? manager->PersistentIdentifierToInstanceID(fileID, pathID) : 0;
}

void ClearRegisteredInstanceIDs(int32_t* instanceIDs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (FindLiveObject(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

void FindObjectsOfClassID(int32_t classID, dynamic_array<Object*>& output, bool sorted)
{
    const size_t first = output.size();
    if (InstanceIDMap* map = GetInstanceIDMap())
    {
        for (const auto& entry : *map)
        {
            if (entry.second->IsDerivedFrom(classID))
                output.push_back(entry.second);
        }
    }
    if (sorted)
        std::sort(output.begin() + first, output.end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

void FindInstanceIDsOfClassID(int32_t classID, dynamic_array<int32_t>& output, bool sorted)
{
    const size_t first = output.size();
    if (InstanceIDMap* map = GetInstanceIDMap())
    {
        for (const auto& entry : *map)
        {
            if (entry.second->IsDerivedFrom(classID))
                output.push_back(entry.first);
        }
    }
    if (sorted)
        std::sort(output.begin() + first, output.end());
}
