/*
 * Pairs script-visible method names with the native functions that answer them, as one X-macro
 * that emits no code by itself. Whoever expands ORVEX_OBJECT_INTERNAL_CALLS supplies X, a macro
 * taking a name string and a function, and so decides what each pair becomes, such as a table row
 * or a registration call. The value-type list is pulled in first through the same X, so one
 * expansion yields both lists. The headers included here declare the functions named in the
 * entries, so a user of the macro needs no further includes for them.
 */
#pragma once

// The internal calls of Object, Component, GameObject and Transform, and those
// of behaviours, assets, handles, input, preferences, the screen and the
// system behind them, for the engine's
// one list (InternalCallList.h).

#include "Runtime/Mono/ApplicationLogInternalCalls.h"
#include "Runtime/Mono/ComponentInternalCalls.h"
#include "Runtime/Mono/DebugLogInternalCalls.h"
#include "Runtime/Mono/GameObjectInternalCalls.h"
#include "Runtime/Mono/InputInternalCalls.h"
#include "Runtime/Mono/MessageInternalCalls.h"
#include "Runtime/Mono/MonoBehaviourInternalCalls.h"
#include "Runtime/Mono/ObjectInternalCalls.h"
#include "Runtime/Mono/PlayerPrefsInternalCalls.h"
#include "Runtime/Mono/ScreenInternalCalls.h"
#include "Runtime/Mono/ScriptingSupportInternalCalls.h"
#include "Runtime/Mono/SystemInfoInternalCalls.h"
#include "Runtime/Mono/TransformInternalCalls.h"
#include "Runtime/Mono/ValueInternalCallList.h"

// The compiler checks only the function half of a pair; the name is a plain string, so a misspelt
// one still builds. Several names may share one function: DestroyObject runs Destroy,
// FindSceneObjectsOfType runs FindObjectsOfType, GetChildCount runs get_childCount, set_active
// runs SetActive, and INTERNAL_CALL_RotateAroundInternal runs INTERNAL_CALL_RotateAround. Changing
// such a function's signature therefore affects both names. Every line but the last must end in a
// backslash, and a line comment between entries would swallow the rest of the list, because lines
// are joined before comments are removed. Entries follow each other without commas, so X must
// supply any separator.
#define ORVEX_OBJECT_INTERNAL_CALLS(X)                                                                       \
    ORVEX_VALUE_INTERNAL_CALLS(X)                                                                            \
    X("OrvexEngine.Object::Internal_CloneSingle", ObjectInternalCalls::Internal_CloneSingle)                 \
    X("OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",                                        \
      ObjectInternalCalls::INTERNAL_CALL_Internal_InstantiateSingle)                                         \
    X("OrvexEngine.Object::Destroy", ObjectInternalCalls::Destroy)                                           \
    X("OrvexEngine.Object::DestroyObject", ObjectInternalCalls::Destroy)                                     \
    X("OrvexEngine.Object::DestroyImmediate", ObjectInternalCalls::DestroyImmediate)                         \
    X("OrvexEngine.Object::FindObjectsOfType", ObjectInternalCalls::FindObjectsOfType)                       \
    X("OrvexEngine.Object::FindSceneObjectsOfType", ObjectInternalCalls::FindObjectsOfType)                  \
    X("OrvexEngine.Object::FindObjectsOfTypeIncludingAssets",                                                \
      ObjectInternalCalls::FindObjectsOfTypeIncludingAssets)                                                 \
    X("OrvexEngine.Object::get_name", ObjectInternalCalls::get_name)                                         \
    X("OrvexEngine.Object::set_name", ObjectInternalCalls::set_name)                                         \
    X("OrvexEngine.Object::DontDestroyOnLoad", ObjectInternalCalls::DontDestroyOnLoad)                       \
    X("OrvexEngine.Object::get_hideFlags", ObjectInternalCalls::get_hideFlags)                               \
    X("OrvexEngine.Object::set_hideFlags", ObjectInternalCalls::set_hideFlags)                               \
    X("OrvexEngine.Object::ToString", ObjectInternalCalls::ToString)                                         \
    X("OrvexEngine.Object::DoesObjectWithInstanceIDExist",                                                   \
      ObjectInternalCalls::DoesObjectWithInstanceIDExist)                                                    \
    X("OrvexEngine.Component::get_transform", ComponentInternalCalls::get_transform)                         \
    X("OrvexEngine.Component::get_gameObject", ComponentInternalCalls::get_gameObject)                       \
    X("OrvexEngine.Component::CompareTag", ComponentInternalCalls::CompareTag)                               \
    X("OrvexEngine.Component::GetComponent", ComponentInternalCalls::GetComponent)                           \
    X("OrvexEngine.Component::SendMessage", MessageInternalCalls::Component_SendMessage)                     \
    X("OrvexEngine.Component::SendMessageUpwards", MessageInternalCalls::Component_SendMessageUpwards)       \
    X("OrvexEngine.Component::BroadcastMessage", MessageInternalCalls::Component_BroadcastMessage)           \
    X("OrvexEngine.GameObject::SendMessage", MessageInternalCalls::GameObject_SendMessage)                   \
    X("OrvexEngine.GameObject::BroadcastMessage", MessageInternalCalls::GameObject_BroadcastMessage)         \
    X("OrvexEngine.GameObject::Internal_CreateGameObject",                                                   \
      GameObjectInternalCalls::Internal_CreateGameObject)                                                    \
    X("OrvexEngine.GameObject::Find", GameObjectInternalCalls::Find)                                         \
    X("OrvexEngine.GameObject::FindGameObjectsWithTag", GameObjectInternalCalls::FindGameObjectsWithTag)     \
    X("OrvexEngine.GameObject::get_transform", GameObjectInternalCalls::get_transform)                       \
    X("OrvexEngine.GameObject::get_layer", GameObjectInternalCalls::get_layer)                               \
    X("OrvexEngine.GameObject::set_layer", GameObjectInternalCalls::set_layer)                               \
    X("OrvexEngine.GameObject::get_active", GameObjectInternalCalls::get_active)                             \
    X("OrvexEngine.GameObject::set_active", GameObjectInternalCalls::SetActive)                              \
    X("OrvexEngine.GameObject::SetActive", GameObjectInternalCalls::SetActive)                               \
    X("OrvexEngine.GameObject::get_activeSelf", GameObjectInternalCalls::get_activeSelf)                     \
    X("OrvexEngine.GameObject::SetActiveRecursively", GameObjectInternalCalls::SetActiveRecursively)         \
    X("OrvexEngine.GameObject::get_tag", GameObjectInternalCalls::get_tag)                                   \
    X("OrvexEngine.GameObject::set_tag", GameObjectInternalCalls::set_tag)                                   \
    X("OrvexEngine.Transform::INTERNAL_get_position", TransformInternalCalls::INTERNAL_get_position)         \
    X("OrvexEngine.Transform::INTERNAL_set_position", TransformInternalCalls::INTERNAL_set_position)         \
    X("OrvexEngine.Transform::INTERNAL_get_localPosition",                                                   \
      TransformInternalCalls::INTERNAL_get_localPosition)                                                    \
    X("OrvexEngine.Transform::INTERNAL_set_localPosition",                                                   \
      TransformInternalCalls::INTERNAL_set_localPosition)                                                    \
    X("OrvexEngine.Transform::INTERNAL_get_localEulerAngles",                                                \
      TransformInternalCalls::INTERNAL_get_localEulerAngles)                                                 \
    X("OrvexEngine.Transform::INTERNAL_set_localEulerAngles",                                                \
      TransformInternalCalls::INTERNAL_set_localEulerAngles)                                                 \
    X("OrvexEngine.Transform::INTERNAL_get_rotation", TransformInternalCalls::INTERNAL_get_rotation)         \
    X("OrvexEngine.Transform::INTERNAL_set_rotation", TransformInternalCalls::INTERNAL_set_rotation)         \
    X("OrvexEngine.Transform::INTERNAL_get_localRotation",                                                   \
      TransformInternalCalls::INTERNAL_get_localRotation)                                                    \
    X("OrvexEngine.Transform::INTERNAL_set_localRotation",                                                   \
      TransformInternalCalls::INTERNAL_set_localRotation)                                                    \
    X("OrvexEngine.Transform::INTERNAL_get_localScale", TransformInternalCalls::INTERNAL_get_localScale)     \
    X("OrvexEngine.Transform::INTERNAL_set_localScale", TransformInternalCalls::INTERNAL_set_localScale)     \
    X("OrvexEngine.Transform::INTERNAL_get_lossyScale", TransformInternalCalls::INTERNAL_get_lossyScale)     \
    X("OrvexEngine.Transform::get_parentInternal", TransformInternalCalls::get_parentInternal)               \
    X("OrvexEngine.Transform::set_parentInternal", TransformInternalCalls::set_parentInternal)               \
    X("OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix",                                              \
      TransformInternalCalls::INTERNAL_get_worldToLocalMatrix)                                               \
    X("OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix",                                              \
      TransformInternalCalls::INTERNAL_get_localToWorldMatrix)                                               \
    X("OrvexEngine.Transform::INTERNAL_CALL_TransformPoint",                                                 \
      TransformInternalCalls::INTERNAL_CALL_TransformPoint)                                                  \
    X("OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint",                                          \
      TransformInternalCalls::INTERNAL_CALL_InverseTransformPoint)                                           \
    X("OrvexEngine.Transform::INTERNAL_CALL_TransformDirection",                                             \
      TransformInternalCalls::INTERNAL_CALL_TransformDirection)                                              \
    X("OrvexEngine.Transform::INTERNAL_CALL_InverseTransformDirection",                                      \
      TransformInternalCalls::INTERNAL_CALL_InverseTransformDirection)                                       \
    X("OrvexEngine.Transform::INTERNAL_CALL_RotateAround",                                                   \
      TransformInternalCalls::INTERNAL_CALL_RotateAround)                                                    \
    X("OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal",                                           \
      TransformInternalCalls::INTERNAL_CALL_RotateAround)                                                    \
    X("OrvexEngine.Transform::INTERNAL_CALL_RotateAroundLocal",                                              \
      TransformInternalCalls::INTERNAL_CALL_RotateAroundLocal)                                               \
    X("OrvexEngine.Transform::INTERNAL_CALL_LookAt", TransformInternalCalls::INTERNAL_CALL_LookAt)           \
    X("OrvexEngine.Transform::get_childCount", TransformInternalCalls::get_childCount)                       \
    X("OrvexEngine.Transform::GetChildCount", TransformInternalCalls::get_childCount)                        \
    X("OrvexEngine.Transform::GetChild", TransformInternalCalls::GetChild)                                   \
    X("OrvexEngine.Transform::Find", TransformInternalCalls::Find)                                           \
    X("OrvexEngine.Transform::IsChildOf", TransformInternalCalls::IsChildOf)                                 \
    X("OrvexEngine.SystemInfo::get_operatingSystem", SystemInfoInternalCalls::get_operatingSystem)           \
    X("OrvexEngine.SystemInfo::get_processorType", SystemInfoInternalCalls::get_processorType)               \
    X("OrvexEngine.SystemInfo::get_processorCount", SystemInfoInternalCalls::get_processorCount)             \
    X("OrvexEngine.SystemInfo::get_systemMemorySize", SystemInfoInternalCalls::get_systemMemorySize)         \
    X("OrvexEngine.SystemInfo::get_graphicsMemorySize", SystemInfoInternalCalls::get_graphicsMemorySize)     \
    X("OrvexEngine.SystemInfo::get_graphicsDeviceName", SystemInfoInternalCalls::get_graphicsDeviceName)     \
    X("OrvexEngine.SystemInfo::get_graphicsDeviceVendor", SystemInfoInternalCalls::get_graphicsDeviceVendor) \
    X("OrvexEngine.SystemInfo::get_graphicsDeviceVersion",                                                   \
      SystemInfoInternalCalls::get_graphicsDeviceVersion)                                                    \
    X("OrvexEngine.SystemInfo::get_graphicsDeviceID", SystemInfoInternalCalls::get_graphicsDeviceID)         \
    X("OrvexEngine.SystemInfo::get_graphicsDeviceVendorID",                                                  \
      SystemInfoInternalCalls::get_graphicsDeviceVendorID)                                                   \
    X("OrvexEngine.SystemInfo::get_graphicsShaderLevel", SystemInfoInternalCalls::get_graphicsShaderLevel)   \
    X("OrvexEngine.SystemInfo::get_deviceUniqueIdentifier",                                                  \
      SystemInfoInternalCalls::get_deviceUniqueIdentifier)                                                   \
    X("OrvexEngine.SystemInfo::get_deviceModel", SystemInfoInternalCalls::get_deviceModel)                   \
    X("OrvexEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",                              \
      ScriptingSupportInternalCalls::NativeUnhandledExceptionHandler)                                        \
    X("OrvexEngine.DebugLogHandler::Internal_Log", DebugLogInternalCalls::Internal_Log)                      \
    X("OrvexEngine.Debug::INTERNAL_CALL_DrawLine", DebugLogInternalCalls::INTERNAL_CALL_DrawLine)            \
    X("OrvexEngine.Debug::Break", DebugLogInternalCalls::Break)                                              \
    X("OrvexEngine.Application::SetLogCallbackDefined", ApplicationLogInternalCalls::SetLogCallbackDefined)  \
    X("OrvexEngine.Component::GetComponentFastPath", ComponentInternalCalls::GetComponentFastPath)           \
    X("OrvexEngine.Component::GetComponentsForListInternal",                                                 \
      ComponentInternalCalls::GetComponentsForListInternal)                                                  \
    X("OrvexEngine.GameObject::GetComponent", GameObjectInternalCalls::GetComponent)                         \
    X("OrvexEngine.GameObject::GetComponentFastPath", GameObjectInternalCalls::GetComponentFastPath)         \
    X("OrvexEngine.GameObject::GetComponentInChildren", GameObjectInternalCalls::GetComponentInChildren)     \
    X("OrvexEngine.GameObject::GetComponentInParent", GameObjectInternalCalls::GetComponentInParent)         \
    X("OrvexEngine.GameObject::GetComponentsInternal", GameObjectInternalCalls::GetComponentsInternal)       \
    X("OrvexEngine.MonoBehaviour::Invoke", MonoBehaviourInternalCalls::Invoke)                               \
    X("OrvexEngine.MonoBehaviour::InvokeRepeating", MonoBehaviourInternalCalls::InvokeRepeating)             \
    X("OrvexEngine.MonoBehaviour::CancelInvoke", MonoBehaviourInternalCalls::CancelInvoke)                   \
    X("OrvexEngine.MonoBehaviour::IsInvoking", MonoBehaviourInternalCalls::IsInvoking)                       \
    X("OrvexEngine.MonoBehaviour::Internal_CancelInvokeAll",                                                 \
      MonoBehaviourInternalCalls::Internal_CancelInvokeAll)                                                  \
    X("OrvexEngine.MonoBehaviour::Internal_IsInvokingAll",                                                   \
      MonoBehaviourInternalCalls::Internal_IsInvokingAll)                                                    \
    X("OrvexEngine.MonoBehaviour::get_useGUILayout", MonoBehaviourInternalCalls::get_useGUILayout)           \
    X("OrvexEngine.MonoBehaviour::set_useGUILayout", MonoBehaviourInternalCalls::set_useGUILayout)           \
    X("OrvexEngine.GameObject::Internal_AddComponentWithType",                                               \
      GameObjectInternalCalls::Internal_AddComponentWithType)                                                \
    X("OrvexEngine.TextAsset::get_text", ScriptingSupportInternalCalls::TextAsset_get_text)                  \
    X("OrvexEngine.TextAsset::get_bytes", ScriptingSupportInternalCalls::TextAsset_get_bytes)                \
    X("OrvexEngine.MonoBehaviour::StartCoroutine_Auto", MonoBehaviourInternalCalls::StartCoroutine_Auto)     \
    X("OrvexEngine.MonoBehaviour::StartCoroutine", MonoBehaviourInternalCalls::StartCoroutine)               \
    X("OrvexEngine.MonoBehaviour::StopCoroutine", MonoBehaviourInternalCalls::StopCoroutine)                 \
    X("OrvexEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto",                                          \
      MonoBehaviourInternalCalls::StopCoroutineViaEnumerator_Auto)                                           \
    X("OrvexEngine.MonoBehaviour::StopCoroutine_Auto", MonoBehaviourInternalCalls::StopCoroutine_Auto)       \
    X("OrvexEngine.MonoBehaviour::StopAllCoroutines", MonoBehaviourInternalCalls::StopAllCoroutines)         \
    X("OrvexEngine.Coroutine::ReleaseCoroutine", MonoBehaviourInternalCalls::ReleaseCoroutine)               \
    X("OrvexEngine.Input::GetKeyInt", InputInternalCalls::GetKeyInt)                                         \
    X("OrvexEngine.Input::GetKeyDownInt", InputInternalCalls::GetKeyDownInt)                                 \
    X("OrvexEngine.Input::GetKeyUpInt", InputInternalCalls::GetKeyUpInt)                                     \
    X("OrvexEngine.Input::GetMouseButton", InputInternalCalls::GetMouseButton)                               \
    X("OrvexEngine.Input::GetMouseButtonDown", InputInternalCalls::GetMouseButtonDown)                       \
    X("OrvexEngine.Input::GetMouseButtonUp", InputInternalCalls::GetMouseButtonUp)                           \
    X("OrvexEngine.Input::GetAxis", InputInternalCalls::GetAxis)                                             \
    X("OrvexEngine.Input::INTERNAL_get_mousePosition", InputInternalCalls::INTERNAL_get_mousePosition)       \
    X("OrvexEngine.Input::get_inputString", InputInternalCalls::get_inputString)                             \
    X("OrvexEngine.Input::INTERNAL_get_acceleration", InputInternalCalls::INTERNAL_get_acceleration)         \
    X("OrvexEngine.Input::GetTouch", InputInternalCalls::GetTouch)                                           \
    X("OrvexEngine.Input::get_touchCount", InputInternalCalls::get_touchCount)                               \
    X("OrvexEngine.Input::set_imeCompositionMode", InputInternalCalls::set_imeCompositionMode)               \
    X("OrvexEngine.Input::get_compositionString", InputInternalCalls::get_compositionString)                 \
    X("OrvexEngine.Input::INTERNAL_set_compositionCursorPos",                                                \
      InputInternalCalls::INTERNAL_set_compositionCursorPos)                                                 \
    X("OrvexEngine.PlayerPrefs::TrySetInt", PlayerPrefsInternalCalls::TrySetInt)                             \
    X("OrvexEngine.PlayerPrefs::TrySetFloat", PlayerPrefsInternalCalls::TrySetFloat)                         \
    X("OrvexEngine.PlayerPrefs::TrySetSetString", PlayerPrefsInternalCalls::TrySetSetString)                 \
    X("OrvexEngine.PlayerPrefs::GetInt", PlayerPrefsInternalCalls::GetInt)                                   \
    X("OrvexEngine.PlayerPrefs::GetFloat", PlayerPrefsInternalCalls::GetFloat)                               \
    X("OrvexEngine.PlayerPrefs::GetString", PlayerPrefsInternalCalls::GetString)                             \
    X("OrvexEngine.PlayerPrefs::HasKey", PlayerPrefsInternalCalls::HasKey)                                   \
    X("OrvexEngine.PlayerPrefs::DeleteKey", PlayerPrefsInternalCalls::DeleteKey)                             \
    X("OrvexEngine.PlayerPrefs::Save", PlayerPrefsInternalCalls::Save)                                       \
    X("OrvexEngine.Screen::get_width", ScreenInternalCalls::get_width)                                       \
    X("OrvexEngine.Screen::get_height", ScreenInternalCalls::get_height)                                     \
    X("OrvexEngine.Screen::get_dpi", ScreenInternalCalls::get_dpi)
