#pragma once

// The native side of the internal calls behind scripts' assets and handles:
// the unhandled-exception catcher (and, with them, text assets, resources,
// scriptable objects and coroutine handles).

namespace ScriptingSupportInternalCalls
{

// The script side's catcher of exceptions no script caught: ends the process
// at once on the main thread, does nothing on any other.
void NativeUnhandledExceptionHandler();

} // namespace ScriptingSupportInternalCalls
