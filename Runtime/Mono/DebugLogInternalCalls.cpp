#include "Runtime/Mono/DebugLogInternalCalls.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"

#include <string>

namespace DebugLogInternalCalls
{

namespace
{
// The log takes C strings: a script string's NUL characters would end the
// message there, so each is written as the two characters "\0".
std::string WithVisibleNulCharacters(std::string text)
{
    for (size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at + 2))
        text.replace(at, 1, "\\0");
    return text;
}
} // namespace

void Internal_Log(int32_t logType, brisol::String* message, brisol::Object* context)
{
    ReportLogMessage(WithVisibleNulCharacters(ICallString(message).ToUTF8()).c_str(), 0, "", 0,
                     LogModeForScriptLogType(logType), ScriptingObjectGetInstanceID(context));
}

void INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*, const ColorRGBAf*, float, int32_t) {}

void Break() {}

} // namespace DebugLogInternalCalls
