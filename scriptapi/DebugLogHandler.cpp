#include "scriptapi/DebugLogHandler.h"

#include "scriptapi/FormatString.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(DebugLogHandler, "OrvexEngine", "OrvexEngine")
void DebugLogHandler::Bind(brisol::ClassBuilder<DebugLogHandler>& c)
{
    c.Interface<ILogHandler>();
    c.Method<&DebugLogHandler::LogFormat>("LogFormat");
    c.Method<&DebugLogHandler::Internal_Log>("Internal_Log");
}

void DebugLogHandler::LogFormat(int32_t logType, brisol::Ref<brisol::Object> context,
                                brisol::Ref<brisol::String> format, brisol::Ref<brisol::Array> arguments)
{
    Internal_Log(logType, FormatString(std::move(format), std::move(arguments)), std::move(context));
}

void DebugLogHandler::Internal_Log(int32_t logType, brisol::Ref<brisol::String> message,
                                   brisol::Ref<brisol::Object> context)
{
    static InternalCall<void(int32_t, brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.DebugLogHandler::Internal_Log(OrvexEngine.LogType,System.String,OrvexEngine.Object)"};
    icall(logType, message.Get(), context.Get());
}

} // namespace OrvexEngine
