/*
 * Gives scripts delayed calls, coroutines and the GUI layout switch by forwarding each request to
 * native code. Overloads either reach an internal call directly or pass through a helper: the
 * argumentless CancelInvoke and IsInvoking go to the Internal_ methods, and the coroutine
 * overloads that take an enumerator or a Coroutine go to the _Auto methods. No list of pending
 * calls or running coroutines is kept here, so queries and cancellations are answered natively.
 * Only print takes another path, through Debug.
 */
#include "scriptapi/MonoBehaviour.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/Debug.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

namespace
{

using NameCall = InternalCall<void(brisol::Object*, brisol::String*)>;
using NameQuery = InternalCall<int32_t(brisol::Object*, brisol::String*)>;
using EnumeratorCall = InternalCall<void(brisol::Object*, brisol::Object*)>;

} // namespace

BRISOL_REGISTER(MonoBehaviour, "OrvexEngine", "OrvexEngine")
void MonoBehaviour::Bind(brisol::ClassBuilder<MonoBehaviour>& c)
{
    c.Method<&MonoBehaviour::Invoke>("Invoke");
    c.Method<&MonoBehaviour::InvokeRepeating>("InvokeRepeating");
    // Overloads share one script name, so each cast spells out the parameter types; without it the
    // member address would be ambiguous.
    c.Method<static_cast<void (MonoBehaviour::*)()>(&MonoBehaviour::CancelInvoke)>("CancelInvoke");
    c.Method<static_cast<void (MonoBehaviour::*)(Ref<brisol::String>)>(&MonoBehaviour::CancelInvoke)>(
        "CancelInvoke");
    c.Method<static_cast<bool (MonoBehaviour::*)()>(&MonoBehaviour::IsInvoking)>("IsInvoking");
    c.Method<static_cast<bool (MonoBehaviour::*)(Ref<brisol::String>)>(&MonoBehaviour::IsInvoking)>("IsInvoking");
    c.Method<static_cast<Ref<Coroutine> (MonoBehaviour::*)(Ref<brisol::IEnumerator>)>(
        &MonoBehaviour::StartCoroutine)>("StartCoroutine");
    c.Method<static_cast<Ref<Coroutine> (MonoBehaviour::*)(Ref<brisol::String>, Ref<brisol::Object>)>(
        &MonoBehaviour::StartCoroutine)>("StartCoroutine");
    c.Method<static_cast<Ref<Coroutine> (MonoBehaviour::*)(Ref<brisol::String>)>(&MonoBehaviour::StartCoroutine)>(
        "StartCoroutine");
    c.Method<&MonoBehaviour::StartCoroutine_Auto>("StartCoroutine_Auto");
    c.Method<static_cast<void (MonoBehaviour::*)(Ref<brisol::String>)>(&MonoBehaviour::StopCoroutine)>(
        "StopCoroutine");
    c.Method<static_cast<void (MonoBehaviour::*)(Ref<brisol::IEnumerator>)>(&MonoBehaviour::StopCoroutine)>(
        "StopCoroutine");
    c.Method<static_cast<void (MonoBehaviour::*)(Ref<Coroutine>)>(&MonoBehaviour::StopCoroutine)>("StopCoroutine");
    c.Method<&MonoBehaviour::StopCoroutineViaEnumerator_Auto>("StopCoroutineViaEnumerator_Auto");
    c.Method<&MonoBehaviour::StopCoroutine_Auto>("StopCoroutine_Auto");
    c.Method<&MonoBehaviour::StopAllCoroutines>("StopAllCoroutines");
    c.Method<&MonoBehaviour::get_useGUILayout>("get_useGUILayout");
    c.Method<&MonoBehaviour::set_useGUILayout>("set_useGUILayout");
    c.Method<&MonoBehaviour::print>("print");
    // These two are private; Bind can take their address because it is itself a member.
    c.Method<&MonoBehaviour::Internal_CancelInvokeAll>("Internal_CancelInvokeAll");
    c.Method<&MonoBehaviour::Internal_IsInvokingAll>("Internal_IsInvokingAll");
}

void MonoBehaviour::Invoke(Ref<brisol::String> methodName, float time)
{
    // The target method travels as a name, so the compiler does not notice when no such method
    // exists.
    static InternalCall<void(brisol::Object*, brisol::String*, float)> icall{
        "OrvexEngine.MonoBehaviour::Invoke(System.String,System.Single)"};
    icall(this, methodName.Get(), time);
}

void MonoBehaviour::InvokeRepeating(Ref<brisol::String> methodName, float time, float repeatRate)
{
    // time goes over before repeatRate; both are floats, so swapped arguments would still compile.
    static InternalCall<void(brisol::Object*, brisol::String*, float, float)> icall{
        "OrvexEngine.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)"};
    icall(this, methodName.Get(), time, repeatRate);
}

void MonoBehaviour::CancelInvoke()
{
    Internal_CancelInvokeAll();
}

void MonoBehaviour::CancelInvoke(Ref<brisol::String> methodName)
{
    static NameCall icall{"OrvexEngine.MonoBehaviour::CancelInvoke(System.String)"};
    icall(this, methodName.Get());
}

bool MonoBehaviour::IsInvoking()
{
    return Internal_IsInvokingAll();
}

bool MonoBehaviour::IsInvoking(Ref<brisol::String> methodName)
{
    static NameQuery icall{"OrvexEngine.MonoBehaviour::IsInvoking(System.String)"};
    // The native answer is an int32, and any nonzero value counts as true, not just 1.
    return icall(this, methodName.Get()) != 0;
}

void MonoBehaviour::Internal_CancelInvokeAll()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.MonoBehaviour::Internal_CancelInvokeAll()"};
    icall(this);
}

bool MonoBehaviour::Internal_IsInvokingAll()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.MonoBehaviour::Internal_IsInvokingAll()"};
    return icall(this) != 0;
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(Ref<brisol::IEnumerator> routine)
{
    // StartCoroutine_Auto is registered too, so scripts that call either name end in the same
    // native call.
    return StartCoroutine_Auto(std::move(routine));
}

Ref<Coroutine> MonoBehaviour::StartCoroutine_Auto(Ref<brisol::IEnumerator> routine)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)"};
    return CastTo<Coroutine>(icall(this, routine.Get()));
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(Ref<brisol::String> methodName, Ref<brisol::Object> value)
{
    // The result is an untyped script object until CastTo makes it a Coroutine, the kind of object
    // StopCoroutine_Auto takes.
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.MonoBehaviour::StartCoroutine(System.String,System.Object)"};
    return CastTo<Coroutine>(icall(this, methodName.Get(), value.Get()));
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(Ref<brisol::String> methodName)
{
    // A null value stands for no argument; the two-parameter overload carries its own internal
    // call, so this form needs none.
    return StartCoroutine(std::move(methodName), nullptr);
}

void MonoBehaviour::StopCoroutine(Ref<brisol::String> methodName)
{
    // Only the name identifies what to stop here; the other two overloads pass the enumerator or
    // the Coroutine object.
    static NameCall icall{"OrvexEngine.MonoBehaviour::StopCoroutine(System.String)"};
    icall(this, methodName.Get());
}

void MonoBehaviour::StopCoroutine(Ref<brisol::IEnumerator> routine)
{
    // Takes the enumerator, where the overload below takes the Coroutine that StartCoroutine
    // returns; each has its own native call.
    StopCoroutineViaEnumerator_Auto(std::move(routine));
}

void MonoBehaviour::StopCoroutine(Ref<Coroutine> routine)
{
    StopCoroutine_Auto(std::move(routine));
}

void MonoBehaviour::StopCoroutineViaEnumerator_Auto(Ref<brisol::IEnumerator> routine)
{
    // Both object forms share EnumeratorCall, whose second argument is an untyped object; the
    // signature string is what tells them apart.
    static EnumeratorCall icall{
        "OrvexEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)"};
    icall(this, routine.Get());
}

void MonoBehaviour::StopCoroutine_Auto(Ref<Coroutine> routine)
{
    static EnumeratorCall icall{"OrvexEngine.MonoBehaviour::StopCoroutine_Auto(OrvexEngine.Coroutine)"};
    icall(this, routine.Get());
}

void MonoBehaviour::StopAllCoroutines()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.MonoBehaviour::StopAllCoroutines()"};
    icall(this);
}

bool MonoBehaviour::get_useGUILayout()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.MonoBehaviour::get_useGUILayout()"};
    return icall(this) != 0;
}

void MonoBehaviour::set_useGUILayout(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.MonoBehaviour::set_useGUILayout(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

void MonoBehaviour::print(Ref<brisol::Object> message)
{
    // Debug's static state is made ready before its static Log is used, so the order of these two
    // lines matters. print is static itself, so the log call gets the message but not the
    // component it came from.
    Debug::StaticClass()->EnsureStaticInitialized();
    Debug::Log(std::move(message));
}

} // namespace OrvexEngine
