/*
 * Turns normalized playback times into clip seconds, reads the clip's motion channels as rigid
 * transforms, and converts the travel between two of them into velocities. ComputeClipTime yields
 * the seconds SampleMotionX takes and the whole cycles whose difference LoopCrossings counts;
 * ComputeLoopDelta joins two samples across that many cycles, and SetMotionDeltaX divides the
 * result by the record's delta time. The rigid helpers need unit rotations, since the inverse is
 * taken as a conjugate.
 */
#include "Runtime/Animator/Halvane/HumanoidClipMotion.h"

#include "Runtime/Animator/Halvane/FastMath.h"

#include <cmath>
#include <cstdint>

namespace halvane::human
{
using namespace math;

ClipTime ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                         float direction, bool negative)
{
    const float clamped = std::fmin(std::fmax(normalizedTime, 0.0f), 1.0f);
    float wholeCycles = 0.0f;
    // modf truncates towards zero and keeps the sign: -0.25 leaves a fraction of -0.25, which the
    // negative flag lifts to 0.75 below.
    const float fraction = std::modf(normalizedTime + cycleOffset, &wholeCycles);
    float u = loop ? fraction : clamped;
    if (loop && negative)
        u += 1.0f;
    if (direction < 0.0f)
        u = 1.0f - u;
    return ClipTime{startTime + u * (stopTime - startTime), u, wholeCycles};
}

xform RigidCompose(const xform& a, const xform& b)
{
    xform r;
    const float4 t = Add(a.t, QuatRotate(a.q, b.t));
    r.t = float4{t.x, t.y, t.z, 0.0f};
    r.q = QuatMul(a.q, b.q);
    return r;
}

xform RigidInverse(const xform& a)
{
    xform r;
    r.q = QuatConj(a.q);
    const float4 t = QuatRotate(r.q, a.t);
    r.t = float4{-t.x, -t.y, -t.z, 0.0f};
    return r;
}

// Keeps only the turn about y: YawRotation of this angle gives q with x and z dropped and the rest
// renormalised.
float Yaw(const float4& q)
{
    return 2.0f * std::atan2(q.y, q.w);
}

float4 YawRotation(float radians)
{
    return float4{0.0f, std::sin(0.5f * radians), 0.0f, std::cos(0.5f * radians)};
}

xform XformPower(const xform& x, uint32_t n)
{
    // By squaring: a seek across millions of cycles costs a few dozen
    // compositions, not one per cycle.
    xform result;
    xform square = x;
    // For n = 5 (binary 101) the result takes x, skips x squared, then takes x to the fourth.
    for (; n != 0; n >>= 1)
    {
        if ((n & 1u) != 0)
            result = RigidCompose(result, square);
        square = RigidCompose(square, square);
        // Squaring doubles any drift from unit length, so it is removed on each pass.
        square.q = QuatNormalize(square.q);
    }
    result.q = QuatNormalize(result.q);
    return result;
}

uint32_t LoopCrossings(float wholeCycles)
{
    const float magnitude = std::fabs(wholeCycles);
    if (!(magnitude >= 1.0f)) // none, or not a number
        return 0;
    // 2^32 is the first float too large for the cast; it and anything above, infinity included,
    // saturate.
    return magnitude < 4294967296.0f ? static_cast<uint32_t>(magnitude) : UINT32_MAX;
}

xform ComputeLoopDelta(const xform& current, const xform& previous, const xform& cycleStart,
                       const xform& cycleStop, uint32_t crossings)
{
    // Stop after the inverse of start carries the cycle's start onto its stop. Along one axis,
    // with start 0, stop 2, previous 1.8, current 0.2 and one crossing, the motion is -1.8 + 2 +
    // 0.2 = 0.4.
    const xform cycles = XformPower(RigidCompose(cycleStop, RigidInverse(cycleStart)), crossings);
    return RigidCompose(RigidCompose(RigidInverse(previous), cycles), current);
}

float4 RotationVector(const float4& q)
{
    const float4 unit = QuatNormalize(q);
    const float length = std::sqrt(Dot3(unit, unit));
    if (length == 0.0f)
        return float4{};
    // Rounding can leave the length just above 1, outside the arcsine's domain.
    const float angle = 2.0f * FastArcSine(std::fmin(length, 1.0f));
    return float4{unit.x / length * angle, unit.y / length * angle, unit.z / length * angle, 0.0f};
}

void SetMotionDeltaX(MotionOutput& out, const xform& delta)
{
    if (out.m_DeltaTime == 0.0f)
    {
        out.m_Velocity = float4{};
        out.m_AngularVelocity = float4{};
        return;
    }
    const float perSecond = 1.0f / out.m_DeltaTime;
    out.m_Velocity = Scale(delta.t, perSecond);
    out.m_AngularVelocity = Scale(RotationVector(delta.q), perSecond);
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    for (uint32_t c = 0; c < kFrameChannelCount; ++c)
        if (constant.m_IndexArray[kMotionChannel + c] != -1)
            return true;
    return false;
}

namespace
{
template <class Member>
xform ReadDeltaFrame(const ClipMuscleConstant& constant, Member member)
{
    return ReadChannelFrame(constant, kMotionChannel,
                            [&](uint32_t curve)
                            {
                                // A curve index past the stored deltas reads 0 instead of running
                                // off the array.
                                return curve < constant.m_ValueArrayDelta.size()
                                           ? constant.m_ValueArrayDelta.data()[curve].*member
                                           : 0.0f;
                            });
}
} // namespace

xform GetMotionStartX(const ClipMuscleConstant& constant)
{
    return ReadDeltaFrame(constant, &ValueDelta::m_Start);
}

xform GetMotionStopX(const ClipMuscleConstant& constant)
{
    return ReadDeltaFrame(constant, &ValueDelta::m_Stop);
}

xform SampleMotionX(const ClipMuscleConstant& constant, animation::ClipMemory& memory, float time)
{
    const Clip* clip = constant.m_Clip.Get();
    return ReadChannelFrame(
        constant, kMotionChannel,
        [&](uint32_t curve)
        { return clip != nullptr ? animation::SampleClipCurve(*clip, time, memory, curve) : 0.0f; });
}
} // namespace halvane::human
