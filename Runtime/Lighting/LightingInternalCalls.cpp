/*
 * Turns each pair of the lighting internal-call list into one registration call, in list order.
 */
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterLightingInternalCalls()
{
#define ORVEX_REGISTER_LIGHTING_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_LIGHTING_INTERNAL_CALLS(ORVEX_REGISTER_LIGHTING_INTERNAL_CALL)
#undef ORVEX_REGISTER_LIGHTING_INTERNAL_CALL
}
