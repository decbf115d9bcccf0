#pragma once

// OrvexEngine.ILogger: what Debug asks of its logger.

#include "scriptapi/ILogHandler.h"

namespace OrvexEngine
{

class ILogger : public brisol::Interface
{
    BRISOL_CLASS(ILogger, brisol::Interface)

public:
    virtual void Log(int32_t logType, brisol::Ref<brisol::Object> message) = 0;
    virtual void Log(int32_t logType, brisol::Ref<brisol::Object> message,
                     brisol::Ref<brisol::Object> context) = 0;
};

} // namespace OrvexEngine
