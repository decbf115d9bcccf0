#include "Runtime/BaseClasses/Object.h"

#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/BaseClasses/ScriptingObjectLinks.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
constexpr int32_t kInstanceIDCounterFloor = -10000;
constexpr uint32_t kLabelMask = (1u << Object::kMemLabelBits) - 1;

bool InsertIntoMap(Object* object)
{
    InstanceIDMap* map = GetInstanceIDMap();
    const int32_t instanceID = object->GetInstanceID();
    if (map == nullptr || instanceID == kInstanceIDMapEmptyKey || instanceID == kInstanceIDMapDeletedKey)
    {
        ReportLogMessage(FormatString("Instance id %d cannot be registered.", instanceID).c_str(), 0, "", 0,
                         kLogModeError, instanceID);
        return false;
    }
    if (!map->insert(std::make_pair(instanceID, object)).second)
    {
        ReportLogMessage(
            FormatString("Instance id %d is already registered to another object; the new object stays "
                         "unregistered.",
                         instanceID)
                .c_str(),
            0, "", 0, kLogModeError, instanceID);
        return false;
    }
    return true;
}

int32_t TakeNextInstanceID()
{
    int32_t& counter = GetInstanceIDCounter();
    counter -= 2;
    return counter;
}
} // namespace

Object::Object(MemLabelId label, ObjectCreationMode)
    : m_InstanceID(0), m_Flags(static_cast<uint32_t>(label) & kLabelMask), m_EventList(nullptr),
      m_ScriptGCHandle(0), m_ScriptObject(nullptr)
{
}

Object::~Object() = default;

void Object::RegisterClass()
{
    RegisterClassRTTI(kClassID, kNoClassID, GetClassStringStatic(), static_cast<int32_t>(sizeof(Object)),
                      nullptr, kIsAbstract);
}

const char* Object::GetName() const
{
    return "";
}

void Object::SetHideFlags(uint32_t flags)
{
    m_Flags =
        (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) | ((flags & kHideFlagsMask) << kHideFlagsShift);
}

const char* Object::GetClassName() const
{
    return ClassIDToName(GetCachedClassID());
}

void Object::SetCachedClassID(int32_t classID)
{
    m_Flags = (m_Flags & ((1u << kClassIDShift) - 1)) |
              ((static_cast<uint32_t>(classID) & kClassIDMask) << kClassIDShift);
}

void Object::StoreInstanceID(Object* object, int32_t instanceID)
{
    object->m_InstanceID = instanceID;
    object->SetCachedClassID(object->GetClassID());
}

void Object::SetCachedScriptingObject(ScriptingObjectPtr scriptObject)
{
    ScriptingObjectLinks* links = GetScriptingObjectLinks();
    if (scriptObject != nullptr)
    {
        if (links == nullptr)
        {
            ReportLogMessage("A script object cannot be linked while no scripting runtime is running.", 0, "",
                             0, kLogModeError, m_InstanceID);
            return;
        }
        m_ScriptGCHandle = links->CreateStrongHandle(scriptObject);
        m_ScriptObject.store(scriptObject, std::memory_order_release);
        return;
    }
    ScriptingObjectPtr linked = m_ScriptObject.load(std::memory_order_relaxed);
    if (linked == nullptr)
        return;
    if (links != nullptr)
    {
        links->ClearNativeObject(linked);
        links->FreeHandle(m_ScriptGCHandle);
    }
    m_ScriptGCHandle = 0;
    m_ScriptObject.store(nullptr, std::memory_order_release);
}

Object* Object::Produce(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode)
{
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    if (rtti == nullptr || rtti->factory == nullptr)
        return nullptr;
    Object* object = rtti->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0)
    {
        StoreInstanceID(object, instanceID);
        if (mode == kCreateObjectDefault)
            RegisterLoadedObject(object);
        else if (mode == kCreateObjectDefaultNoLock)
            InsertIntoMap(object);
        return object;
    }
    if (mode == kCreateObjectDefaultNoLock)
    {
        StoreInstanceID(object, TakeNextInstanceID());
        InsertIntoMap(object);
        return object;
    }
    return AllocateInstanceID(object);
}

Object* Object::AllocateInstanceID(Object* object)
{
    Mutex::AutoLock lock(GetObjectMutex());
    StoreInstanceID(object, TakeNextInstanceID());
    InsertIntoMap(object);
    return object;
}

int32_t Object::ReserveInstanceID()
{
    return TakeNextInstanceID();
}

bool Object::RegisterInstanceID(Object* object)
{
    return InsertIntoMap(object);
}

bool Object::RegisterLoadedObject(Object* object)
{
    Mutex::AutoLock lock(GetObjectMutex());
    return InsertIntoMap(object);
}

bool Object::SetClassAndRegister(Object* object)
{
    object->SetCachedClassID(object->GetClassID());
    return InsertIntoMap(object);
}

void Object::SetIsPersistent(Object* object, bool persistent)
{
    const uint32_t bit = 1u << kPersistentShift;
    object->m_Flags = persistent ? (object->m_Flags | bit) : (object->m_Flags & ~bit);
}

void Object::AdvanceInstanceIDCounter()
{
    int32_t& counter = GetInstanceIDCounter();
    if (counter >= kInstanceIDCounterFloor + 1)
        counter = kInstanceIDCounterFloor;
}
