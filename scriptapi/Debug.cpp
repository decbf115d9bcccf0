#include "scriptapi/Debug.h"

#include "platform/brisol/Format.h"
#include "scriptapi/InternalCall.h"

#include <string>

namespace OrvexEngine
{

namespace
{
constexpr int32_t kLogTypeLog = 3;
} // namespace

BRISOL_REGISTER(Debug, "OrvexEngine", "OrvexEngine")
void Debug::Bind(brisol::ClassBuilder<Debug>& c)
{
    c.Method<&Debug::Log>("Log");
}

void Debug::Log(brisol::Ref<brisol::Object> message)
{
    static InternalCall<void(int32_t, brisol::String*, brisol::Object*)> icall{
        "OrvexEngine.DebugLogHandler::Internal_Log(OrvexEngine.LogType,System.String,OrvexEngine.Object)"};
    const std::string text = message.IsNull() ? std::string("Null") : brisol::ObjectToText(message.Get());
    icall(kLogTypeLog, brisol::NewStringFromUTF8(text.c_str()).Get(), nullptr);
}

} // namespace OrvexEngine
