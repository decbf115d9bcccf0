/*
 * Calls one behaviour's script method for a message. The id is resolved to a live script instance
 * and its cached method, and a missing link on that path ends the call as skipped before any
 * script runs. The arguments are then laid out for the message's kind, and an exception from the
 * script is logged and reported as an outcome instead of reaching the sender.
 */
#include "Runtime/Animator/StateMachineBehaviourScriptCalls.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

#include <string>

StateMachineBehaviourInvoker::Outcome
StateMachineBehaviourScriptCalls::Invoke(int32_t behaviourInstanceID, const BehaviourMessageArguments& arguments)
{
    MonoBehaviour* behaviour = PPtr<MonoBehaviour>(behaviourInstanceID).Dereference();
    if (behaviour == nullptr)
        return Outcome::Skipped;
    brisol::Object* instance = behaviour->GetInstance();
    const MonoScriptCache* cache = behaviour->GetScriptCache();
    if (instance == nullptr || cache == nullptr)
        return Outcome::Skipped;
    ScriptingMethodPtr method = cache->GetMethod(arguments.m_CacheIndex);
    if (method == nullptr)
        return Outcome::Skipped;

    ScriptingObjectRef animator = ScriptingWrapperFor(&m_Animator);
    // Local copies, because the call takes addresses of mutable values while the arguments are
    // const and serve every behaviour of the send.
    AnimatorStateInfo state = arguments.m_StateInfo;
    int32_t machine = static_cast<int32_t>(arguments.m_StateMachineHash);
    int32_t layer = arguments.m_Layer;
    // The closing null fills the controller playable's place, so one array serves methods of three
    // or four parameters.
    void* const stateParameters[] = {animator.Get(), &state, &layer, nullptr};
    void* const machineParameters[] = {animator.Get(), &machine, nullptr};
    void* const* parameters = arguments.m_StateMessage ? stateParameters : machineParameters;

    // A handler destroying objects at once would free them under the
    // machines' feet: they go at the end of the frame instead.
    const int32_t guard = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(1);
    ScriptingExceptionRef exception;
    ScriptingInvokeMethod(method, instance, parameters, &exception);
    // Puts back the earlier value rather than 0. If a handler triggers another send, the inner
    // call saves 1 and restores 1, so destruction stays deferred for the outer one.
    SetImmediateDestroyForbidden(guard);
    if (!exception.IsNull())
    {
        LogScriptingException(exception.Get(), behaviour->GetInstanceID(), std::string());
        return Outcome::Threw;
    }
    return Outcome::Returned;
}
