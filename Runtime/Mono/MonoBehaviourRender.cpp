/*
 * Keeps the one shared set of render hooks, empty until filled, and calls a behaviour's
 * OnRenderImage with script wrappers for its two images, after any Start still pending.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourRenderHooks.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

MonoBehaviourRenderHooks& GetMonoBehaviourRenderHooks()
{
    // Built on first use, so it can be filled whatever the order in which other files' statics are
    // initialised.
    static MonoBehaviourRenderHooks hooks;
    return hooks;
}

void MonoBehaviour::CallOnRenderImage(::Object* source, ::Object* destination)
{
    ScriptingObjectRef instance(GetInstance());
    if (instance.IsNull())
        return;
    RunPendingStart();
    // Start may have destroyed this behaviour.
    if (!ScriptInstanceLives(instance.Get()))
        return;
    ScriptingMethodPtr method = GetMethod(kSlotOnRenderImage);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.SetTarget(instance.Get());
    invocation.SetContextInstanceID(GetInstanceID());
    // A null image reaches the script as null. The wrappers stay in locals so that they are
    // referenced until Invoke returns.
    ScriptingObjectRef sourceObject = source != nullptr ? ScriptingWrapperFor(source) : ScriptingObjectRef();
    ScriptingObjectRef destinationObject =
        destination != nullptr ? ScriptingWrapperFor(destination) : ScriptingObjectRef();
    invocation.Arguments().AddObject(sourceObject.Get());
    invocation.Arguments().AddObject(destinationObject.Get());
    invocation.Invoke(nullptr);
}
