/*
 * Implements the scalar maths that scripts call: trigonometry, rounding, clamping, angles and
 * smoothing. The functions keep no state; SmoothDamp's velocity lives in the caller's variable
 * between calls. Angle helpers rest on Repeat, which wraps a difference into one turn, and the
 * smoothing overloads all end in the SmoothDamp that takes a speed limit and a time step.
 */
#include "scriptapi/Mathf.h"

#include "platform/brisol/Exception.h"
#include "scriptapi/Time.h"

#include <bit>
#include <cmath>
#include <limits>

namespace OrvexEngine
{

BRISOL_REGISTER(Mathf, "OrvexEngine", "OrvexEngine")
void Mathf::Bind(brisol::ClassBuilder<Mathf>&) {}

namespace
{

// A C++ cast of an out-of-range or NaN value to int is undefined: clamp first.
int32_t SaturatingToInt32(double value)
{
    // NaN needs its own test, as it fails both range comparisons below and would reach the cast. A
    // value of 3e9 stops at 2147483647.
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool IsOdd(double whole)
{
    return std::fmod(whole, 2.0) != 0.0;
}

// Works in double so that adding 0.5 is exact for floats just below a half; 0.49999997 rounds to
// 0, not 1. Ties go to the even side: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -3.5 gives -4.
double RoundHalfToEven(float f)
{
    const double x = f;
    double whole = 0.0;
    const double fraction = std::modf(x, &whole);
    if (f >= 0.0f)
    {
        if (fraction == 0.5)
            return IsOdd(whole) ? whole + 1.0 : whole;
        return std::floor(x + 0.5);
    }
    if (fraction == -0.5)
        return IsOdd(whole) ? whole - 1.0 : whole;
    return std::ceil(x - 0.5);
}

template <typename Better>
float PickFromArray(const brisol::Ref<brisol::ArrayOf<float>>& values, Better better)
{
    if (values.Get() == nullptr)
        brisol::RaiseNullReference();
    const size_t count = values->GetLength();
    if (count == 0)
        return 0.0f;
    // The first element is taken without a comparison, so a NaN there is returned whatever
    // follows, while a later NaN is passed over.
    float picked = values->At<float>(0);
    for (size_t index = 1; index < count; ++index)
    {
        const float element = values->At<float>(index);
        if (better(element, picked))
            picked = element;
    }
    return picked;
}

} // namespace

float Mathf::Sin(float f)
{
    return static_cast<float>(std::sin(double(f)));
}
float Mathf::Cos(float f)
{
    return static_cast<float>(std::cos(double(f)));
}
float Mathf::Asin(float f)
{
    return static_cast<float>(std::asin(double(f)));
}
float Mathf::Acos(float f)
{
    return static_cast<float>(std::acos(double(f)));
}
float Mathf::Atan(float f)
{
    return static_cast<float>(std::atan(double(f)));
}
float Mathf::Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(double(y), double(x)));
}
float Mathf::Pow(float f, float p)
{
    return static_cast<float>(std::pow(double(f), double(p)));
}

float Mathf::Sqrt(float f)
{
    return std::sqrt(f);
}

float Mathf::Abs(float f)
{
    return std::bit_cast<float>(std::bit_cast<uint32_t>(f) & 0x7FFFFFFFu);
}

int32_t Mathf::Abs(int32_t value)
{
    // Negating as unsigned wraps where negating the most negative int would be undefined.
    const uint32_t bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(value < 0 ? 0u - bits : bits);
}

float Mathf::Min(brisol::Ref<brisol::ArrayOf<float>> values)
{
    return PickFromArray(values, [](float element, float picked) { return element < picked; });
}

float Mathf::Max(brisol::Ref<brisol::ArrayOf<float>> values)
{
    return PickFromArray(values, [](float element, float picked) { return element > picked; });
}

float Mathf::Ceil(float f)
{
    return std::ceil(f);
}
float Mathf::Floor(float f)
{
    return std::floor(f);
}
float Mathf::Round(float f)
{
    return static_cast<float>(RoundHalfToEven(f));
}
int32_t Mathf::CeilToInt(float f)
{
    return SaturatingToInt32(std::ceil(f));
}
int32_t Mathf::FloorToInt(float f)
{
    return SaturatingToInt32(std::floor(f));
}
int32_t Mathf::RoundToInt(float f)
{
    return SaturatingToInt32(RoundHalfToEven(f));
}

float Mathf::Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

// A NaN fails both comparisons and comes out as NaN.
float Mathf::Clamp01(float value)
{
    if (value < 0.0f)
        return 0.0f;
    return Min(1.0f, value);
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // From 350 to 10 the raw difference -340 wraps to 20, so t = 0.5 gives 360. Without the wrap
    // the angle would turn back through 180.
    float difference = Repeat(b - a, 360.0f);
    if (difference > 180.0f)
        difference += -360.0f;
    return a + difference * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Landing on the target when it is within reach prevents overshoot: from 0 to 10 with step 3
    // the values run 3, 6, 9, 10.
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b)
{
    // The comparison is strict, so two zeros compare equal just because of the floor; the relative
    // part alone would test 0 < 0.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime)
{
    return SmoothDamp(current, target, currentVelocity, smoothTime, std::numeric_limits<float>::infinity(),
                      Time::get_deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // The lower bound keeps the division below from dividing by zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance to what maxSpeed allows, and the working target moves with it. An
    // infinite maxSpeed leaves a finite distance as it is.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    // From 0 to 10 at rest, with smoothTime 1 and step 0.5, omega is 2, exp about 0.368, temp -10,
    // and the output about 2.63 with velocity 7.37.
    float output = target + (change + temp) * exp;
    // True when the output has reached or passed the target, from either side. It needs the
    // original target, since the working one may have been pulled closer by the speed limit.
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        // No time passed, no speed: dividing 0 by a zero step would store NaN
        // and poison every later call.
        currentVelocity = deltaTime != 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime)
{
    return SmoothDampAngle(current, target, currentVelocity, smoothTime,
                           std::numeric_limits<float>::infinity(), Time::get_deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime)
{
    // The target is restated next to current, so 350 to 10 is smoothed as 350 to 370 and the
    // result may exceed 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Mathf::Repeat(float t, float length)
{
    // Floor, unlike truncation, also wraps negatives upwards: Repeat(-30, 360) is 330.
    return t - std::floor(t / length) * length;
}

float Mathf::PingPong(float t, float length)
{
    // Folds a period of twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2, on the way
    // back down.
    return length - Abs(Repeat(t, length + length) - length);
}

float Mathf::InverseLerp(float from, float to, float value)
{
    // Equal ends would divide by zero. A descending range works too: from 20 to 10, the value 15
    // gives 0.5.
    if (from == to)
        return 0.0f;
    return Clamp01((value - from) / (to - from));
}

float Mathf::DeltaAngle(float current, float target)
{
    const float difference = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference 340 becomes -20.
    return difference > 180.0f ? difference - 360.0f : difference;
}

} // namespace OrvexEngine
