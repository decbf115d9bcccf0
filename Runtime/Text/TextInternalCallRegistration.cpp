/*
 * Expands the text call list into one registry entry for each name and function pair.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Text/TextInternalCallList.h"

void RegisterTextInternalCalls()
{
#define ORVEX_REGISTER_TEXT_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_TEXT_INTERNAL_CALLS(ORVEX_REGISTER_TEXT_INTERNAL_CALL)
#undef ORVEX_REGISTER_TEXT_INTERNAL_CALL
}
