#pragma once

// OrvexEngine.Debug, as far as scripts' plain messages need it: Log hands the
// message's text to the engine's log.

#include "platform/brisol/Registration.h"
#include "platform/brisol/Ref.h"

namespace OrvexEngine
{

class Debug : public brisol::Object
{
    BRISOL_CLASS(Debug, brisol::Object)

public:
    // A plain message (log type 3); null reads as "Null".
    static void Log(brisol::Ref<brisol::Object> message);
};

} // namespace OrvexEngine
