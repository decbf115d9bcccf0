/*
 * Expands the library's call list into one RegisterInternalCall per entry, pairing each
 * script-side name with its function.
 */
#include "Runtime/Lines/LinesInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterLinesInternalCalls()
{
#define ORVEX_REGISTER_LINES_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_LINES_INTERNAL_CALLS(ORVEX_REGISTER_LINES_INTERNAL_CALL)
#undef ORVEX_REGISTER_LINES_INTERNAL_CALL
}
