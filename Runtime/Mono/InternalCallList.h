#pragma once

// The one list of the engine's internal calls: X(name, native function), each
// name "Namespace.Class::Method" without a parameter list. RegisterInternalCalls
// expands it at start-up (registration by static initialisers would be dropped
// by the linker for files nothing else references). Every function named here
// must be declared by a header this file includes.

#include "Runtime/Mono/BehaviourInternalCalls.h"
#include "Runtime/Mono/ObjectInternalCallList.h"

#define ORVEX_INTERNAL_CALLS(X)                                                                              \
    ORVEX_OBJECT_INTERNAL_CALLS(X)                                                                           \
    ORVEX_BEHAVIOUR_INTERNAL_CALLS(X)
