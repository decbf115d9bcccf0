#pragma once

// One script object per native engine object: made on first demand, kept
// alive by a strong handle the native object owns, and left reading as
// destroyed (instance id 0, no native object) once the native object is gone.

#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

class Object;
class GameObject;
class Transform;

// Null for a null script object or one of no engine class.
::Object* ScriptingObjectGetNativePtr(brisol::Object* scriptObject);
void ScriptingObjectSetNativePtr(brisol::Object* scriptObject, ::Object* nativeObject);
// 0 for a null script object or one of no engine class.
int32_t ScriptingObjectGetInstanceID(brisol::Object* scriptObject);
void ScriptingObjectSetInstanceID(brisol::Object* scriptObject, int32_t instanceID);

// A new script object (no constructor run) of the script class that mirrors
// the class id or its nearest base that has one; null when there is none.
ScriptingObjectRef InstantiateScriptingWrapperForClassID(int32_t classID);
// The native object's script object, made and bound when needed; null for
// null, for a behaviour (which makes its own) and when no class mirrors it.
ScriptingObjectRef ScriptingWrapperFor(::Object* nativeObject);
// Binds a fresh script object to the native object unless another thread
// bound one first; answers the script object that ends up bound.
ScriptingObjectRef BindScriptingWrapper(ScriptingObjectRef scriptObject, ::Object* nativeObject);

// The native object behind a script reference an internal call received;
// raises NullReferenceException (empty message) for null or destroyed.
GameObject* ScriptingGetNativeGameObject(brisol::Object* reference);
Transform* ScriptingGetNativeTransform(brisol::Object* reference);

// The empty answer of an internal call that returns an object of the class.
inline brisol::Object* ScriptingNullObjectOf(ScriptingClassPtr)
{
    return nullptr;
}

// Destroys the native object with the engine's checks (its dependents are
// checked too); assets are not treated apart.
void DestroyObjectImmediate(::Object* nativeObject, bool allowDestroyingAssets);

// Installs the link the object model uses to create and drop handles and to
// mark script objects destroyed; start-up does it. Removing it leaves native
// objects unable to link a script object.
void InstallScriptingObjectLinks();
void RemoveScriptingObjectLinks();
