/*
 * Filters log messages by type and forwards the accepted ones to a log handler. Both Log overloads
 * and LogFormat ask AcceptsLogType first, then fetch the handler through its virtual getter. Log
 * reduces the message to text and sends it as the argument of a fixed format, while LogFormat
 * passes on the caller's own format and arguments.
 */
#include "scriptapi/Logger.h"

#include "platform/brisol/Format.h"

namespace OrvexEngine
{

namespace
{
constexpr const char* kNullMessageText = "Null";
// The message travels as an argument and not as the format, so braces in it, as in "a {1} b", are
// not read as placeholders.
constexpr const char* kMessageFormat = "{0}";

brisol::Ref<brisol::Array> MessageAsArguments(const brisol::Ref<brisol::Object>& message)
{
    // Converted here, so the handler receives a string and not the message object itself.
    const std::string text =
        message.IsNull() ? std::string(kNullMessageText) : brisol::ObjectToText(message.Get());
    brisol::Ref<brisol::Array> arguments = brisol::NewArray(brisol::Object::StaticClass(), 1);
    arguments->SetObject(0, brisol::NewStringFromUTF8(text.data(), text.size()).Get());
    return arguments;
}
} // namespace

BRISOL_REGISTER(Logger, "OrvexEngine", "OrvexEngine")
void Logger::Bind(brisol::ClassBuilder<Logger>& c)
{
    c.Interface<ILogger>();
    c.Field("m_LogHandler", &Logger::m_LogHandler, brisol::kFieldPrivate);
    c.Field("m_LogEnabled", &Logger::m_LogEnabled, brisol::kFieldPrivate);
    c.Field("m_LogTypeLimit", &Logger::m_LogTypeLimit, brisol::kFieldPrivate);
    c.Method<static_cast<void (Logger::*)(brisol::Ref<ILogHandler>)>(&Logger::ctor)>(".ctor");
    c.Method<&Logger::get_logHandler>("get_logHandler");
    c.Method<&Logger::set_logHandler>("set_logHandler");
    c.Method<&Logger::get_logEnabled>("get_logEnabled");
    c.Method<&Logger::set_logEnabled>("set_logEnabled");
    c.Method<&Logger::get_logTypeLimit>("get_logTypeLimit");
    c.Method<&Logger::set_logTypeLimit>("set_logTypeLimit");
    c.Method<&Logger::AcceptsLogType>("AcceptsLogType");
    c.Method<static_cast<void (Logger::*)(int32_t, brisol::Ref<brisol::Object>)>(&Logger::Log)>("Log");
    c.Method<static_cast<void (Logger::*)(int32_t, brisol::Ref<brisol::Object>, brisol::Ref<brisol::Object>)>(
        &Logger::Log)>("Log");
    c.Method<&Logger::LogFormat>("LogFormat");
}

// Until this runs the fields hold false and 0, and everything is refused. Going through the
// virtual setters lets a derived logger's overrides take part in construction.
void Logger::ctor(brisol::Ref<ILogHandler> handler)
{
    set_logHandler(std::move(handler));
    set_logEnabled(true);
    set_logTypeLimit(kScriptLogLog);
}

// The off switch is tested first and stops exceptions too. Lower numbers matter more: with limit
// 2, type 2 passes and type 3 does not.
bool Logger::AcceptsLogType(int32_t logType)
{
    if (!get_logEnabled())
        return false;
    return logType == kScriptLogException || logType <= get_logTypeLimit();
}

void Logger::Log(int32_t logType, brisol::Ref<brisol::Object> message)
{
    if (!AcceptsLogType(logType))
        return;
    get_logHandler()->LogFormat(logType, nullptr, brisol::NewStringFromUTF8(kMessageFormat),
                                MessageAsArguments(message));
}

void Logger::Log(int32_t logType, brisol::Ref<brisol::Object> message, brisol::Ref<brisol::Object> context)
{
    if (!AcceptsLogType(logType))
        return;
    get_logHandler()->LogFormat(logType, std::move(context), brisol::NewStringFromUTF8(kMessageFormat),
                                MessageAsArguments(message));
}

// Format and arguments go through untouched, without the null replacement and text conversion that
// Log applies.
void Logger::LogFormat(int32_t logType, brisol::Ref<brisol::Object> context,
                       brisol::Ref<brisol::String> format, brisol::Ref<brisol::Array> arguments)
{
    if (!AcceptsLogType(logType))
        return;
    get_logHandler()->LogFormat(logType, std::move(context), std::move(format), std::move(arguments));
}

} // namespace OrvexEngine
