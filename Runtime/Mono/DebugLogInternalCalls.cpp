#include "Runtime/Mono/DebugLogInternalCalls.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace DebugLogInternalCalls
{

int32_t LogModeForScriptLogType(int32_t logType)
{
    switch (logType)
    {
    case kLogTypeError:
        return 0x4100;
    case kLogTypeWarning:
        return 0x4200;
    case kLogTypeLog:
        return 0x4400;
    case kLogTypeException:
        return 0x24000;
    default:
        return 0x204000;
    }
}

void Internal_Log(int32_t logType, brisol::String* message, brisol::Object* context)
{
    ReportLogMessage(ICallString(message).ToUTF8().c_str(), 0, "", 0, LogModeForScriptLogType(logType),
                     ScriptingObjectGetInstanceID(context));
}

} // namespace DebugLogInternalCalls
