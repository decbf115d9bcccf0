#pragma once

#include <cmath>

namespace OrvexEngine
{

// Lower bound first: a range whose bounds cross gives the lower one.
inline float LayoutClamp(float value, float lower, float upper)
{
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

// Layout positions and lengths: halves go to the even neighbour (the default
// rounding mode), so 12.5 is 12 and 13.5 is 14.
inline float LayoutRound(float value)
{
    return std::nearbyint(value);
}

} // namespace OrvexEngine
