#pragma once

// OrvexEngine.ILogHandler: where a logger's accepted messages go, as a
// composite format and its arguments.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

// The scripts' log types, numbered as the engine's log reports them.
enum ScriptLogType : int32_t
{
    kScriptLogError = 0,
    kScriptLogAssert = 1,
    kScriptLogWarning = 2,
    kScriptLogLog = 3,
    kScriptLogException = 4,
};

class ILogHandler : public brisol::Interface
{
    BRISOL_CLASS(ILogHandler, brisol::Interface)

public:
    // `arguments`: an object array (null reads as none).
    virtual void LogFormat(int32_t logType, brisol::Ref<brisol::Object> context,
                           brisol::Ref<brisol::String> format, brisol::Ref<brisol::Array> arguments) = 0;
};

} // namespace OrvexEngine
