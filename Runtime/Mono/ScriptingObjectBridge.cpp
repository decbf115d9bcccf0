/*
 * Ties each native engine object to one script object and translates between the two in both
 * directions. The script side holds a native pointer and an instance id, the native side a cached
 * script object, and binding sets all three under the object mutex. A request for a wrapper first
 * tries the cached one, then makes an object of the nearest mirrored class and binds it, accepting
 * whichever object was bound first. The links object installed at start-up lets the native side
 * create and free handles and cut the script side's words.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ScriptingObjectLinks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{

// Holds no data, so one static instance serves every native object and stays valid for as long as
// it is installed. Script objects arrive as void pointers and must be brisol objects.
class BridgeObjectLinks final : public ScriptingObjectLinks
{
public:
    uint32_t CreateStrongHandle(void* scriptObject) override
    {
        return ScriptingGCHandleNew(static_cast<brisol::Object*>(scriptObject));
    }
    void FreeHandle(uint32_t handle) override { ScriptingGCHandleFree(handle); }
    void ClearInstanceID(void* scriptObject) override
    {
        ScriptingObjectSetInstanceID(static_cast<brisol::Object*>(scriptObject), 0);
    }
    void ClearNativeObject(void* scriptObject) override
    {
        auto* object = static_cast<brisol::Object*>(scriptObject);
        ScriptingObjectSetNativePtr(object, nullptr);
        // Script references to it now test false, as to any destroyed object.
        object->MarkDestroyed();
    }
};

BridgeObjectLinks s_Links;

// Engine classes derive from Object alone, so the native object's address is
// also the address of the class asked for once its class id is checked.
template <typename NativeClass>
NativeClass* NativeObjectOrRaise(brisol::Object* reference, int32_t classID)
{
    ::Object* native = ScriptingObjectGetNativePtr(reference);
    // Covers a null reference, a destroyed object and one of the wrong class alike. The raise has
    // to leave this function, as the cast after it checks nothing.
    if (native == nullptr || !native->IsDerivedFrom(classID))
        RaiseNullReferenceForObject(reference);
    return reinterpret_cast<NativeClass*>(native);
}

} // namespace

::Object* ScriptingObjectGetNativePtr(brisol::Object* scriptObject)
{
    EngineScriptObject* object = AsEngineScriptObject(scriptObject);
    return object == nullptr ? nullptr : object->m_NativeObjectPtr;
}

// Writes the script side only; the native object's cached pointer is set separately in
// BindScriptingWrapper. An object of no engine class is left untouched.
void ScriptingObjectSetNativePtr(brisol::Object* scriptObject, ::Object* nativeObject)
{
    if (EngineScriptObject* object = AsEngineScriptObject(scriptObject))
        object->m_NativeObjectPtr = nativeObject;
}

int32_t ScriptingObjectGetInstanceID(brisol::Object* scriptObject)
{
    EngineScriptObject* object = AsEngineScriptObject(scriptObject);
    return object == nullptr ? 0 : object->m_InstanceID;
}

void ScriptingObjectSetInstanceID(brisol::Object* scriptObject, int32_t instanceID)
{
    if (EngineScriptObject* object = AsEngineScriptObject(scriptObject))
        object->m_InstanceID = instanceID;
}

ScriptingObjectRef InstantiateScriptingWrapperForClassID(int32_t classID)
{
    const MonoManager* manager = GetMonoManager();
    if (manager == nullptr)
        return nullptr;
    ScriptingClassPtr klass = manager->GetScriptingClassForClassID(classID);
    // Climbs one base at a time until a mirrored class turns up. If a class and its parent have no
    // script class but the grandparent does, the grandparent's is used; reaching Object as a base
    // gives null.
    while (klass == nullptr)
    {
        classID = GetBaseClassID(classID);
        if (classID == ClassID::Object)
            return nullptr;
        klass = manager->GetScriptingClassForClassID(classID);
    }
    ScriptingObjectRef object = ScriptingObjectNew(klass);
    // Only a class with the link words can stand for a native object.
    if (AsEngineScriptObject(object.Get()) == nullptr)
        return nullptr;
    return object;
}

ScriptingObjectRef ScriptingWrapperFor(::Object* nativeObject)
{
    if (nativeObject == nullptr)
        return nullptr;
    if (nativeObject->GetCachedScriptingObject() != nullptr)
    {
        // The link is only ever cut under the object mutex, and cutting it may
        // free the script object: it is counted under the same lock, after
        // reading it again.
        LockObjectMutex();
        ScriptingObjectRef cached(static_cast<brisol::Object*>(nativeObject->GetCachedScriptingObject()));
        UnlockObjectMutex();
        // The link may have been cut between the unlocked test and the lock; then a new wrapper is
        // made below.
        if (!cached.IsNull())
            return cached;
    }
    if (nativeObject->GetCachedClassID() == ClassID::MonoBehaviour)
        return nullptr;
    // Made outside the lock, so two threads can both get here; BindScriptingWrapper settles which
    // object is kept.
    ScriptingObjectRef created = InstantiateScriptingWrapperForClassID(nativeObject->GetCachedClassID());
    if (created.IsNull())
        return nullptr;
    return BindScriptingWrapper(std::move(created), nativeObject);
}

ScriptingObjectRef BindScriptingWrapper(ScriptingObjectRef scriptObject, ::Object* nativeObject)
{
    if (nativeObject == nullptr || AsEngineScriptObject(scriptObject.Get()) == nullptr)
        return nullptr;
    LockObjectMutex();
    // Another thread won the race: its object is returned and the caller's stays unbound. The
    // reference is taken before unlocking, so the object cannot be freed in between.
    if (void* cached = nativeObject->GetCachedScriptingObject())
    {
        ScriptingObjectRef bound(static_cast<brisol::Object*>(cached));
        UnlockObjectMutex();
        return bound;
    }
    // Both link words are filled before the native object points at the script object, and all of
    // it happens under the lock, so a thread reading the link under the lock never sees it half
    // made.
    ScriptingObjectSetNativePtr(scriptObject.Get(), nativeObject);
    ScriptingObjectSetInstanceID(scriptObject.Get(), nativeObject->GetInstanceID());
    nativeObject->SetCachedScriptingObject(scriptObject.Get());
    UnlockObjectMutex();
    return scriptObject;
}

GameObject* ScriptingGetNativeGameObject(brisol::Object* reference)
{
    return NativeObjectOrRaise<GameObject>(reference, ClassID::GameObject);
}

Transform* ScriptingGetNativeTransform(brisol::Object* reference)
{
    return NativeObjectOrRaise<Transform>(reference, ClassID::Transform);
}

void DestroyObjectImmediate(::Object* nativeObject, bool)
{
    DestroyObjectWithChecks(nativeObject, false);
}

void InstallScriptingObjectLinks()
{
    SetScriptingObjectLinks(&s_Links);
}

void RemoveScriptingObjectLinks()
{
    // Links installed by someone else since then are left in place.
    if (GetScriptingObjectLinks() == &s_Links)
        SetScriptingObjectLinks(nullptr);
}
