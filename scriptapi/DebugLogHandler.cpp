#include "scriptapi/DebugLogHandler.h"

#include "platform/brisol/Format.h"
#include "scriptapi/InternalCall.h"

#include <vector>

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
    std::vector<brisol::Ref<brisol::Object>> values;
    if (!arguments.IsNull())
    {
        values.reserve(arguments->GetLength());
        for (size_t index = 0; index < arguments->GetLength(); ++index)
            values.push_back(arguments->GetObject(index));
    }
    Internal_Log(logType, brisol::FormatComposite(format.Get(), values.data(), static_cast<int>(values.size())),
                 std::move(context));
}

void DebugLogHandler::Internal_Log(int32_t logType, brisol::Ref<brisol::String> message,
                                   brisol::Ref<brisol::Object> context)
{
    static InternalCall<void(int32_t, brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.DebugLogHandler::Internal_Log(OrvexEngine.LogType,System.String,OrvexEngine.Object)"};
    icall(logType, message.Get(), context.Get());
}

} // namespace OrvexEngine
