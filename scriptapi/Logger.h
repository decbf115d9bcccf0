#pragma once

// OrvexEngine.Logger: filters messages by log type and hands the accepted
// ones to its log handler. Every member goes through the properties, so a
// derived logger that overrides one changes them all.

#include "scriptapi/ILogger.h"

namespace OrvexEngine
{

class Logger : public brisol::Object, public ILogger
{
    BRISOL_CLASS(Logger, brisol::Object)

public:
    void ctor(brisol::Ref<ILogHandler> handler);

    virtual brisol::Ref<ILogHandler> get_logHandler() { return m_LogHandler; }
    virtual void set_logHandler(brisol::Ref<ILogHandler> handler) { m_LogHandler = std::move(handler); }
    virtual bool get_logEnabled() { return m_LogEnabled; }
    virtual void set_logEnabled(bool enabled) { m_LogEnabled = enabled; }
    // The least important type still accepted: 3 (all), 2 warnings and
    // above, 0 errors only. Exceptions pass whatever the limit.
    virtual int32_t get_logTypeLimit() { return m_LogTypeLimit; }
    virtual void set_logTypeLimit(int32_t limit) { m_LogTypeLimit = limit; }

    bool AcceptsLogType(int32_t logType);
    // The message's text (a fixed text for null) as the one argument of a
    // fixed format; nothing is formatted for a refused type.
    void Log(int32_t logType, brisol::Ref<brisol::Object> message) override;
    void Log(int32_t logType, brisol::Ref<brisol::Object> message,
             brisol::Ref<brisol::Object> context) override;
    void LogFormat(int32_t logType, brisol::Ref<brisol::Object> context, brisol::Ref<brisol::String> format,
                   brisol::Ref<brisol::Array> arguments);

private:
    brisol::Ref<ILogHandler> m_LogHandler;
    bool m_LogEnabled = false;
    int32_t m_LogTypeLimit = 0;
};

} // namespace OrvexEngine
