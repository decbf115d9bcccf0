#pragma once

#include <cstdint>

// The engine measures intervals in platform ticks and converts them to
// nanoseconds only where a duration is reported. The tick source is the
// monotonic clock, so a tick is one nanosecond and the time base is 1/1; the
// conversion still goes through the cached time base so a coarser clock only
// needs a different base.

struct PlatformTimebase
{
    uint32_t numerator;
    uint32_t denominator;
};

// Ticks since an arbitrary fixed point; never goes backwards.
uint64_t GetPlatformTicks();

// The base is queried once and cached.
const PlatformTimebase& GetPlatformTimebase();

// (ticks x numerator) / denominator, the product wrapping modulo 2^64 and the
// division unsigned, so a negative delta cast to unsigned stays a large value
// rather than a trap.
uint64_t MachTimeToNanoseconds(uint64_t ticks);
