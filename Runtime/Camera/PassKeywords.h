#pragma once

#include "Runtime/Shaders/ShaderKeywords.h"

struct GlobalShaderState;

// Turns the keyword of the name on or off in the pass context.
void SetPassKeyword(GlobalShaderState& passContext, const char* name, bool enabled);
// The same for a name set often, whose index is kept.
void SetPassKeyword(GlobalShaderState& passContext, const ShaderKeywords::CachedIndex& keyword, bool enabled);
