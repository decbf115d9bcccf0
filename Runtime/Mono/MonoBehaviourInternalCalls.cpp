#include "Runtime/Mono/MonoBehaviourInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace MonoBehaviourInternalCalls
{

namespace
{

MonoBehaviour& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<MonoBehaviour>(self);
}

} // namespace

void Invoke(brisol::Object* self, brisol::String* methodName, float time)
{
    MonoBehaviour& behaviour = Self(self);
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
    Self(self).CancelInvoke(nullptr);
}

int32_t Internal_IsInvokingAll(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).IsInvoking(nullptr));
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
