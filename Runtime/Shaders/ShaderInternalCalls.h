#pragma once

// The native side of OrvexEngine.Shader's internal calls: finding shaders by
// name, the global property sheet and property ids, warm-up.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace ShaderInternalCalls
{

// The shader the script mapper knows by that name, or null.
ScriptingObjectRef Find(brisol::String* name);
void SetGlobalFloat(int32_t nameID, float value);
// The interned id of the name; -1 for null.
int32_t PropertyToID(brisol::String* name);
void WarmupAllShaders();

} // namespace ShaderInternalCalls
