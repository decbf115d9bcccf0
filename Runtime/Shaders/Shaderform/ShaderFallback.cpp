// What a converted shader takes from the shaders it names.
#include "Runtime/Logging/Console.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLookup.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

namespace Shaderform
{
// Appends copies of the fallback's subshaders behind this shader's own, so the shader's own
// choices stay ahead of them. Without a fallback name nothing happens; a fallback that can't be
// found or has no parsed runtime form is logged and the list stays as it was.
void RuntimeShader::ResolveFallback(const ShaderLookup& lookup)
{
    if (fallbackName.empty())
        return;
    Shader* fallback = FindShaderByName(fallbackName, lookup);
    if (fallback == nullptr)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                     fallbackName.c_str());
        return;
    }
    const RuntimeShader* source = fallback->IsParsed() ? fallback->GetRuntimeShader() : nullptr;
    if (source == nullptr)
    {
        PrintConsole("Shader '%s': failed to set fallback shader '%s'\n", GetCurrentShaderName().c_str(),
                     fallbackName.c_str());
        return;
    }
    subShaders.reserve(subShaders.size() + source->subShaders.size());
    // The copies are new SubShader objects, so the two shaders' lists never point at the same one.
    for (const SubShader* subShader : source->subShaders)
        subShaders.push_back(NewShaderObject<SubShader>(*subShader));
}

void RuntimeShader::ResolveDependencies(const ShaderLookup& lookup)
{
    // A missing dependency is only logged; the shader found is not kept here.
    for (const auto& [dependency, shaderName] : dependencies)
        if (FindShaderByName(shaderName, lookup) == nullptr)
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n",
                         GetCurrentShaderName().c_str(), dependency.c_str(), shaderName.c_str());
    // Must come before the loop, so that passes of the subshaders it removes add nothing to
    // stateProperties.
    RemoveUnsupportedSubShaders();
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->state.CollectStateProperties(*defaultProperties, stateProperties);
}
} // namespace Shaderform
