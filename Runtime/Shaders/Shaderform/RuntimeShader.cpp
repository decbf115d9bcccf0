#include "Runtime/Shaders/Shaderform/RuntimeShader.h"

#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

namespace Shaderform
{
RuntimeShader::RuntimeShader() = default;

RuntimeShader::~RuntimeShader()
{
    if (defaultProperties != nullptr)
        defaultProperties->Release(kMemShader);
    for (SubShader* subShader : subShaders)
        DeleteShaderObject(subShader);
}

int RuntimeShader::GetTag(int tagId, bool activeOnly) const
{
    if (activeOnly)
    {
        if (activeSubShader < 0 || activeSubShader >= static_cast<int>(subShaders.size()))
            return -1;
        const auto& tags = subShaders[activeSubShader]->tags;
        const auto found = tags.find(tagId);
        return found != tags.end() ? found->second : -1;
    }
    for (const SubShader* subShader : subShaders)
    {
        const auto found = subShader->tags.find(tagId);
        if (found != subShader->tags.end())
            return found->second;
    }
    return -1;
}

int RuntimeShader::GetSubShaderQueue(int index) const
{
    const int subShaderQueue = subShaders[index]->queue;
    return subShaderQueue != -1 ? subShaderQueue : queue;
}

ShaderPropertySheet* RuntimeShader::CreateDefaultPropertiesCopy() const
{
    if (defaultProperties == nullptr)
        return NewShaderObject<ShaderPropertySheet>(kMemShader);
    return NewShaderObject<ShaderPropertySheet>(*defaultProperties, kMemShader);
}

void RuntimeShader::CreateStateObjects(int key, const ShaderPropertySheet* local,
                                       const ShaderPropertySheet* global)
{
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->state.CreateStateObjects(key, local, global);
}
} // namespace Shaderform
