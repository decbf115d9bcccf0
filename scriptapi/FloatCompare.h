#pragma once

// Float equality and hashing as the script runtime's float type has them, and
// the thresholds the vector types share.

#include <bit>
#include <cmath>
#include <cstdint>

namespace OrvexEngine
{

// Exact, except that two NaNs are equal (unlike C++ ==).
inline bool FloatEquals(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The float's bit pattern.
inline int32_t FloatHash(float value)
{
    return std::bit_cast<int32_t>(value);
}

// Two vectors are equal (==) when the squared length of their difference is
// below this: one float step below the float nearest to 1e-10.
inline constexpr float kVectorEqualitySqrThreshold = std::bit_cast<float>(uint32_t{0x2EDBE6FE});
// Normalisation divides only by lengths above this.
inline constexpr float kNormalizeThreshold = 0.00001f;
// Degrees per radian and radians per degree, by bit pattern.
inline constexpr float kRadiansToDegrees = std::bit_cast<float>(uint32_t{0x42652EE1});
inline constexpr float kDegreesToRadians = std::bit_cast<float>(uint32_t{0x3C8EFA35});

} // namespace OrvexEngine
