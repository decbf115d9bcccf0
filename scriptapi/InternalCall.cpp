#include "scriptapi/InternalCall.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Exception.h"

namespace OrvexEngine
{

void* ResolveInternalCallOrRaise(const char* fullName)
{
    ScriptingInternalCall function = ResolveInternalCall(fullName);
    if (function == nullptr)
        brisol::Raise<brisol::MissingMethodException>(fullName != nullptr ? fullName : "");
    return reinterpret_cast<void*>(function);
}

} // namespace OrvexEngine
