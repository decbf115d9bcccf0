#pragma once

// The native side of OrvexEngine.Behaviour's internal calls.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace BehaviourInternalCalls
{

int32_t get_enabled(brisol::Object* self);
// Enabling joins the managers and may run the script's OnEnable (and Awake);
// disabling runs OnDisable.
void set_enabled(brisol::Object* self, int32_t value);

} // namespace BehaviourInternalCalls

#define ORVEX_BEHAVIOUR_INTERNAL_CALLS(X)                                                                    \
    X("OrvexEngine.Behaviour::get_enabled", BehaviourInternalCalls::get_enabled)                             \
    X("OrvexEngine.Behaviour::set_enabled", BehaviourInternalCalls::set_enabled)
