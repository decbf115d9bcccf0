/*
 * Wraps the runtime's per-thread attachment slots and logs an error when script work finds no
 * thread to run on.
 */
#include "Runtime/Mono/ScriptingThreadAttachment.h"

#include "Runtime/Logging/LogAssert.h"

ScriptingThreadPtr AttachThreadToRuntime()
{
    // Slot 0 is valid, so only a negative result means failure.
    return brisol::AcquireAttachSlot() >= 0 ? ScriptingThreadCurrent() : nullptr;
}

bool DetachThreadFromRuntime()
{
    return brisol::ReleaseAttachSlot();
}

void ReportScriptWorkDropped()
{
    ReportLogMessage("Script work from a thread without a scripting runtime attachment was dropped: the main "
                     "thread's callback queue did not take it.",
                     0, "", 0, kLogModeError);
}
