#include "Runtime/BaseClasses/ObjectTables.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Modules/InitCleanup.h"

#include <atomic>
#include <new>

namespace
{
constexpr int32_t kFirstInstanceIDCounter = -10;

// Built before main so that the first object of the run can lock it.
Mutex s_ObjectMutex;
int32_t s_InstanceIDCounter = kFirstInstanceIDCounter;
InstanceIDMap* s_InstanceIDMap = nullptr;
// Relaxed: the table itself is written under the object mutex or by the one
// thread that owns it.
std::atomic<uint64_t> s_LiveObjectTableStamp{0};
MemoryPool* s_EventNodePool = nullptr;
int32_t s_ImmediateDestroyForbidden = 0;

void InitializeObjectTablesCallback(void*)
{
    InitializeObjectTables();
}
void CleanupObjectTablesCallback(void*)
{
    CleanupObjectTables();
}

const bool s_ObjectTablesRegistered =
    (RegisterInitCleanupCallbacks(&InitializeObjectTablesCallback, &CleanupObjectTablesCallback, 0, nullptr),
     true);
} // namespace

Mutex& GetObjectMutex()
{
    return s_ObjectMutex;
}

int32_t& GetInstanceIDCounter()
{
    return s_InstanceIDCounter;
}

InstanceIDMap* GetInstanceIDMap()
{
    return s_InstanceIDMap;
}

void AdvanceLiveObjectTableStamp()
{
    s_LiveObjectTableStamp.fetch_add(1, std::memory_order_relaxed);
}

uint64_t GetLiveObjectTableStamp()
{
    return s_LiveObjectTableStamp.load(std::memory_order_relaxed);
}

MemoryPool* GetEventNodePool()
{
    return s_EventNodePool;
}

void InitializeObjectTables()
{
    if (s_InstanceIDMap != nullptr)
        return;
    // A run starts counting afresh.
    s_InstanceIDCounter = kFirstInstanceIDCounter;
    CreateClassRegistryTables();

    void* mapMemory = NewWithLabel(sizeof(InstanceIDMap), kMemBaseObject, 16, "", __LINE__);
    // The map keeps its occupancy below one half: one item fewer than half the
    // bucket count gives exactly that many buckets.
    s_InstanceIDMap =
        new (mapMemory) InstanceIDMap(kInstanceIDMapInitialBuckets / 2 - 1, InstanceIDMap::hasher(),
                                      InstanceIDMap::key_equal(), InstanceIDMap::allocator_type(kMemSTL));
    s_InstanceIDMap->set_empty_key(kInstanceIDMapEmptyKey);
    s_InstanceIDMap->set_deleted_key(kInstanceIDMapDeletedKey);
    // Objects come and go by the thousand with each load and unload: the
    // map keeps its high-water size instead of shrinking after a mass
    // destroy and rebuilding itself at every size on the next load.
    s_InstanceIDMap->min_load_factor(0.0f);

    void* poolMemory = NewWithLabel(sizeof(MemoryPool), kMemManager, 16, "", __LINE__);
    s_EventNodePool =
        new (poolMemory) MemoryPool(false, "EventManager", sizeof(EventNode), 4096, kMemPoolAlloc, 16);
}

void CleanupObjectTables()
{
    if (s_InstanceIDMap != nullptr)
    {
        s_InstanceIDMap->~InstanceIDMap();
        FreeWithLabel(s_InstanceIDMap, kMemBaseObject);
        s_InstanceIDMap = nullptr;
        AdvanceLiveObjectTableStamp();
    }
    DestroyClassRegistryTables();
    if (s_EventNodePool != nullptr)
    {
        s_EventNodePool->~MemoryPool();
        FreeWithLabel(s_EventNodePool, kMemManager);
        s_EventNodePool = nullptr;
    }
}

void LockObjectMutex()
{
    s_ObjectMutex.Lock();
}

void UnlockObjectMutex()
{
    s_ObjectMutex.Unlock();
}

void SetImmediateDestroyForbidden(int32_t value)
{
    s_ImmediateDestroyForbidden = value;
}

int32_t IsImmediateDestroyForbidden()
{
    return s_ImmediateDestroyForbidden;
}
