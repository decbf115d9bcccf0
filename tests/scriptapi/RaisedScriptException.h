#pragma once

#include "platform/brisol/Exception.h"

#include <string>

// What a call raised: its class and message; a null class when it returned.
struct RaisedScriptException
{
    const brisol::Class* exceptionClass = nullptr;
    std::string message;
};

template <typename Call>
RaisedScriptException CatchRaised(Call call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return {raised.GetException()->GetClass(), raised.GetException()->GetMessageUTF8()};
    }
    return {};
}
