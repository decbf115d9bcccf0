/*
 * Hands an exception raised by a GUI script call back to the caller instead of logging it, so the
 * caller can choose between letting script code claim it and logging it straight away.
 */
#include "Runtime/IMGUI/GUIScriptCalls.h"

#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"

ScriptingObjectRef InvokeGUIScriptMethod(ScriptingMethodPtr method, const ScriptingArguments& arguments,
                                         ScriptingExceptionRef* exception)
{
    if (method == nullptr)
        return nullptr;
    return ScriptingInvokeMethod(method, nullptr, arguments.GetArguments(), exception);
}

bool GUIScriptResultIsTrue(const ScriptingObjectRef& result)
{
    const void* value = ScriptingObjectUnbox(result.Get());
    // Only the first byte is read, and a null value counts as false.
    return value != nullptr && *static_cast<const unsigned char*>(value) != 0;
}

bool HandleGUIException(brisol::Exception* exception, int32_t instanceID)
{
    ScriptingArguments arguments;
    arguments.AddObject(exception);
    ScriptingExceptionRef raisedAgain;
    const ScriptingObjectRef handled = InvokeGUIScriptMethod(
        GetIMGUIScriptingClasses().guiUtilityEndGUIFromException, arguments, &raisedAgain);
    // An exception raised by the handler itself is dropped: the first one is logged and the caller
    // gets false.
    if (raisedAgain.IsNull() && GUIScriptResultIsTrue(handled))
        return true;
    LogScriptingException(exception, instanceID, "");
    return false;
}

void LogGUIScriptException(const ScriptingExceptionRef& exception, int32_t instanceID)
{
    if (!exception.IsNull())
        LogScriptingException(exception.Get(), instanceID, "");
}
