#pragma once

// OrvexEngine.MonoBehaviour: the script base of every script component.
// Delayed and repeated calls of its own methods by name, coroutines, and the
// switch that keeps it out of the GUI layout pass; all of it native.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Coroutine.h"

namespace OrvexEngine
{

class MonoBehaviour : public Behaviour
{
    BRISOL_CLASS(MonoBehaviour, Behaviour)

public:
    void Invoke(Ref<brisol::String> methodName, float time);
    void InvokeRepeating(Ref<brisol::String> methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(Ref<brisol::String> methodName);
    bool IsInvoking();
    bool IsInvoking(Ref<brisol::String> methodName);

    Ref<Coroutine> StartCoroutine(Ref<brisol::IEnumerator> routine);
    Ref<Coroutine> StartCoroutine_Auto(Ref<brisol::IEnumerator> routine);
    Ref<Coroutine> StartCoroutine(Ref<brisol::String> methodName, Ref<brisol::Object> value);
    Ref<Coroutine> StartCoroutine(Ref<brisol::String> methodName);
    void StopCoroutine(Ref<brisol::String> methodName);
    void StopCoroutine(Ref<brisol::IEnumerator> routine);
    void StopCoroutine(Ref<Coroutine> routine);
    void StopCoroutineViaEnumerator_Auto(Ref<brisol::IEnumerator> routine);
    void StopCoroutine_Auto(Ref<Coroutine> routine);
    void StopAllCoroutines();

    bool get_useGUILayout();
    void set_useGUILayout(bool value);

    static void print(Ref<brisol::Object> message);

private:
    void Internal_CancelInvokeAll();
    bool Internal_IsInvokingAll();
};

} // namespace OrvexEngine
