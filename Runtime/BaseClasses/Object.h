#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ObjectDefines.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class StreamWriteTransfer;
class StreamReadTransfer;
class PPtrRemapTransfer;
class TypeTreeGenTransfer;
class SwappedStreamReadTransfer;
class SafeReadTransfer;

// Why AwakeFromLoad runs.
enum AwakeFromLoadMode : int32_t
{
    kAwakeFromLoadInactive = 0, // attached to an inactive game object
    kDidLoadFromDisk = 3,       // loaded, or reloaded from disk
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
    kActivateAwakeFromLoad = 8, // its game object is or becomes active
};

// Ids of the events an object sends to the listeners hung on it.
enum ObjectEventID : int32_t
{
    kWillDestroyEvent = 2,             // listeners must drop every pointer to the object
    kAnimatorClearedBindingsEvent = 3, // the animator dropped its bindings
};

using ObjectEventCallback = void (*)(void* userData, class Object* sender, int32_t eventID);

struct EventNode
{
    void* userData;
    EventNode* next;
    ObjectEventCallback callback;
};

// The script-side twin of an object, owned by the scripting runtime.
using ScriptingObjectPtr = void*;

// The root of every engine object: its instance id names it for the whole run;
// the flags word carries its memory label, hide flags, persistence and class.
class Object
{
public:
    // Object has no factory and no base; every other class declares itself with
    // ORVEX_DECLARE_CLASS.
    using Super = void;
    static constexpr int32_t kClassID = ClassID::Object;
    static constexpr bool kIsAbstract = true;
    static const char* GetClassStringStatic() { return "Object"; }
    static void RegisterClass();

    static constexpr int kMemLabelBits = 12;
    static constexpr int kHideFlagsShift = 14;
    static constexpr uint32_t kHideFlagsMask = 0x3F;
    static constexpr int kPersistentShift = 20;
    static constexpr int kClassIDShift = 21;
    static constexpr uint32_t kClassIDMask = 0x7FF;

    Object(MemLabelId label, ObjectCreationMode mode);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Called after the object has left the instance-id map, before its destructor.
    virtual void Cleanup() {}
    virtual void AwakeFromLoad(AwakeFromLoadMode) {}
    // Right after the object's data was read, possibly on the loading thread.
    virtual void PrepareAfterRead() {}
    virtual void CheckConsistency() {}
    // Sets the serialized fields to their defaults.
    virtual void Reset() {}
    virtual void ResetAfterAdd() {}
    virtual const char* GetName() const;
    virtual void SetName(const char*) {}
    // Keeps the low six bits.
    virtual void SetHideFlags(uint32_t flags);
    // Extra bytes of run-time data, for memory statistics.
    virtual size_t GetRuntimeMemorySize() const { return 0; }
    virtual int32_t GetClassID() const { return kClassID; }
    virtual void SetCachedScriptingObject(ScriptingObjectPtr scriptObject);
    virtual bool IsScriptSerialized() const { return false; }

    // One overload per transfer kind; each runs the class's Transfer template.
    // Object has no serialized fields.
    virtual void Transfer(StreamWriteTransfer&) {}
    virtual void Transfer(StreamReadTransfer&) {}
    virtual void Transfer(PPtrRemapTransfer&) {}
    virtual void Transfer(TypeTreeGenTransfer&) {}
    virtual void Transfer(SwappedStreamReadTransfer&) {}
    virtual void Transfer(SafeReadTransfer&) {}
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

    int32_t GetInstanceID() const { return m_InstanceID; }
    MemLabelId GetMemoryLabel() const
    {
        return static_cast<MemLabelId>(m_Flags & ((1u << kMemLabelBits) - 1));
    }
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & kHideFlagsMask; }
    bool IsPersistent() const { return ((m_Flags >> kPersistentShift) & 1u) != 0; }
    // The class id written at registration (0 before).
    int32_t GetCachedClassID() const { return static_cast<int32_t>(m_Flags >> kClassIDShift); }
    // The registered name of the cached class id, or the empty text.
    const char* GetClassName() const;
    bool IsDerivedFrom(int32_t classID) const { return IsClassDerivedFrom(GetCachedClassID(), classID); }

    EventNode* GetEventList() const { return m_EventList; }
    ScriptingObjectPtr GetCachedScriptingObject() const
    {
        return m_ScriptObject.load(std::memory_order_acquire);
    }
    uint32_t GetScriptGCHandle() const { return m_ScriptGCHandle; }

    // Creation and registration.
    static Object* Produce(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode);
    static Object* AllocateInstanceID(Object* object);
    static int32_t ReserveInstanceID();
    // False when the id was already taken: the first object stays registered
    // and this one does not enter the map.
    static bool RegisterInstanceID(Object* object);
    static bool RegisterLoadedObject(Object* object);
    static bool SetClassAndRegister(Object* object);
    static void SetIsPersistent(Object* object, bool persistent);
    // Moves the run-time counter below the global managers' range once.
    static void AdvanceInstanceIDCounter();
    static void CleanupBeforeDelete(Object* object);

    // Events.
    static void AddEvent(Object* object, ObjectEventCallback callback, void* userData);
    static void RemoveEvent(Object* object, ObjectEventCallback callback, void* userData);
    static bool HasEvent(const Object* object, ObjectEventCallback callback, void* userData);
    // Calls every listener, newest first. A listener may remove its own node,
    // no other.
    static void InvokeEvent(Object* object, int32_t eventID);

protected:
    void SetCachedClassID(int32_t classID);

private:
    static void StoreInstanceID(Object* object, int32_t instanceID);

    int32_t m_InstanceID;
    uint32_t m_Flags;
    EventNode* m_EventList;
    uint32_t m_ScriptGCHandle;
    // Written under the object mutex, read without it by the bridge's fast
    // path, hence atomic.
    std::atomic<ScriptingObjectPtr> m_ScriptObject;
};

// Destruction. Null does nothing in each.
// Unpersists the object in its file (if any), then deletes it under the mutex.
void DeleteSingleObject(Object* object);
void DestroyObjectByInstanceID(int32_t instanceID);
void DeleteObjectUnderLock(Object* object);
// Cleanup, destructor, free. The caller holds the object mutex.
void DeleteObjectInternal(Object* object);
// Destructor and free only, for objects whose cleanup already ran.
void DeleteObjectMemory(Object* object);

// Lookups. Ids without an object give null.
Object* ReadPersistentObject(int32_t instanceID);
Object* InstanceIDToObjectForRead(int32_t instanceID, bool threadSafe);
Object* InstanceIDToObjectLocked(int32_t instanceID, bool locked);
bool IsInstanceIDLoadable(int32_t instanceID);
void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID);
int32_t PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID);
void ClearRegisteredInstanceIDs(int32_t* instanceIDs, size_t count);
void FindObjectsOfClassID(int32_t classID, dynamic_array<Object*>& output, bool sorted);
void FindInstanceIDsOfClassID(int32_t classID, dynamic_array<int32_t>& output, bool sorted);
// The live object of the id, or null; never loads.
Object* FindLiveObject(int32_t instanceID);
// Advances whenever an object leaves the live-object table (and when the
// table is destroyed): an object found for an id is still the one it
// names while this is unchanged, as a registration never replaces an entry.
uint64_t GetLiveObjectTableStamp();

void LockObjectMutex();
void UnlockObjectMutex();

void SetImmediateDestroyForbidden(int32_t value);
int32_t IsImmediateDestroyForbidden();

// The object tables' run-time start-up and cleanup (run through the
// init/cleanup registry; exposed for engine shut-down and tests).
void InitializeObjectTables();
void CleanupObjectTables();
