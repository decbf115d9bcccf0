#include "Runtime/Camera/PassKeywords.h"

#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"

void SetPassKeyword(GlobalShaderState& passContext, const char* name, bool enabled)
{
    const int index = ShaderKeywords::GetIndex(name);
    if (enabled)
        passContext.keywords.Enable(index);
    else
        passContext.keywords.Disable(index);
}
