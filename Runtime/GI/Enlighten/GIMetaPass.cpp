/*
 * Finds the shader pass that draws a material for the GI, and supplies a substitute material for
 * those without one. The substitute is not checked for a meta pass here, so callers run
 * FindMetaPass on it too.
 */
#include "Runtime/GI/Enlighten/GIMetaPass.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

namespace
{
constexpr int kLightModeMeta = 11;
constexpr uint32_t kMetaMaterialHideFlags = 61;
} // namespace

int FindMetaPass(const Material& material)
{
    Shader* shader = material.GetShader();
    Shaderform::RuntimeShader* runtime = shader ? shader->ParseIfNeeded() : nullptr;
    if (!runtime || runtime->subShaders.empty())
        return -1;
    const Shaderform::SubShader& subShader = runtime->GetActiveSubShader();
    // Searching from the end makes the last match win: with META passes at 1 and 3, the result is
    // 3.
    for (int pass = subShader.passCount - 1; pass >= 0; --pass)
        if (subShader.passes[pass]->state.lightMode == kLightModeMeta)
            return pass;
    return -1;
}

Material* GetDefaultMetaMaterial()
{
    // Held as a PPtr and resolved on each call, so a new material is made once the old one no
    // longer resolves.
    static PPtr<Material> s_Default;
    if (Material* kept = s_Default.Dereference())
        return kept;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* standard = mapper ? mapper->FindShader("Standard") : nullptr;
    if (!standard)
        return nullptr;
    Material* material = Material::CreateMaterial(standard, kMetaMaterialHideFlags);
    s_Default = material;
    return material;
}
