#pragma once

#include <cstdint>

#include "Runtime/Shaders/ShaderKeywordSet.h"

class ShaderPropertySheet;

// What every pass reads besides its material: the keywords enabled for the
// draw, the global property sheet and whether stencil state is applied.
struct GlobalShaderState
{
    ShaderKeywordSet keywords;
    ShaderPropertySheet* properties = nullptr;
    bool stencilStateEnabled = true;
    // Per-renderer state the render loops record for the passes they apply
    // (the lightmap bits of the loops' lightmap binding among them).
    uint32_t stateWord = 0;
};

// The process's state, made on first use with an empty keyword set and an
// empty sheet (label "Shader"); the shader module's shutdown destroys it.
GlobalShaderState& GetGlobalShaderState();
void DestroyGlobalShaderState();
