/*
 * Reads the monotonic clock as one 64-bit nanosecond count; with the 1/1 base, conversion returns
 * its input.
 */
#include "Runtime/Threads/PlatformTime.h"

#include <time.h>

uint64_t GetPlatformTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 5 ns give 2000000005.
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

const PlatformTimebase& GetPlatformTimebase()
{
    // CLOCK_MONOTONIC already counts nanoseconds.
    static const PlatformTimebase timebase = {1, 1};
    return timebase;
}

uint64_t MachTimeToNanoseconds(uint64_t ticks)
{
    const PlatformTimebase& timebase = GetPlatformTimebase();
    return (ticks * timebase.numerator) / timebase.denominator;
}
