#include "Runtime/Shaders/Shaderform/Pass.h"

#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"

namespace Shaderform
{
Pass::Pass(int passKind) : kind(passKind) {}

void Pass::Release()
{
    if (--refCount == 0)
        DeleteShaderObject(this);
}

const BindingSlotSet* Pass::ApplyPass(int stateKey, const ShaderPropertySheet* local,
                                      const GlobalShaderState& global, Shader* shader)
{
    return kind == kNormal ? state.Apply(stateKey, local, global, shader) : nullptr;
}
} // namespace Shaderform
