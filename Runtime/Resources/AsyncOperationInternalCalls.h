#pragma once

// The native side of the scripting API's AsyncOperation: a script object of
// that class (or a subclass) keeps one reference on its native operation in
// its handle word.

#include "Runtime/Mono/ScriptingAPI.h"

class AsyncOperation;

// A new script object of the class bound to the operation; it takes over the
// caller's reference. Null (and the reference released) for no class; null
// for no operation.
ScriptingObjectRef NewScriptAsyncOperation(AsyncOperation* operation, ScriptingClassPtr klass);

namespace AsyncOperationInternalCalls
{

// The finalizer's call: drops the script object's reference, once.
void InternalDestroy(brisol::Object* self);
int32_t get_isDone(brisol::Object* self);
float get_progress(brisol::Object* self);
int32_t get_priority(brisol::Object* self);
// A negative priority is refused with a warning and stored as 0.
void set_priority(brisol::Object* self, int32_t priority);
int32_t get_allowSceneActivation(brisol::Object* self);
void set_allowSceneActivation(brisol::Object* self, int32_t allow);

ScriptingObjectRef Resources_UnloadUnusedAssets();
ScriptingObjectRef SceneManager_LoadSceneAsyncNameIndexInternal(brisol::String* sceneName,
                                                                int32_t sceneBuildIndex, int32_t isAdditive,
                                                                int32_t mustCompleteSynchronously);

} // namespace AsyncOperationInternalCalls
