#pragma once

// How the GUI calls its script classes' static methods by name, and what it
// does with an exception raised by GUI code: GUIUtility.EndGUIFromException
// sees it first (never the unhandled-exception report), so an
// ExitGUIException ends a GUI pass quietly.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingArguments.h"

#include <cstdint>

// A raised exception comes back in `exception`, neither logged nor reported.
// Nothing happens without a method.
ScriptingObjectRef InvokeGUIScriptMethod(ScriptingMethodPtr method, const ScriptingArguments& arguments,
                                         ScriptingExceptionRef* exception);
// Whether a boxed result's first byte is set.
bool GUIScriptResultIsTrue(const ScriptingObjectRef& result);
// True when EndGUIFromException handled it; otherwise it is logged against
// the instance id.
bool HandleGUIException(brisol::Exception* exception, int32_t instanceID);
// Logs an exception of a GUI call that is not GUI code (BeginGUI and the like).
void LogGUIScriptException(const ScriptingExceptionRef& exception, int32_t instanceID);
