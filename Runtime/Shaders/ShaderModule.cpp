#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/ShaderTimeParameters.h"

namespace
{
// Shaders drawn before the first camera see the clock and colour space too.
void SetTimeParametersAtGraphicsStart()
{
    SetShaderTimeParameters(-1.0);
}

void ShaderModuleStartup()
{
    GetGlobalCallbacks().initializedEngineGraphics.Register(&SetTimeParametersAtGraphicsStart);
    ShaderKeywords::Create();
    InitializeShaderTags();
}

void ShaderModuleShutdown()
{
    GetGlobalCallbacks().initializedEngineGraphics.Unregister(&SetTimeParametersAtGraphicsStart);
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
