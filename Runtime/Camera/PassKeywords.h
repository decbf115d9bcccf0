#pragma once

#include "Runtime/Shaders/ShaderKeywords.h"

struct GlobalShaderState;

// Turns the keyword on or off in the pass context; its index is kept, as
// cameras set their keywords every render.
void SetPassKeyword(GlobalShaderState& passContext, const ShaderKeywords::CachedIndex& keyword, bool enabled);
