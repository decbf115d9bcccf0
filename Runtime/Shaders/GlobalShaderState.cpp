#include "Runtime/Shaders/GlobalShaderState.h"

#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"

namespace
{
// Main thread only, like all drawing.
GlobalShaderState* g_GlobalShaderState = nullptr;
} // namespace

GlobalShaderState& GetGlobalShaderState()
{
    if (g_GlobalShaderState == nullptr)
    {
        g_GlobalShaderState = Shaderform::NewShaderObject<GlobalShaderState>();
        g_GlobalShaderState->properties = Shaderform::NewShaderObject<ShaderPropertySheet>(kMemShader);
    }
    return *g_GlobalShaderState;
}

void DestroyGlobalShaderState()
{
    if (g_GlobalShaderState == nullptr)
        return;
    g_GlobalShaderState->properties->Release(kMemShader);
    Shaderform::DeleteShaderObject(g_GlobalShaderState);
    g_GlobalShaderState = nullptr;
}
