#include "Runtime/Mono/ScriptingRuntime.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RectTransformScriptHook.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassStatics.h"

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
    // Script classes' statics (singletons, registries, caches) go back to
    // their starting values and static constructors run again, so a runtime
    // started again in this process finds the classes as a new process would,
    // not holding the objects of a scene that is gone.
    brisol::ResetClassStatics();
    ScriptingRuntimeShutdown();
}
