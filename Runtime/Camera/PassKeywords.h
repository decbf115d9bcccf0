#pragma once

struct GlobalShaderState;

// Turns the keyword of the name on or off in the pass context.
void SetPassKeyword(GlobalShaderState& passContext, const char* name, bool enabled);
