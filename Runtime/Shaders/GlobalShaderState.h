#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"

class ShaderPropertySheet;

// What every pass reads besides its material: the keywords enabled for the
// draw, the global property sheet and whether stencil state is applied.
struct GlobalShaderState
{
    ShaderKeywordSet keywords;
    ShaderPropertySheet* properties = nullptr;
    bool stencilStateEnabled = true;
};
