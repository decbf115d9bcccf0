#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The animation runtime's approximations. Their errors are part of every pose
// it produces, so they are computed the same way on every processor: plain
// float arithmetic, never a vendor's estimate instruction (those differ between
// processor makers in their last bits).
namespace halvane::math
{
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kPi = 3.1415927f;

// 1/sqrt(x): a bit-level first guess refined by two Newton steps, which brings
// it to about 5e-6 relative error. 0 gives +infinity, as the exact one does.
inline float FastRsqrt(float x)
{
    if (x == 0.0f)
        return std::numeric_limits<float>::infinity();
    const float half = 0.5f * x;
    float y = std::bit_cast<float>(0x5F375A86u - (std::bit_cast<uint32_t>(x) >> 1));
    y = y * (1.5f - half * y * y);
    y = y * (1.5f - half * y * y);
    return y;
}

// cos(2 pi u) for u in turns: the nearest whole turn is taken off, then an odd
// polynomial in the distance to a quarter turn.
inline float FastCosTurns(float u)
{
    const float r = u - std::rint(u);
    const float t = 0.25f - std::fabs(r);
    const float t2 = t * t;
    return t * (6.2831855f - 41.283184f * t2 + 76.03546f * t2 * t2);
}

inline float FastCos(float radians)
{
    return FastCosTurns(radians * 0.15915494f);
}
inline float FastSin(float radians)
{
    return FastCosTurns(radians * 0.15915494f - 0.25f);
}

// asin for a in [-1, 1], odd; about 1e-3 rad off at worst.
inline float FastArcSine(float a)
{
    const float v = std::fabs(a);
    const float rest = 1.0f - v;
    const float root = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    const float r = 1.57046f - root * (1.57046f - 0.202755f * v + 0.0472596f * v * v);
    return std::copysign(r, a);
}

// atan2(p, q) through a two-term odd polynomial on [0, 1] and the octant
// symmetries; about 0.005 rad off at worst. (0, 0) gives 0.
inline float FastAtan2(float p, float q)
{
    const float ap = std::fabs(p);
    const float aq = std::fabs(q);
    const float hi = std::fmax(std::fmax(ap, aq), std::numeric_limits<float>::min());
    const float t = std::fmin(ap, aq) / hi;
    float r = t * (0.9705628f - 0.1895142f * t * t);
    if (ap > aq)
        r = kHalfPi - r;
    if (q < 0.0f)
        r = kPi - r;
    return std::copysign(r, p);
}

inline float FastAsin(float v)
{
    return FastArcSine(v);
}
} // namespace halvane::math
