#pragma once

// The native side of OrvexEngine.MonoBehaviour's internal calls: delayed and
// repeated calls of the behaviour's own methods by name, and its GUI layout
// switch.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace MonoBehaviourInternalCalls
{

void Invoke(brisol::Object* self, brisol::String* methodName, float time);
// A rate neither 0 nor above 0.00001 raises OrvexException.
void InvokeRepeating(brisol::Object* self, brisol::String* methodName, float time, float repeatRate);
void CancelInvoke(brisol::Object* self, brisol::String* methodName);
int32_t IsInvoking(brisol::Object* self, brisol::String* methodName);
void Internal_CancelInvokeAll(brisol::Object* self);
int32_t Internal_IsInvokingAll(brisol::Object* self);
// Coroutines: a null enumerator, name or handle raises NullReferenceException
// "(null)"; starting or stopping on anything but a behaviour raises
// ArgumentException. The start calls answer the script Coroutine or null.
ScriptingObjectRef StartCoroutine_Auto(brisol::Object* self, brisol::Object* routine);
ScriptingObjectRef StartCoroutine(brisol::Object* self, brisol::String* methodName, brisol::Object* value);
void StopCoroutine(brisol::Object* self, brisol::String* methodName);
void StopCoroutineViaEnumerator_Auto(brisol::Object* self, brisol::Object* routine);
void StopCoroutine_Auto(brisol::Object* self, brisol::Object* routine);
void StopAllCoroutines(brisol::Object* self);
// The script Coroutine's release of its record.
void ReleaseCoroutine(brisol::Object* self);
int32_t get_useGUILayout(brisol::Object* self);
void set_useGUILayout(brisol::Object* self, int32_t value);

} // namespace MonoBehaviourInternalCalls
