#include "Runtime/Mono/ScriptingRuntime.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RectTransformScriptHook.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

bool InitializeScriptingRuntime(const char* dataDirectory, const char* configDirectory, int argumentCount,
                                const char* const* arguments)
{
    RegisterInternalCalls();
    ScriptingRuntimeSetCommandLine(argumentCount, arguments);
    ScriptingRuntimeSetDirectories(dataDirectory, configDirectory);
    if (!ScriptingRuntimeInitialize(kScriptingRootDomainName))
        return false;
    InstallScriptingObjectLinks();
    InstallRectTransformScriptHook();
    return true;
}

void CleanupScriptingRuntime()
{
    SetLogPreprocessCallback(nullptr);
    RemoveRectTransformScriptHook();
    RemoveScriptingObjectLinks();
    ScriptingRuntimeShutdown();
}
