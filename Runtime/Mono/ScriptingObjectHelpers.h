#pragma once

// Engine-side helpers behind the object functions of the scripting API.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

class GameObject;
class Object;

// Object.Destroy: destroys the object after the delay (seconds of the frame
// clock) through the delayed destruction. With a delay of 0 or less its
// behaviours stop at once: a behaviour is disabled, and so is every behaviour
// of a game object and of its direct children. Refused (logged) while the
// world is not playing; nothing for an id without an object.
void DestroyDelayed(int32_t instanceID, float delay);

// Transfer flag: resolve without loading under the object registry's lock.
constexpr uint32_t kScriptingObjectThreadedLoad = 0x800000;

// The script object of the object with that id, loaded from its file when
// needed; null when there is none.
ScriptingObjectRef ScriptingObjectForInstanceID(int32_t instanceID, uint32_t transferFlags);

// A record of a handle class whose first field is a collector-handle slot.
struct ScriptingHandleRecord
{
    ScriptingGCHandle scriptObject = 0;
};

// The script object of a handle record: the one its slot keeps when it still
// exists; else a new object of the class, kept by the slot and pointing back
// at the record through its native handle.
ScriptingObjectRef GetOrCreateHandleObject(ScriptingHandleRecord& record, ScriptingClassPtr klass);

// ScriptableObject.CreateInstance by type: a script-holding object of the
// type's class (no type, or no object made, gives null); with `awake` it is
// reset and awoken as an object created from code.
ScriptingObjectRef CreateScriptableObjectFromType(brisol::Object* type, bool awake);
// By the class name of a registered script, which must be a ScriptableObject
// class whose class exists; otherwise the reason is logged and null returned.
ScriptingObjectRef CreateScriptableObjectFromName(const char* className);
// A script wrote `new` for a ScriptableObject class: warns, then gives the
// script object a native object of its own (nothing when it has one).
void CreateScriptableObjectFromScript(brisol::Object* scriptObject);

// Resources.UnloadAsset: the asset leaves memory and is read from its file
// again on next use. Game objects, components (other than ScriptableObjects)
// and asset bundles, and objects not from a file, are refused with an error.
void UnloadAssetSingle(Object* object);

// The first component of the game object of that native class (or derived),
// else of that script class (or derived); null when there is none.
ScriptingObjectRef GetComponentByName(GameObject& gameObject, const char* name);

// Object.FindObjectsOfType: the live objects of the type (mode 0: assets and
// scene objects without hide flag 4; 1: scene objects in use only; 2:
// everything) as an array of the type; null, with an error, for no type or
// one that is no engine object class.
ScriptingArrayRef FindAllObjectsOfType(brisol::Object* type, int mode);
