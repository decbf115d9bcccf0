/*
 * Switches one keyword in the given context's set, looked up through the caller's cached index.
 */
#include "Runtime/Camera/PassKeywords.h"

#include "Runtime/Shaders/GlobalShaderState.h"

void SetPassKeyword(GlobalShaderState& passContext, const ShaderKeywords::CachedIndex& keyword, bool enabled)
{
    if (enabled)
        passContext.keywords.Enable(keyword.Get());
    else
        passContext.keywords.Disable(keyword.Get());
}
