/*
 * Hands the pass test to the material calls, then expands the list into one RegisterInternalCall
 * per entry.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"

void RegisterShaderInternalCalls(MaterialInternalCalls::PassAllowedFunction passAllowed)
{
    // Set first, so the test is in place before these calls can be reached through the table.
    MaterialInternalCalls::SetPassAllowedFunction(passAllowed);
#define ORVEX_REGISTER_SHADER_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_SHADER_INTERNAL_CALLS(ORVEX_REGISTER_SHADER_INTERNAL_CALL)
#undef ORVEX_REGISTER_SHADER_INTERNAL_CALL
}
