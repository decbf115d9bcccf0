/*
 * Manages the pass list of a subshader, which holds one reference for each entry. Copying adds a
 * reference per pass, while destruction and removal give one back; passCount is refreshed whenever
 * the list changes here.
 */
#include "Runtime/Shaders/Shaderform/SubShader.h"

#include "Runtime/Shaders/Shaderform/Pass.h"

namespace Shaderform
{
SubShader::SubShader(const SubShader& other)
    : passes(other.passes), passCount(other.passCount), tags(other.tags), lod(other.lod),
      castsShadows(other.castsShadows), shadowCasterPass(other.shadowCasterPass)
{
    for (Pass* pass : passes)
        pass->AddRef();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

void SubShader::AddPass(Pass* pass)
{
    passes.push_back(pass);
    passCount = static_cast<int>(passes.size());
}

void SubShader::RemovePass(int index)
{
    // Saved first, because erasing the entry loses the pointer Release needs.
    Pass* pass = passes[index];
    passes.erase(passes.begin() + index);
    passCount = static_cast<int>(passes.size());
    pass->Release();
}
} // namespace Shaderform
