#pragma once

// The bridge from the engine's central log to the scripts' log callbacks:
// while scripts listen, every dispatched message is handed to
// Application.CallLogCallback.

#include "Runtime/Logging/LogAssert.h"

#include <cstdint>
#include <string>

namespace ApplicationLogInternalCalls
{

// True puts the bridge in the log's observer list (once); false takes it out.
void SetLogCallbackDefined(int32_t defined);

// The observer itself. A thread that holds (or gets) a runtime slot calls the
// script side at once; another thread's message is delivered on the main
// thread at its next callback drain, still flagged as not from the main thread.
void ForwardLogMessageToScripts(const std::string& message, const std::string& stackTrace, LogType type,
                                bool isMainThread);

} // namespace ApplicationLogInternalCalls
