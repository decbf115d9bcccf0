#include "Runtime/Mono/ScriptingSupportInternalCalls.h"

#include "Runtime/Mono/ScriptingExceptions.h"

namespace ScriptingSupportInternalCalls
{

void NativeUnhandledExceptionHandler()
{
    ::NativeUnhandledExceptionHandler(nullptr);
}

} // namespace ScriptingSupportInternalCalls
