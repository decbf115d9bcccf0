#pragma once
// The words a log line gives a script failure: the exception's class and
// message.

#include "platform/brisol/Exception.h"

#include <string>

namespace Game
{
inline std::string DescribeScriptFailure(const brisol::ScriptException& failure)
{
    const brisol::Ref<brisol::Exception>& exception = failure.GetException();
    if (exception.IsNull())
        return "unknown failure";
    const brisol::Ref<brisol::String> message = exception->get_Message();
    return exception->GetClass()->GetFullName() + ": " + (message ? message->ToUTF8() : std::string());
}
} // namespace Game
