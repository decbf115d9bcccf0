#pragma once

#include <cstdint>

// How far counter value `a` lies ahead of `b` (negative: behind) for 32-bit
// counters that wrap: the difference is taken unsigned, where wrapping is
// defined, and only then read as signed.
constexpr int32_t CounterDistance(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b);
}
