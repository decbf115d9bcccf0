/*
 * Expands the animation call list into one RegisterInternalCall statement per entry, run in list
 * order by RegisterAnimationInternalCalls.
 */
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterAnimationInternalCalls()
{
#define ORVEX_REGISTER_ANIMATION_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_ANIMATION_INTERNAL_CALLS(ORVEX_REGISTER_ANIMATION_INTERNAL_CALL)
#undef ORVEX_REGISTER_ANIMATION_INTERNAL_CALL
}
