/*
 * Weighs what a shader pass needs against what the render quality offers, both as words of option
 * bits, reading the quality afresh on each call.
 */
#include "Runtime/Camera/RenderLoops/PassOptions.h"

#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

uint8_t GetSoftVegetationOption()
{
    return GetRenderQuality().softVegetation ? 1 : 0;
}

uint32_t GetQualityPassOptions()
{
    return GetSoftVegetationOption() != 0 ? kPassOptionSoftVegetation : 0u;
}

bool IsPassOptionsSatisfied(int passIndex, const Shader& shader)
{
    const Shaderform::RuntimeShader* runtime = shader.GetRuntimeShader();
    const int active = shader.GetActiveSubShaderIndex();
    // A shader without a runtime form or a valid active sub-shader has no pass to ask about, so
    // the answer is false.
    if (runtime == nullptr || active < 0 || active >= static_cast<int>(runtime->subShaders.size()))
        return false;
    const Shaderform::SubShader& subShader = *runtime->subShaders[static_cast<size_t>(active)];
    if (passIndex < 0 || passIndex >= subShader.passCount)
        return false;
    const uint32_t required =
        subShader.passes[static_cast<size_t>(passIndex)]->needsSoftVegetation != 0 ? kPassOptionSoftVegetation : 0u;
    // A subset test: a pass that requires nothing gives 0 == 0 and is satisfied at any quality,
    // while 1 required against 0 offered gives 0 and fails.
    return (required & GetQualityPassOptions()) == required;
}
