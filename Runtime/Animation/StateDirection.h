#pragma once

#include <cmath>

// The direction a state moves in and which way a back-and-forth cycle plays,
// shared by the state's advance and its event sweep.

inline int SignOf(float value)
{
    return value > 0.0f ? 1 : value < 0.0f ? -1 : 0;
}

// Odd cycles of a back-and-forth clip play it backwards.
inline bool IsOddCycle(double cycle)
{
    return std::fmod(std::fabs(cycle), 2.0) == 1.0;
}
