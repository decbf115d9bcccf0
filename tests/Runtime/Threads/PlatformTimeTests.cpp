/*
 * Checks that the clock does not run backwards and that its ticks already are nanoseconds, with a
 * timebase of 1/1.
 */
#include "Runtime/Threads/PlatformTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(PlatformTime, TicksAreNanosecondsOfAMonotonicClock)
{
    EXPECT_EQ(GetPlatformTimebase().numerator, 1u);
    EXPECT_EQ(GetPlatformTimebase().denominator, 1u);

    const uint64_t first = GetPlatformTicks();
    const uint64_t second = GetPlatformTicks();
    EXPECT_GE(second, first);
    EXPECT_EQ(MachTimeToNanoseconds(second - first), second - first);
}

TEST(PlatformTime, ConversionKeepsTheWholeUnsignedRange)
{
    // The largest value rules out a detour through double, which would round it up to 2^64.
    for (uint64_t ticks : {uint64_t(0), uint64_t(1), uint64_t(1000000000), UINT64_MAX})
        EXPECT_EQ(MachTimeToNanoseconds(ticks), ticks);
}
} // namespace
