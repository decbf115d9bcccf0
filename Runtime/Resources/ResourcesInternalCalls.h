#pragma once

// The native side of the scripting API's Resources and ScriptableObject
// classes.

#include "Runtime/Mono/ScriptingAPI.h"

namespace ResourcesInternalCalls
{

// The first asset under the path (backslashes read as slashes, letters in any
// case) whose script object is of the type, or the first component of the
// type of a game object found there; null when none qualifies. A null type
// raises NullReferenceException "(null)" before any look-up.
ScriptingObjectRef Load(brisol::String* path, brisol::Object* type);
// A new ResourceRequest whose load, queued for the loading thread, reads
// every entry under the path with what each depends on; its asset is then
// found as Load finds it. A null type raises as Load does.
ScriptingObjectRef LoadAsyncInternal(brisol::String* path, brisol::Object* type);
// Every loaded object of the type, assets and hidden objects included.
ScriptingArrayRef FindObjectsOfTypeAll(brisol::Object* type);
// The asset leaves memory; its next use reads it again.
void UnloadAsset(brisol::Object* asset);

void ScriptableObject_Internal_CreateScriptableObject(brisol::Object* self);
ScriptingObjectRef ScriptableObject_CreateInstance(brisol::String* className);
ScriptingObjectRef ScriptableObject_CreateInstanceFromType(brisol::Object* type);

} // namespace ResourcesInternalCalls
