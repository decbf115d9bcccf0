#pragma once

// The OnBeforeSerialize and OnAfterDeserialize steps of classes that
// implement ISerializationCallbackReceiver. Each transfer kind decides which
// of the two it calls.

#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

// Calls the step's method with no arguments on the instance (a structure is
// boxed for the call and copied back).
void InvokeSerializationCallback(const ScriptFieldStepArgs& args, const ScriptInstanceRef& instance);

template <bool kCallsBeforeSerialize, bool kCallsAfterDeserialize>
void SerializationCallbackStep(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    if ((args.beforeSerialize && kCallsBeforeSerialize) || (args.afterDeserialize && kCallsAfterDeserialize))
        InvokeSerializationCallback(args, context.instance);
}
