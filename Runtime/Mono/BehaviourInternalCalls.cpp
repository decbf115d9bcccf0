#include "Runtime/Mono/BehaviourInternalCalls.h"

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace BehaviourInternalCalls
{

int32_t get_enabled(brisol::Object* self)
{
    return ScriptingBoolFromNative(ScriptingObjectToNative<Behaviour>(self)->GetEnabled());
}

void set_enabled(brisol::Object* self, int32_t value)
{
    ScriptingObjectToNative<Behaviour>(self)->SetEnabled(ScriptingBoolToNative(value));
}

} // namespace BehaviourInternalCalls
