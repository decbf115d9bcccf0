#include "Runtime/Shaders/ShaderLookup.h"

#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

#include <algorithm>

namespace
{
// Parses a shader found while another is loading, keeping the loading
// shader's name for its messages.
void ParseFoundShader(Shader& shader, const std::string& loadingName)
{
    shader.ParseIfNeeded();
    Shaderform::SetCurrentShaderName(loadingName);
}

Shader* FindAmongDependencies(const std::string& name, const std::vector<PPtr<Shader>>& dependencies,
                              const std::string& loadingName)
{
    const char* currentName = GetCurrentBuiltinShaderName(name.c_str());
    // By index and by copy: parsing a dependency never touches this list, but
    // the list may belong to a shader that a parse reaches again.
    for (size_t index = 0; index < dependencies.size(); ++index)
    {
        const PPtr<Shader> reference = dependencies[index];
        Shader* shader = reference.Dereference();
        if (shader == nullptr)
            continue;
        if (shader->NeedsParse())
            ParseFoundShader(*shader, loadingName);
        const std::string& shaderName = shader->GetNameString();
        if (shaderName == name || (currentName != nullptr && shaderName == currentName))
            return shader;
    }
    return nullptr;
}
} // namespace

Shader* FindShaderByName(const std::string& name, const ShaderLookup& lookup)
{
    const std::string loadingName = Shaderform::GetCurrentShaderName();
    Shader* found = nullptr;
    if (lookup.baked)
    {
        if (lookup.dependencies != nullptr)
            found = FindAmongDependencies(name, *lookup.dependencies, loadingName);
    }
    else if (const ScriptMapper* mapper = GetScriptMapper())
    {
        found = mapper->FindShader(name);
    }
    Shaderform::SetCurrentShaderName(loadingName);
    if (found == nullptr)
        return nullptr;

    ParseFoundShader(*found, loadingName);
    if (!lookup.baked && lookup.dependencies != nullptr &&
        std::find(lookup.dependencies->begin(), lookup.dependencies->end(), PPtr<Shader>(found)) ==
            lookup.dependencies->end())
        lookup.dependencies->push_back(PPtr<Shader>(found));
    return found;
}
