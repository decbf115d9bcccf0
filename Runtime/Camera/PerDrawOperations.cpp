/*
 * Hands one draw's transform to the device and picks the sub-shader for drawing an object with a
 * replacement shader, by matching the value of one tag.
 */
#include "Runtime/Camera/PerDrawOperations.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

void SetDeviceWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix.GetPtr(), transformType);
}

int GetReplacementSubshaderIndex(const Shader& shader, const Shader* replacement, int tagID, int materialTagValue)
{
    if (replacement == nullptr)
        return shader.GetActiveSubShaderIndex();
    if (tagID < 0)
        return 0;
    int value = materialTagValue;
    // A negative value means the material sets none. If the active sub-shader maps tag 7 to 3, the
    // replacement is searched for tag 7 with value 3.
    if (value < 0)
    {
        const Shaderform::RuntimeShader* runtime = shader.GetRuntimeShader();
        const int active = shader.GetActiveSubShaderIndex();
        if (runtime == nullptr || active < 0 || active >= static_cast<int>(runtime->subShaders.size()))
            return -1;
        const auto& tags = runtime->subShaders[static_cast<size_t>(active)]->tags;
        const auto found = tags.find(tagID);
        // An object without the tag has nothing to match and is not drawn.
        if (found == tags.end())
            return -1;
        value = found->second;
    }
    return replacement->FindSubShaderWithTag(tagID, value);
}
