/*
 * Logs an error when an audio operation runs off the main thread or a kit call fails, and hands
 * the answer back so that the caller decides whether to go on.
 */
#include "Runtime/Audio/SoundChannelChecks.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/audiokit/KitResult.h"

bool EnsureMainThread(const char* signature)
{
    // pthread_equal answers nonzero when both IDs name the same thread.
    if (pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0)
        return true;
    ReportLogMessage(FormatString("Function %s may only be called from main thread!", signature).c_str(), 0, "", 0,
                     kLogModeError);
    return false;
}

int CheckKitCall(int result, const char* file, int32_t line, const char* expression)
{
    if (result != audiokit::kOk)
        ReportLogMessage(FormatString("%s(%d) : Error executing %s (%s)", file, line, expression,
                                      audiokit::ResultText(result))
                             .c_str(),
                         0, "", 0, kLogModeError);
    return result;
}
