/*
 * Adapts script calls on a behaviour to its native methods: each call turns `self` into the native
 * object, converts strings to UTF-8 and passes on to MonoBehaviour's delayed calls, the coroutine
 * functions or the GUI layout switch. Calls that must refuse a non-behaviour with
 * ArgumentException convert `self` to a plain ::Object first and go through CoroutineOwner; the
 * others rely on Self.
 */
#include "Runtime/Mono/MonoBehaviourInternalCalls.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace MonoBehaviourInternalCalls
{

namespace
{

// Takes for granted that `self` belongs to a MonoBehaviour; the kind is not tested here as it is
// in CoroutineOwner.
MonoBehaviour& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<MonoBehaviour>(self);
}

// A behaviour that may run coroutines, else ArgumentException with the text.
MonoBehaviour& CoroutineOwner(::Object& native, const char* refusal)
{
    // The test has to come before the static_cast, which checks nothing itself.
    if (!native.IsDerivedFrom(ClassID::MonoBehaviour))
        RaiseArgumentException("%s", refusal);
    return static_cast<MonoBehaviour&>(native);
}

constexpr const char* kStartRefusal = "Coroutines can only be started from a MonoBehaviour";
constexpr const char* kStopRefusal = "Coroutines can only be stopped on a MonoBehaviour";

} // namespace

void Invoke(brisol::Object* self, brisol::String* methodName, float time)
{
    MonoBehaviour& behaviour = Self(self);
    // The UTF-8 temporary lives until the end of this statement, which is enough because
    // InvokeDelayed copies the name. The rate 0 passes its repeat check.
    behaviour.InvokeDelayed(ICallString(methodName).ToUTF8().c_str(), time, 0.0f);
}

void InvokeRepeating(brisol::Object* self, brisol::String* methodName, float time, float repeatRate)
{
    MonoBehaviour& behaviour = Self(self);
    behaviour.InvokeDelayed(ICallString(methodName).ToUTF8().c_str(), time, repeatRate);
}

void CancelInvoke(brisol::Object* self, brisol::String* methodName)
{
    MonoBehaviour& behaviour = Self(self);
    behaviour.CancelInvoke(ICallString(methodName).ToUTF8().c_str());
}

int32_t IsInvoking(brisol::Object* self, brisol::String* methodName)
{
    MonoBehaviour& behaviour = Self(self);
    return ScriptingBoolFromNative(behaviour.IsInvoking(ICallString(methodName).ToUTF8().c_str()));
}

void Internal_CancelInvokeAll(brisol::Object* self)
{
    // A null name stands for every name, so this drops all of the behaviour's pending invokes.
    Self(self).CancelInvoke(nullptr);
}

int32_t Internal_IsInvokingAll(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).IsInvoking(nullptr));
}

ScriptingObjectRef StartCoroutine_Auto(brisol::Object* self, brisol::Object* routine)
{
    ::Object& native = *ScriptingObjectToNative<::Object>(self);
    // Null is tested before the owner's kind: a null routine on an object that is no behaviour
    // raises NullReferenceException, not ArgumentException.
    RaiseIfNull(routine);
    return StartCoroutineFromEnumerator(CoroutineOwner(native, kStartRefusal), routine);
}

ScriptingObjectRef StartCoroutine(brisol::Object* self, brisol::String* methodName, brisol::Object* value)
{
    ::Object& native = *ScriptingObjectToNative<::Object>(self);
    RaiseIfNull(methodName);
    MonoBehaviour& behaviour = CoroutineOwner(native, kStartRefusal);
    const std::string name = ICallString(methodName).ToUTF8();
    return StartCoroutineByName(behaviour, name.c_str(), value);
}

void StopCoroutine(brisol::Object* self, brisol::String* methodName)
{
    MonoBehaviour& behaviour = Self(self);
    StopCoroutineByName(behaviour, ICallString(methodName).ToUTF8().c_str());
}

void StopCoroutineViaEnumerator_Auto(brisol::Object* self, brisol::Object* routine)
{
    ::Object& native = *ScriptingObjectToNative<::Object>(self);
    RaiseIfNull(routine);
    StopCoroutineByEnumerator(CoroutineOwner(native, kStopRefusal), routine);
}

void StopCoroutine_Auto(brisol::Object* self, brisol::Object* routine)
{
    ::Object& native = *ScriptingObjectToNative<::Object>(self);
    // The record behind the script Coroutine is what gets stopped, so the handle is what is tested
    // for null.
    auto* record = RaiseIfNull(static_cast<Coroutine*>(ScriptingObjectGetNativeHandle(routine)));
    StopCoroutineByHandle(CoroutineOwner(native, kStopRefusal), record);
}

void StopAllCoroutines(brisol::Object* self)
{
    ::StopAllCoroutines(Self(self));
}

void ReleaseCoroutine(brisol::Object* self)
{
    // With no record behind the object there is nothing to release and the call does nothing.
    if (Coroutine* record = ScriptingObjectTakeNativeHandle<Coroutine>(self))
        Coroutine::ReleaseFromScript(record);
}

int32_t get_useGUILayout(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).GetUseGUILayout());
}

void set_useGUILayout(brisol::Object* self, int32_t value)
{
    Self(self).SetUseGUILayout(ScriptingBoolToNative(value));
}

} // namespace MonoBehaviourInternalCalls
