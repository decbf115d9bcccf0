#pragma once

// Engine-side helpers behind the object functions of the scripting API.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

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
