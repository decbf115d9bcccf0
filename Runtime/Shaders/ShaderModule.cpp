#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"

namespace
{
void ShaderModuleStartup()
{
    ShaderKeywords::Create();
    InitializeShaderTags();
}

void ShaderModuleShutdown()
{
    DestroyGlobalShaderState();
    DestroyShaderTags();
    ShaderKeywords::Destroy();
}
} // namespace

// Listed in each program's generated module registrations.
void RegisterModule_Shaders()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&ShaderModuleStartup);
    callbacks.destruction.Register(&ShaderModuleShutdown);
}
