#include "Runtime/Mono/ScriptingObjectHelpers.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/Transform.h"

namespace
{
void DisableBehaviours(GameObject& gameObject)
{
    // Disabling calls scripts (OnDisable), which may change the component list.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (component.IsDerivedFrom(ClassID::Behaviour))
            static_cast<Behaviour&>(component).SetEnabled(false);
    }
}

void StopBehavioursNow(Object& object)
{
    if (object.IsDerivedFrom(ClassID::Behaviour))
    {
        static_cast<Behaviour&>(object).SetEnabled(false);
        return;
    }
    if (!object.IsDerivedFrom(ClassID::GameObject))
        return;
    auto& gameObject = static_cast<GameObject&>(object);
    const int32_t instanceID = gameObject.GetInstanceID();
    DisableBehaviours(gameObject);
    // One level of children, by id: a script may destroy them meanwhile.
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
        return;
    dynamic_array<int32_t> children(kMemTempAlloc);
    for (size_t child = 0; child < transform->GetChildrenCount(); ++child)
        children.push_back(transform->GetChild(child).GetGameObject().GetInstanceID());
    for (int32_t childID : children)
    {
        if (FindLiveObject(instanceID) == nullptr)
            return;
        if (Object* child = FindLiveObject(childID))
            DisableBehaviours(static_cast<GameObject&>(*child));
    }
}
} // namespace

void DestroyDelayed(int32_t instanceID, float delay)
{
    if (!IsWorldPlaying())
    {
        ReportLogMessage(
            "Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice "
            "if you really want to destroy something in edit mode. Since this will destroy objects "
            "permanently.",
            0, "", 0, kLogModeError);
        return;
    }
    Object* object = PPtrDereference(instanceID);
    if (object == nullptr)
        return;
    if (delay <= 0.0f)
    {
        StopBehavioursNow(*object);
        // Disabling ran scripts, which may have destroyed the object already.
        object = FindLiveObject(instanceID);
        if (object == nullptr)
            return;
    }
    DestroyObjectDelayed(object, delay);
}

ScriptingObjectRef ScriptingObjectForInstanceID(int32_t instanceID, uint32_t transferFlags)
{
    if ((transferFlags & kScriptingObjectThreadedLoad) == 0)
        return ScriptingWrapperFor(PPtrDereference(instanceID));
    if (instanceID == 0)
        return nullptr;
    {
        LockObjectMutex();
        Object* loaded = FindLiveObject(instanceID);
        ScriptingObjectRef scriptObject = loaded != nullptr ? ScriptingWrapperFor(loaded) : nullptr;
        UnlockObjectMutex();
        if (loaded != nullptr)
            return scriptObject;
    }
    PersistentManagerInterface* persistent = GetPersistentManagerInterface();
    return persistent != nullptr ? ScriptingWrapperFor(persistent->ReadObject(instanceID)) : nullptr;
}

ScriptingObjectRef GetOrCreateHandleObject(ScriptingHandleRecord& record, ScriptingClassPtr klass)
{
    if (record.scriptObject != 0)
    {
        if (ScriptingObjectRef existing = ScriptingGCHandleGetTarget(record.scriptObject);
            existing.Get() != nullptr)
            return existing;
        ScriptingGCHandleFree(record.scriptObject);
        record.scriptObject = 0;
    }
    ScriptingObjectRef object = ScriptingObjectNew(klass);
    if (auto* handleObject = dynamic_cast<ScriptingHandleObject*>(object.Get()))
        handleObject->m_NativeHandle = &record;
    record.scriptObject = ScriptingGCHandleNew(object.Get());
    return object;
}
