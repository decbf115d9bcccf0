/*
 * Answers the script calls on engine objects by turning the script reference into a native object,
 * handing the work to the engine and converting the result back. Two conversions are used: the
 * plain one where the call needs an object to work on, and the OrNull one where a missing object
 * is passed on or tested. Inside this namespace ::Object is the engine's class, while
 * brisol::Object is the script-side one. No state is kept here.
 */
#include "Runtime/Mono/ObjectInternalCalls.h"

#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/HierarchyPathText.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectHelpers.h"
#include "Runtime/Transform/RuntimeSceneManager.h"

namespace ObjectInternalCalls
{

ScriptingObjectRef Internal_CloneSingle(brisol::Object* data)
{
    // The script gets the wrapper of the new copy, not of the source object.
    return ScriptingWrapperFor(CloneObject(*ScriptingObjectToNative<::Object>(data)));
}

ScriptingObjectRef INTERNAL_CALL_Internal_InstantiateSingle(brisol::Object* data, const Vector3f* position,
                                                            const Quaternionf* rotation)
{
    return ScriptingWrapperFor(CloneObjectAt(*ScriptingObjectToNative<::Object>(data), *position, *rotation));
}

void Destroy(brisol::Object* object, float delay)
{
    // Passes on the instance ID rather than a pointer, so the delayed request does not depend on
    // an address that may be gone when the delay ends.
    DestroyDelayed(ScriptingObjectGetInstanceID(object), delay);
}

void DestroyImmediate(brisol::Object* object, int32_t allowDestroyingAssets)
{
    // Null is passed through here, and the script's integer flag becomes a native bool.
    DestroyObjectImmediate(ScriptingObjectToNativeOrNull<::Object>(object),
                           ScriptingBoolToNative(allowDestroyingAssets));
}

ScriptingArrayRef FindObjectsOfType(brisol::Object* type)
{
    // The second argument is the only difference between the two searches: 1 here keeps to scene
    // objects, 0 below lets assets in.
    return FindAllObjectsOfType(type, 1);
}

ScriptingArrayRef FindObjectsOfTypeIncludingAssets(brisol::Object* type)
{
    return FindAllObjectsOfType(type, 0);
}

ScriptingStringRef get_name(brisol::Object* self)
{
    return ScriptingStringFromCString(ScriptingObjectToNative<::Object>(self)->GetName());
}

void set_name(brisol::Object* self, brisol::String* name)
{
    ::Object* object = ScriptingObjectToNative<::Object>(self);
    // The UTF-8 text is a temporary that lives until the end of this statement, so the pointer is
    // valid only during the SetName call.
    object->SetName(ICallString(name).ToUTF8().c_str());
}

void DontDestroyOnLoad(brisol::Object* target)
{
    // A null target is skipped, since the scene manager takes a reference.
    if (::Object* object = ScriptingObjectToNativeOrNull<::Object>(target))
        GetRuntimeSceneManager().DontDestroyOnLoad(*object);
}

int32_t get_hideFlags(brisol::Object* self)
{
    return static_cast<int32_t>(ScriptingObjectToNative<::Object>(self)->GetHideFlags());
}

void set_hideFlags(brisol::Object* self, int32_t flags)
{
    ScriptingObjectToNative<::Object>(self)->SetHideFlags(static_cast<uint32_t>(flags));
}

ScriptingStringRef ToString(brisol::Object* self)
{
    // Null goes through to the description function, so a script can ask for the text of a missing
    // object too.
    return ScriptingStringFromNative(GetObjectDescription(ScriptingObjectToNativeOrNull<::Object>(self)));
}

int32_t DoesObjectWithInstanceIDExist(int32_t instanceID)
{
    // Zero is answered at once, without taking the lock or asking the persistent manager.
    if (instanceID == 0)
        return 0;
    // The lookup runs under the object mutex. Nothing releases the lock automatically, so a return
    // added before the unlock would leave it held.
    LockObjectMutex();
    // Only the yes or no is kept, so no object pointer is used after the lock is released.
    const bool loaded = FindLiveObject(instanceID) != nullptr;
    UnlockObjectMutex();
    if (loaded)
        return 1;
    // An object that is not in memory still counts as existing if the persistent manager could
    // load it. Without a manager the answer is 0. The mutex is already released when the manager
    // is asked.
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    return ScriptingBoolFromNative(manager != nullptr && manager->IsObjectLoadable(instanceID));
}

} // namespace ObjectInternalCalls
