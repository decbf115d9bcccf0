#pragma once

// OrvexEngine.DebugLogHandler: the default logger's handler, which formats
// the message and hands it to the engine's log.

#include "scriptapi/ILogHandler.h"

namespace OrvexEngine
{

class DebugLogHandler : public brisol::Object, public ILogHandler
{
    BRISOL_CLASS(DebugLogHandler, brisol::Object)

public:
    void LogFormat(int32_t logType, brisol::Ref<brisol::Object> context, brisol::Ref<brisol::String> format,
                   brisol::Ref<brisol::Array> arguments) override;

    // The engine's log, against the context object (null for none).
    static void Internal_Log(int32_t logType, brisol::Ref<brisol::String> message,
                             brisol::Ref<brisol::Object> context);
};

} // namespace OrvexEngine
