#pragma once

// OrvexEngine.Mathf: scalar helpers in single precision. Results marked
// "double" are computed from the widened arguments and rounded back to float
// once. Movement code depends on the exact constants, the order of the
// operations and the direction of every comparison.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/FloatLimits.h"

#include <cstdint>

namespace OrvexEngine
{

struct Mathf
{
    BRISOL_CLASS(Mathf, void)

public:
    static constexpr float Epsilon = FloatLimits::SmallestPositive();

    // double
    static float Sin(float f);
    static float Cos(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);

    static float Sqrt(float f);
    // The sign bit cleared: Abs(-0) is +0, a NaN stays a NaN.
    static float Abs(float f);
    // The most negative value stays itself.
    static int32_t Abs(int32_t value);

    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // NullReferenceException for null; 0 for an empty array; equal and NaN
    // elements never replace the running value.
    static float Min(brisol::Ref<brisol::ArrayOf<float>> values);
    static float Max(brisol::Ref<brisol::ArrayOf<float>> values);

    static float Ceil(float f);
    static float Floor(float f);
    // Halves go to the even neighbour.
    static float Round(float f);
    // Saturating; NaN gives 0.
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);

    // 1 for f >= 0 (and for -0), else -1 (also for NaN).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // The shorter way round; a difference of exactly 180 goes forwards. The
    // result is not wrapped.
    static float LerpAngle(float a, float b, float t);
    // A negative maxDelta moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta);
    // Within a millionth of the larger magnitude, with a floor of 8 Epsilon.
    static bool Approximately(float a, float b);

    // Critically damped smoothing towards target; velocity is carried between
    // calls. The short forms use the frame's delta time and no speed limit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float InverseLerp(float from, float to, float value);
    // In (-180, 180].
    static float DeltaAngle(float current, float target);
};

} // namespace OrvexEngine
