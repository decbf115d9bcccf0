#pragma once

// The native side of the internal calls behind scripts' assets and handles:
// text assets and the unhandled-exception catcher.

#include "Runtime/Mono/ScriptingAPI.h"

namespace ScriptingSupportInternalCalls
{

// A text asset's content up to its first zero byte, as text.
ScriptingStringRef TextAsset_get_text(brisol::Object* self);
// Every byte of a text asset's content, zero bytes included.
ScriptingArrayRef TextAsset_get_bytes(brisol::Object* self);

// The script side's catcher of exceptions no script caught: ends the process
// at once on the main thread, does nothing on any other.
void NativeUnhandledExceptionHandler();

} // namespace ScriptingSupportInternalCalls
