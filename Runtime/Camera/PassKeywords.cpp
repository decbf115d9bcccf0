#include "Runtime/Camera/PassKeywords.h"

#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
void SetKeywordIndex(GlobalShaderState& passContext, int index, bool enabled)
{
    if (enabled)
        passContext.keywords.Enable(index);
    else
        passContext.keywords.Disable(index);
}
} // namespace

void SetPassKeyword(GlobalShaderState& passContext, const char* name, bool enabled)
{
    SetKeywordIndex(passContext, ShaderKeywords::GetIndex(name), enabled);
}

void SetPassKeyword(GlobalShaderState& passContext, const ShaderKeywords::CachedIndex& keyword, bool enabled)
{
    SetKeywordIndex(passContext, keyword.Get(), enabled);
}
