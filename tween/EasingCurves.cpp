/*
 * Computes tween values from a start, an end and a progress, holding no state between calls.
 * CurveFor turns an ease-type number into a function pointer through a fixed table, and the caller
 * then evaluates that function each time. The curves shape the progress, scale it by end minus
 * start and add start, so a falling range needs no special case. The InOut curves double the
 * progress and join two halves at the midpoint. AngleLerp and PunchCurve stand outside the table
 * and are called directly.
 */
#include "tween/EasingCurves.h"

#include "scriptapi/Mathf.h"

#include <cmath>

namespace Tween
{

namespace
{

constexpr float kPi = 3.1415927f;
constexpr float kBack = 1.70158f;
// Must stay kBack plus one: at progress 1 BackIn multiplies by 2.70158 - 1.70158 = 1 and so lands
// on the end. The InOut pair below keeps the same relation.
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, so ElasticWave(0) is sin(-pi/2) = -1, which lets the elastic halves
// meet their end values.
constexpr float kElasticPhase = 0.075f;

float Pow2(float exponent)
{
    return std::pow(2.0f, exponent);
}

// The bounce core over k in 0..1; the third threshold is compared in double
// precision, as the curve has always been evaluated.
float BounceCore(float k)
{
    if (k < 0.36363637f)
        return 7.5625f * k * k;
    if (k < 0.72727275f)
    {
        // Each later arc is centred on its own low point and lifted. For k = 0.5 this gives
        // -0.04545 squared times 7.5625, plus 0.75, about 0.766.
        k -= 0.54545456f;
        return 7.5625f * k * k + 0.75f;
    }
    if (static_cast<double>(k) < 2.5 / 2.75)
    {
        k -= 0.8181818f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 0.95454544f;
    return 7.5625f * k * k + 0.984375f;
}

float ElasticWave(float u)
{
    return std::sin((u - kElasticPhase) * (2.0f * kPi) / kElasticPeriod);
}

// The position is the ease-type number, so the order must match the EaseType numbering: 0 is
// QuadIn, 21 is Linear. Circ comes before Sine here, unlike in the header.
constexpr EasingFunction kCurves[kCurveCount] = {
    Easing::QuadIn,     Easing::QuadOut,    Easing::QuadInOut,  Easing::CubicIn,     Easing::CubicOut,
    Easing::CubicInOut, Easing::QuartIn,    Easing::QuartOut,   Easing::QuartInOut,  Easing::QuintIn,
    Easing::QuintOut,   Easing::QuintInOut, Easing::CircIn,     Easing::CircOut,     Easing::CircInOut,
    Easing::SineIn,     Easing::SineOut,    Easing::SineInOut,  Easing::ExpoIn,      Easing::ExpoOut,
    Easing::ExpoInOut,  Easing::Linear,     Easing::Spring,     Easing::BounceIn,    Easing::BounceOut,
    Easing::BounceInOut, Easing::BackIn,    Easing::BackOut,    Easing::BackInOut,   Easing::ElasticIn,
    Easing::ElasticOut, Easing::ElasticInOut,
};

} // namespace

EasingFunction CurveFor(int32_t easeType)
{
    if (easeType < 0 || easeType >= kCurveCount)
        return nullptr;
    return kCurves[easeType];
}

namespace Easing
{

float Linear(float start, float end, float value)
{
    return OrvexEngine::Mathf::Lerp(start, end, value);
}

float Spring(float start, float end, float value)
{
    float v = OrvexEngine::Mathf::Clamp01(value);
    // The clamp above keeps 1 - v from going negative, where a fractional power gives NaN. The
    // curve overshoots: v = 0.5 gives about 1.05 of the distance.
    v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * v;
}

float QuadIn(float start, float end, float value)
{
    return (end - start) * value * value + start;
}

float QuadOut(float start, float end, float value)
{
    return -(end - start) * value * (value - 2.0f) + start;
}

float QuadInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return d * 0.5f * u * u + start;
    // The second half restarts from u = 0. For 0 to 10 at progress 0.75, u is 0.5 and the result
    // is -5 * (-0.75 - 1) = 8.75.
    u -= 1.0f;
    return -d * 0.5f * (u * (u - 2.0f) - 1.0f) + start;
}

float CubicIn(float start, float end, float value)
{
    return (end - start) * value * value * value + start;
}

float CubicOut(float start, float end, float value)
{
    const float u = value - 1.0f;
    return (end - start) * (u * u * u + 1.0f) + start;
}

float CubicInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return d * 0.5f * u * u * u + start;
    // Shifting by 2 makes u run from -1 to 0, so at the midpoint the bracket is -1 + 2 = 1 and
    // both halves give half the distance.
    u -= 2.0f;
    return d * 0.5f * (u * u * u + 2.0f) + start;
}

float QuartIn(float start, float end, float value)
{
    return (end - start) * value * value * value * value + start;
}

float QuartOut(float start, float end, float value)
{
    const float u = value - 1.0f;
    // An even power loses the sign of u, so the bracket is negated here, while the cubic and
    // quintic versions add one instead.
    return -(end - start) * (u * u * u * u - 1.0f) + start;
}

float QuartInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return d * 0.5f * u * u * u * u + start;
    u -= 2.0f;
    return -d * 0.5f * (u * u * u * u - 2.0f) + start;
}

float QuintIn(float start, float end, float value)
{
    return (end - start) * value * value * value * value * value + start;
}

float QuintOut(float start, float end, float value)
{
    const float u = value - 1.0f;
    return (end - start) * (u * u * u * u * u + 1.0f) + start;
}

float QuintInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return d * 0.5f * u * u * u * u * u + start;
    u -= 2.0f;
    return d * 0.5f * (u * u * u * u * u + 2.0f) + start;
}

float SineIn(float start, float end, float value)
{
    const float d = end - start;
    return -d * std::cos(value * (kPi * 0.5f)) + d + start;
}

float SineOut(float start, float end, float value)
{
    return (end - start) * std::sin(value * (kPi * 0.5f)) + start;
}

float SineInOut(float start, float end, float value)
{
    return -(end - start) * 0.5f * (std::cos(kPi * value) - 1.0f) + start;
}

float ExpoIn(float start, float end, float value)
{
    // At progress 0 the power is 2^-10, so the curve begins 1/1024 of the distance past start.
    // ExpoOut likewise ends 1/1024 short of its end.
    return (end - start) * Pow2(10.0f * (value - 1.0f)) + start;
}

float ExpoOut(float start, float end, float value)
{
    return (end - start) * (1.0f - Pow2(-10.0f * value)) + start;
}

float ExpoInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return d * 0.5f * Pow2(10.0f * (u - 1.0f)) + start;
    u -= 1.0f;
    return d * 0.5f * (2.0f - Pow2(-10.0f * u)) + start;
}

float CircIn(float start, float end, float value)
{
    // Progress must lie within -1 to 1; beyond that the square root is of a negative number and
    // the result is NaN.
    return -(end - start) * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}

float CircOut(float start, float end, float value)
{
    const float u = value - 1.0f;
    return (end - start) * std::sqrt(1.0f - u * u) + start;
}

float CircInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return -d * 0.5f * (std::sqrt(1.0f - u * u) - 1.0f) + start;
    u -= 2.0f;
    return d * 0.5f * (std::sqrt(1.0f - u * u) + 1.0f) + start;
}

float BounceIn(float start, float end, float value)
{
    const float d = end - start;
    // BounceOut played backwards and subtracted from the full distance. At progress 0.25 it uses
    // BounceOut at 0.75, about 0.973, leaving about 0.027.
    return start + d - BounceOut(0.0f, d, 1.0f - value);
}

float BounceOut(float start, float end, float value)
{
    return start + (end - start) * BounceCore(value);
}

float BounceInOut(float start, float end, float value)
{
    const float d = end - start;
    if (value < 0.5f)
        return (d - BounceOut(0.0f, d, 1.0f - value * 2.0f)) * 0.5f + start;
    return BounceOut(0.0f, d, value * 2.0f - 1.0f) * 0.5f + d * 0.5f + start;
}

float BackIn(float start, float end, float value)
{
    // Dips behind start while progress is below about 0.63: at 0.5 the factor is 0.25 * (1.35079 -
    // 1.70158), about -0.088.
    return (end - start) * value * value * (kBackPlusOne * value - kBack) + start;
}

float BackOut(float start, float end, float value)
{
    const float u = value - 1.0f;
    return (end - start) * (u * u * (kBackPlusOne * u + kBack) + 1.0f) + start;
}

float BackInOut(float start, float end, float value)
{
    const float d = end - start;
    float u = value * 2.0f;
    if (u < 1.0f)
        return d * 0.5f * (u * u * (kBackInOutPlusOne * u - kBackInOut)) + start;
    u -= 2.0f;
    return d * 0.5f * (u * u * (kBackInOutPlusOne * u + kBackInOut) + 2.0f) + start;
}

float ElasticIn(float start, float end, float value)
{
    const float d = end - start;
    // The ends are returned exactly because the damped wave is not zero there: at progress 0 it
    // would still be off by about d / 2048.
    if (value == 0.0f)
        return start;
    if (value == 1.0f)
        return start + d;
    const float u = value - 1.0f;
    return -(d * Pow2(10.0f * u) * ElasticWave(u)) + start;
}

float ElasticOut(float start, float end, float value)
{
    const float d = end - start;
    if (value == 0.0f)
        return start;
    if (value == 1.0f)
        return start + d;
    return d * Pow2(-10.0f * value) * ElasticWave(value) + d + start;
}

float ElasticInOut(float start, float end, float value)
{
    const float d = end - start;
    if (value == 0.0f)
        return start;
    const float doubled = value * 2.0f;
    if (doubled == 2.0f)
        return start + d;
    // u runs from -1 to 1 and is 0 at the midpoint, where the wave is -1 and both branches give
    // half the distance.
    const float u = doubled - 1.0f;
    if (doubled < 1.0f)
        return -0.5f * (d * Pow2(10.0f * u) * ElasticWave(u)) + start;
    return d * Pow2(-10.0f * u) * ElasticWave(u) * 0.5f + d + start;
}

} // namespace Easing

float AngleLerp(float start, float end, float value)
{
    const float difference = end - start;
    // One full turn at most is added or removed. From 350 to 10 the difference is -340, which
    // becomes 20, so halfway gives 360.
    if (difference < -180.0f)
        return start + value * (difference + 360.0f);
    if (difference > 180.0f)
        return start + value * (difference - 360.0f);
    return start + value * difference;
}

float PunchCurve(float amplitude, float value)
{
    // The sine is not zero at progress 1, so this exact test is what brings a punch back to rest.
    // The first peak is near progress 0.075, where amplitude 10 gives about 5.9.
    if (value == 0.0f || value == 1.0f)
        return 0.0f;
    return amplitude * Pow2(-10.0f * value) * std::sin(value * (2.0f * kPi) / kElasticPeriod);
}

} // namespace Tween
