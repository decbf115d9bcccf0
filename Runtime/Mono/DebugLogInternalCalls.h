#pragma once

// The native side of the scripts' log output: a message of a log type goes to
// the engine's central log against its context object.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct ColorRGBAf;
struct Vector3f;

namespace DebugLogInternalCalls
{

// Reported with the mode of the script log type (LogModeForScriptLogType).
void Internal_Log(int32_t logType, brisol::String* message, brisol::Object* context);

// A player draws no debug lines and has no debugger to break into.
void INTERNAL_CALL_DrawLine(const Vector3f* start, const Vector3f* end, const ColorRGBAf* color,
                            float duration, int32_t depthTest);
void Break();

} // namespace DebugLogInternalCalls
