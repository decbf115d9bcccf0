/*
 * Pauses the calling thread for a fixed time.
 */
#include "Runtime/Utilities/ThreadSleepShort.h"

#include "Runtime/Threads/Thread.h"

namespace
{
constexpr double kShortSleepSeconds = 0.01;
}

void ThreadSleepShort()
{
    Thread::Sleep(kShortSleepSeconds);
}
