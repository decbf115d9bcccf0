#pragma once

#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "tests/support/ShaderTestDevice.h"

#include <initializer_list>
#include <string>

namespace shaderform_test
{
inline ShaderKeywordSet Keywords(std::initializer_list<int> indices)
{
    ShaderKeywordSet set;
    for (int index : indices)
        set.Enable(index);
    return set;
}

// A variant whose program text is `source`, built for the keywords.
inline Shaderform::SubProgram* MakeVariant(const std::string& source, const ShaderKeywordSet& keywords,
                                           std::vector<int32_t>* usedProperties = nullptr)
{
    auto* subProgram = Shaderform::NewShaderObject<Shaderform::SubProgram>(
        kShaderGpuProgramGLES3, reinterpret_cast<const uint8_t*>(source.data()), source.size(),
        usedProperties);
    subProgram->keywords = keywords;
    return subProgram;
}

// A stage program holding one variant per (source, keywords) pair.
inline Shaderform::Program*
MakeProgram(int stage, std::initializer_list<std::pair<std::string, ShaderKeywordSet>> variants)
{
    auto* program =
        Shaderform::NewShaderObject<Shaderform::Program>(static_cast<int>(variants.size()), stage);
    for (const auto& [source, keywords] : variants)
        program->AddSubProgram(MakeVariant(source, keywords));
    return program;
}

// Stores the program in the pass and drops the maker's reference.
inline void GiveProgram(Shaderform::Pass& pass, int stage, Shaderform::Program* program)
{
    pass.state.SetProgram(stage, program);
    program->Release(kMemShader);
}
} // namespace shaderform_test
