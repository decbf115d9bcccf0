/*
 * Calls a serialization callback on the object itself, or on a box made from a structure.
 */
#include "Runtime/Mono/Serialization/ScriptFieldCallbacks.h"

#include "Runtime/Mono/ScriptingInvocation.h"

#include <cstring>

void InvokeSerializationCallback(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance)
{
    if (instance.address == nullptr)
        return;
    ScriptingObjectRef target;
    if (instance.boxed)
        target = ScriptingObjectRef(instance.Object());
    else
        target = ScriptingObjectBox(instance.klass, instance.address);
    if (target.IsNull())
        return;
    ScriptingInvocationNoArgs invocation(args.method);
    invocation.SetTarget(target.Get());
    invocation.Invoke(nullptr);
    // The method ran on the box, so its bytes go back over the structure in place; without this,
    // whatever the callback changed would be lost.
    if (!instance.boxed)
        std::memcpy(instance.address, ScriptingObjectUnbox(target.Get()),
                    ScriptingClassGetElementSize(instance.klass));
}
