/*
 * Takes an object apart in two steps: CleanupBeforeDelete detaches it from its event listeners,
 * the live-object table and its script twin, then DeleteObjectMemory runs the destructor and frees
 * the block. DeleteObjectInternal joins the two without locking; DeleteObjectUnderLock and
 * DestroyObjectByInstanceID hold the object mutex around it. DeleteSingleObject and
 * DestroyObjectByInstanceID deal with the persistent manager before they take that mutex.
 */
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/BaseClasses/ScriptingObjectLinks.h"

namespace
{
// Only the map's own entry for this object is erased: an object that lost a
// duplicate registration must not take the first object's entry with it.
void EraseFromMap(Object* object)
{
    if (FindLiveObject(object->GetInstanceID()) != object)
        return;
    GetInstanceIDMap()->erase(object->GetInstanceID());
    AdvanceLiveObjectTableStamp();
}

void MakeUnpersistent(int32_t instanceID, int32_t mode)
{
    if (PersistentManagerInterface* manager = GetPersistentManagerInterface())
        manager->MakeObjectUnpersistent(instanceID, mode);
}
} // namespace

void Object::CleanupBeforeDelete(Object* object)
{
    if (object == nullptr)
        return;
    if (object->m_EventList != nullptr)
    {
        // Listeners run first, while the object is still registered and keeps its id.
        InvokeEvent(object, kWillDestroyEvent);
        MemoryPool* pool = GetEventNodePool();
        for (EventNode* node = object->m_EventList; node != nullptr;)
        {
            EventNode* next = node->next;
            pool->Deallocate(node);
            node = next;
        }
        object->m_EventList = nullptr;
    }
    // Must come before the id is zeroed below, because the table entry is found through the
    // object's id.
    EraseFromMap(object);
    object->Cleanup();
    object->m_InstanceID = 0;
    if (ScriptingObjectPtr linked = object->GetCachedScriptingObject())
    {
        if (ScriptingObjectLinks* links = GetScriptingObjectLinks())
            links->ClearInstanceID(linked);
        object->SetCachedScriptingObject(nullptr);
    }
}

void DeleteObjectMemory(Object* object)
{
    if (object == nullptr)
        return;
    // The label is read from the object, so it has to be fetched before the destructor runs.
    const MemLabelId label = object->GetMemoryLabel();
    // Gives the start of the complete object even when the Object base lies at an offset in it;
    // the cast needs the object still alive.
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    FreeWithLabel(memory, label);
}

void DeleteObjectInternal(Object* object)
{
    if (object == nullptr)
        return;
    Object::CleanupBeforeDelete(object);
    DeleteObjectMemory(object);
}

void DeleteObjectUnderLock(Object* object)
{
    if (object == nullptr)
        return;
    Mutex::AutoLock lock(GetObjectMutex());
    DeleteObjectInternal(object);
}

void DeleteSingleObject(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
        MakeUnpersistent(object->GetInstanceID(), 1);
    DeleteObjectUnderLock(object);
}

void DestroyObjectByInstanceID(int32_t instanceID)
{
    MakeUnpersistent(instanceID, 0);
    Mutex::AutoLock lock(GetObjectMutex());
    // An id that names no live object gives null, which DeleteObjectInternal ignores.
    DeleteObjectInternal(FindLiveObject(instanceID));
}
