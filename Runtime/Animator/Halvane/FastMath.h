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
// 2^p, p clamped to [-127, 127]: a degree-7 polynomial for the fraction and
// the exponent bits for the whole part. Whole powers come out exact.
inline float FastExp2(float p)
{
    if (std::isnan(p))
        return p;
    const float clamped = std::fmin(127.0f, std::fmax(-127.0f, p));
    const float whole = std::floor(clamped);
    const float f = (clamped - whole) * 0.6931472f;
    const float fraction =
        1.0f +
        f * (1.0f + f * (0.5f + f * (0.16666667f +
                                     f * (0.041666668f +
                                          f * (0.008333334f + f * (0.0013888889f + f * 0.0001984127f))))));
    const int32_t exponent = static_cast<int32_t>(whole);
    if (exponent >= -126)
        return fraction * std::bit_cast<float>(static_cast<uint32_t>(exponent + 127) << 23);
    return fraction * std::bit_cast<float>(uint32_t{1} << 23) * 0.5f;
}

// log2(x) from the exponent bits and an odd series in (m - 1) / (m + 1) for
// the mantissa m in [1, 2); exact for whole powers of two. 0 gives -infinity,
// a negative or NaN argument NaN.
inline float FastLog2(float x)
{
    if (!(x > 0.0f))
        return x == 0.0f ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
    if (std::isinf(x))
        return x;
    float offset = 0.0f;
    if (x < std::numeric_limits<float>::min())
    {
        x *= 8388608.0f; // 2^23 brings a subnormal into the normal range
        offset = -23.0f;
    }
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const float exponent = static_cast<float>(static_cast<int32_t>(bits >> 23) - 127);
    const float m = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
    const float t = (m - 1.0f) / (m + 1.0f);
    const float t2 = t * t;
    const float series =
        t * (1.0f + t2 * (0.33333334f + t2 * (0.2f + t2 * (0.14285715f + t2 * 0.11111111f))));
    return exponent + offset + 2.8853901f * series;
}

// base^power for a base of 0 or more; 0 to a positive power is 2^-127.
inline float FastPow(float base, float power)
{
    return FastExp2(power * FastLog2(base));
}
} // namespace halvane::math
