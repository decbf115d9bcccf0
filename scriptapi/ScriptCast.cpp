#include "scriptapi/ScriptCast.h"

#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"

#include <string>

namespace OrvexEngine
{

void RaiseCastFailure(const brisol::Class* from, const brisol::Class* to)
{
    const std::string message =
        "Unable to cast object of type '" + from->GetFullName() + "' to type '" + to->GetFullName() + "'.";
    brisol::Raise<brisol::InvalidCastException>(message.c_str());
}

} // namespace OrvexEngine
