#include "Runtime/Mono/DebugLogInternalCalls.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace DebugLogInternalCalls
{

void Internal_Log(int32_t logType, brisol::String* message, brisol::Object* context)
{
    ReportLogMessage(ICallString(message).ToUTF8().c_str(), 0, "", 0, LogModeForScriptLogType(logType),
                     ScriptingObjectGetInstanceID(context));
}

void INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*, const ColorRGBAf*, float, int32_t) {}

void Break() {}

} // namespace DebugLogInternalCalls
