/*
 * Expands the GUI call list into one RegisterInternalCall per entry, pairing script name and
 * native function.
 */
#include "Runtime/GUI/GUIInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterGUIInternalCalls()
{
#define ORVEX_REGISTER_GUI_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_GUI_INTERNAL_CALLS(ORVEX_REGISTER_GUI_INTERNAL_CALL)
#undef ORVEX_REGISTER_GUI_INTERNAL_CALL
}
