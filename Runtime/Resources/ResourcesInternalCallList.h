#pragma once

// The internal calls of Resources and ScriptableObject: X(name, native
// function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Resources/ResourcesInternalCalls.h"

#define ORVEX_RESOURCES_INTERNAL_CALLS(X)                                                                    \
    X("OrvexEngine.Resources::Load", ResourcesInternalCalls::Load)                                           \
    X("OrvexEngine.Resources::FindObjectsOfTypeAll", ResourcesInternalCalls::FindObjectsOfTypeAll)           \
    X("OrvexEngine.Resources::UnloadAsset", ResourcesInternalCalls::UnloadAsset)                             \
    X("OrvexEngine.ScriptableObject::Internal_CreateScriptableObject",                                       \
      ResourcesInternalCalls::ScriptableObject_Internal_CreateScriptableObject)                              \
    X("OrvexEngine.ScriptableObject::CreateInstance",                                                        \
      ResourcesInternalCalls::ScriptableObject_CreateInstance)                                               \
    X("OrvexEngine.ScriptableObject::CreateInstanceFromType",                                                \
      ResourcesInternalCalls::ScriptableObject_CreateInstanceFromType)

// Adds them to the internal-call table; start-up calls it with the player's own.
void RegisterResourcesInternalCalls();
