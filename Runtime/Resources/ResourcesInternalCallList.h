#pragma once

// The internal calls of Resources and ScriptableObject: X(name, native
// function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Resources/AsyncOperationInternalCalls.h"
#include "Runtime/Resources/ResourcesInternalCalls.h"

#define ORVEX_RESOURCES_INTERNAL_CALLS(X)                                                                    \
    X("OrvexEngine.Resources::Load", ResourcesInternalCalls::Load)                                           \
    X("OrvexEngine.Resources::LoadAsyncInternal", ResourcesInternalCalls::LoadAsyncInternal)                 \
    X("OrvexEngine.Resources::FindObjectsOfTypeAll", ResourcesInternalCalls::FindObjectsOfTypeAll)           \
    X("OrvexEngine.Resources::UnloadAsset", ResourcesInternalCalls::UnloadAsset)                             \
    X("OrvexEngine.ScriptableObject::Internal_CreateScriptableObject",                                       \
      ResourcesInternalCalls::ScriptableObject_Internal_CreateScriptableObject)                              \
    X("OrvexEngine.ScriptableObject::CreateInstance",                                                        \
      ResourcesInternalCalls::ScriptableObject_CreateInstance)                                               \
    X("OrvexEngine.Resources::UnloadUnusedAssets",                                                           \
      AsyncOperationInternalCalls::Resources_UnloadUnusedAssets)                                             \
    X("OrvexEngine.SceneManagement.SceneManager::LoadSceneAsyncNameIndexInternal",                           \
      AsyncOperationInternalCalls::SceneManager_LoadSceneAsyncNameIndexInternal)                             \
    X("OrvexEngine.AsyncOperation::InternalDestroy", AsyncOperationInternalCalls::InternalDestroy)           \
    X("OrvexEngine.AsyncOperation::get_isDone", AsyncOperationInternalCalls::get_isDone)                     \
    X("OrvexEngine.AsyncOperation::get_progress", AsyncOperationInternalCalls::get_progress)                 \
    X("OrvexEngine.AsyncOperation::get_priority", AsyncOperationInternalCalls::get_priority)                 \
    X("OrvexEngine.AsyncOperation::set_priority", AsyncOperationInternalCalls::set_priority)                 \
    X("OrvexEngine.AsyncOperation::get_allowSceneActivation",                                                \
      AsyncOperationInternalCalls::get_allowSceneActivation)                                                 \
    X("OrvexEngine.AsyncOperation::set_allowSceneActivation",                                                \
      AsyncOperationInternalCalls::set_allowSceneActivation)                                                 \
    X("OrvexEngine.ScriptableObject::CreateInstanceFromType",                                                \
      ResourcesInternalCalls::ScriptableObject_CreateInstanceFromType)

// Adds them to the internal-call table; start-up calls it with the player's own.
void RegisterResourcesInternalCalls();
