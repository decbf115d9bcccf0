#pragma once

#include <cmath>

// Scalar helpers shared by the vector, matrix and colour types.

inline constexpr float kPI = 3.1415927f;
inline constexpr float kTwoPI = 6.2831855f;
inline constexpr float kHalfPI = 1.5707964f;
inline constexpr float kDeg2Rad = kPI / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPI;

// Below this a length is treated as zero by the Normalize-style helpers.
inline constexpr float kVectorEpsilon = 0.00001f;

inline constexpr float Deg2Rad(float degrees)
{
    return degrees * kDeg2Rad;
}

inline constexpr float Rad2Deg(float radians)
{
    return radians * kRad2Deg;
}

template <typename T>
inline constexpr T Clamp(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

inline constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

inline constexpr float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

inline constexpr float Sqr(float value)
{
    return value * value;
}

// Absolute-or-relative comparison: small numbers compare by absolute
// difference, large ones by difference relative to their magnitude.
inline bool CompareApproximately(float a, float b, float epsilon = 0.000001f)
{
    const float difference = std::fabs(a - b);
    const float magnitude = std::fmax(std::fabs(a), std::fabs(b));
    return difference <= epsilon * std::fmax(1.0f, magnitude);
}
