#include "Runtime/Mono/ApplicationLogInternalCalls.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingThreadAttachment.h"

namespace ApplicationLogInternalCalls
{

namespace
{

// Set while this thread runs the scripts' log callback: what the handlers log
// reaches the console and the other observers, but not the handlers again,
// which would hear their own messages for ever.
thread_local bool t_InScriptLogCallback = false;

void CallScriptLogCallback(const std::string& message, const std::string& stackTrace, LogType type,
                           bool isMainThread)
{
    // Queued work may find the scripting runtime already taken down.
    if (GetMonoManager() == nullptr || t_InScriptLogCallback)
        return;
    ScriptingMethodPtr method = nullptr;
    {
        CoreScriptingClassesReader classes = GetCoreScriptingClasses();
        method = classes->applicationCallLogCallback;
    }
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddString(message.c_str());
    invocation.Arguments().AddString(stackTrace.c_str());
    invocation.Arguments().AddInt(type);
    invocation.Arguments().AddBoolean(isMainThread);
    struct InScriptLogCallback
    {
        InScriptLogCallback() { t_InScriptLogCallback = true; }
        ~InScriptLogCallback() { t_InScriptLogCallback = false; }
    } const inCallback;
    const LogDispatchReentry handlersMayLog;
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}

} // namespace

void SetLogCallbackDefined(int32_t defined)
{
    auto& observers = GetGlobalCallbacks().logMessage;
    if (defined == 0)
        observers.Unregister(&ForwardLogMessageToScripts);
    else if (!observers.Contains(&ForwardLogMessageToScripts))
        observers.Register(&ForwardLogMessageToScripts);
}

void ForwardLogMessageToScripts(const std::string& message, const std::string& stackTrace, LogType type,
                                bool isMainThread)
{
    if (GetMonoManager() == nullptr || !ScriptingRuntimeIsInitialized())
        return;
    // The work may run later, after the log's own strings are gone.
    RunScriptWorkOnAttachedThread([message, stackTrace, type, isMainThread]
                                  { CallScriptLogCallback(message, stackTrace, type, isMainThread); });
}

} // namespace ApplicationLogInternalCalls
