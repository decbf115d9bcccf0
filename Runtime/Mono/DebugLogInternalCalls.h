#pragma once

// The native side of the scripts' log output: a message of a log type goes to
// the engine's central log against its context object.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace DebugLogInternalCalls
{

// The central log's mode for a script log type (0 error ... 4 exception).
int32_t LogModeForScriptLogType(int32_t logType);

void Internal_Log(int32_t logType, brisol::String* message, brisol::Object* context);

} // namespace DebugLogInternalCalls
