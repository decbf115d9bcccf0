/*
 * Works out how far a clip moves its character between two normalized times.
 * EvaluateGenericRootMotion runs the sequence: it gets a clip time and cycle count for both ends,
 * fills a MotionFrames from the motion channels or, lacking those, from baked body root
 * transforms, then takes a delta between the frames. A looping clip goes through LoopCrossings,
 * XformPower and ComputeLoopDelta so that whole cycles add their motion. The helpers keep no state
 * between calls; what they need travels in the arguments.
 */
#include "Runtime/Animator/Halvane/RootMotion.h"

#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cmath>

namespace halvane::animation
{
namespace
{
using halvane::math::QuatConj;
using halvane::math::QuatMul;
using halvane::math::QuatNormalize;
using halvane::math::QuatRotate;

constexpr float kRadiansPerDegree = 0.017453292f;

// The yaw-only frame of a root transform, after the clip's keep-original
// settings; `start` is the raw start transform.
xform RootFrame(const ClipMuscleConstant& constant, const xform& raw, const xform& start)
{
    float yaw = Yaw(raw.q);
    // The start frame passes through here too, so with this set it ends up at the offset alone.
    // For a raw yaw of 50 degrees, a start of 20 and an offset of 10, the frame's yaw is 40.
    if (constant.m_KeepOriginalOrientation)
        yaw -= Yaw(start.q);
    yaw += constant.m_OrientationOffsetY * kRadiansPerDegree;
    xform frame;
    frame.q = YawRotation(yaw);
    frame.t = float4{raw.t.x, raw.t.y, raw.t.z, 0.0f};
    if (constant.m_KeepOriginalPositionY)
        frame.t.y -= start.t.y;
    frame.t.y += constant.m_Level;
    if (constant.m_KeepOriginalPositionXZ)
    {
        frame.t.x -= start.t.x;
        frame.t.z -= start.t.z;
    }
    return frame;
}

// What loop blending holds at the start's values.
void HoldAtStart(const ClipMuscleConstant& constant, xform& frame, const xform& start)
{
    // The start passed in is already baked, so level and offset are not applied twice. With all
    // three settings on, stop equals start and a whole cycle contributes no motion.
    if (constant.m_LoopBlendOrientation)
        frame.q = start.q;
    if (constant.m_LoopBlendPositionY)
        frame.t.y = start.t.y;
    if (constant.m_LoopBlendPositionXZ)
    {
        frame.t.x = start.t.x;
        frame.t.z = start.t.z;
    }
}
} // namespace

uint64_t LoopCrossings(float wholeCycles)
{
    // The sign is dropped here; ComputeSpanDelta accounts for it by swapping the cycle's ends.
    const float magnitude = std::fabs(wholeCycles);
    if (!(magnitude >= 1.0f)) // none, or not a number
        return 0;
    // The bound is 2 to the 64th, the first float too large for the cast below, whose result would
    // be undefined from there on.
    if (!(magnitude < 18446744073709551616.0f))
        return UINT64_MAX;
    return static_cast<uint64_t>(magnitude);
}

xform RigidCompose(const xform& a, const xform& b)
{
    xform r;
    const float4 moved = QuatRotate(a.q, b.t);
    r.t = float4{a.t.x + moved.x, a.t.y + moved.y, a.t.z + moved.z, 0.0f};
    // The product is not renormalised, so long chains must do that themselves, as XformPower does.
    // The scale of both inputs is ignored.
    r.q = QuatMul(a.q, b.q);
    return r;
}

xform RigidInverse(const xform& x)
{
    xform r;
    // The conjugate is the inverse only for a unit rotation. With a yaw of 90 degrees and
    // translation (1, 0, 0), the inverse translation is (0, 0, -1).
    r.q = QuatConj(x.q);
    const float4 back = QuatRotate(r.q, x.t);
    r.t = float4{-back.x, -back.y, -back.z, 0.0f};
    return r;
}

float Yaw(const float4& q)
{
    // q and -q give angles a full turn apart, which YawRotation maps to opposite signs of the same
    // rotation.
    return 2.0f * std::atan2(q.y, q.w);
}

float4 YawRotation(float radians)
{
    return float4{0.0f, std::sin(0.5f * radians), 0.0f, std::cos(0.5f * radians)};
}

// By squaring, so that the cost grows with the digits of n, not with n. Each
// squaring doubles the rotation's error in length as well as its angle, so
// it is renormalised every time: 64 doublings of a float's rounding would
// otherwise leave no rotation at all.
void XformPower(xform& out, const xform& x, uint64_t n)
{
    xform result;
    xform square = x;
    while (n != 0)
    {
        // For n = 5, binary 101, this takes x and then x to the 4th. Both factors are powers of x,
        // so their order does not matter.
        if ((n & 1u) != 0)
            result = RigidCompose(result, square);
        n >>= 1;
        // The squaring after the last bit would go unused, so it is skipped.
        if (n != 0)
        {
            square = RigidCompose(square, square);
            square.q = QuatNormalize(square.q);
        }
    }
    result.q = QuatNormalize(result.q);
    out = result;
}

void ComputeLoopDelta(xform& out, const xform& current, const xform& previous, const xform& cycleStart,
                      const xform& cycleStop, uint64_t crossings)
{
    xform cycles;
    // For travel along z with start 0, stop 10, previous 9, current 1 and one crossing, the result
    // is -9 + 10 + 1 = 2. No crossings leave the plain difference between previous and current.
    XformPower(cycles, RigidCompose(cycleStop, RigidInverse(cycleStart)), crossings);
    out = RigidCompose(RigidInverse(previous), RigidCompose(cycles, current));
}

MotionFrames BakeRootFrames(const ClipMuscleConstant& constant, const MotionFrames& raw)
{
    MotionFrames frames;
    // Every frame is measured against the raw start, so differences between them survive the
    // settings.
    frames.start = RootFrame(constant, raw.start, raw.start);
    frames.stop = RootFrame(constant, raw.stop, raw.start);
    frames.previous = RootFrame(constant, raw.previous, raw.start);
    frames.current = RootFrame(constant, raw.current, raw.start);
    for (xform* frame : {&frames.stop, &frames.previous, &frames.current})
        HoldAtStart(constant, *frame, frames.start);
    return frames;
}

xform ComputeSpanDelta(const ClipMuscleConstant& constant, const ClipInput& input, const MotionFrames& frames,
                       float previousCycles, float currentCycles)
{
    xform delta;
    if (constant.m_LoopTime)
    {
        const float crossed = currentCycles - previousCycles;
        // When the cycle count moves against the sign of the direction, the cycle is undone from
        // stop to start. From 1 back to 9 in a cycle of 0 to 10 that gives -1 - 10 + 9 = -2. With
        // no crossings the choice has no effect.
        const bool backwards = (crossed < 0.0f) != (input.direction < 0.0f);
        ComputeLoopDelta(delta, frames.current, frames.previous, backwards ? frames.stop : frames.start,
                         backwards ? frames.start : frames.stop, LoopCrossings(crossed));
    }
    else if (input.normalizedTime != input.previousNormalizedTime)
    {
        delta = RigidCompose(RigidInverse(frames.previous), frames.current);
    }
    return delta;
}

void KeepRootMotionOfDelta(const ClipMuscleConstant& constant, xform& delta)
{
    // Clearing x and z shortens the quaternion, hence the normalise. If y and w are both 0, it
    // yields the identity.
    delta.q = QuatNormalize(float4{0.0f, delta.q.y, 0.0f, delta.q.w});
    // Frames read from motion channels did not pass through HoldAtStart, so for a clip with both
    // kinds of channel this is where the held parts are removed.
    if (constant.m_LoopBlendPositionY)
        delta.t.y = 0.0f;
    if (constant.m_LoopBlendPositionXZ)
        delta.t.x = delta.t.z = 0.0f;
    if (constant.m_LoopBlendOrientation)
        delta.q = float4{0.0f, 0.0f, 0.0f, 1.0f};
}

float ComputeSpanDeltaTime(const ClipMuscleConstant& constant, const ClipInput& input)
{
    // Also keeps the division below from dividing by zero.
    if (input.direction == 0.0f)
        return 0.0f;
    const float span = input.normalizedTime - input.previousNormalizedTime;
    // The sign comes from the span when the stop time is after the start time. A span of 0.5 over
    // a 2 second clip at direction 2 gives 0.5 seconds.
    return span * (constant.m_StopTime - constant.m_StartTime) / std::fabs(input.direction);
}

void EvaluateGenericRootMotion(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& out,
                               ClipMemory& memory)
{
    // Reset before the early return, so a clip without these channels does not keep the last
    // evaluation's motion.
    out.m_MotionX = xform{};
    out.m_Velocity = float4{};
    out.m_AngularVelocity = float4{};
    const bool hasMotion = HasMotionCurves(constant);
    const bool hasRoot = HasRootCurves(constant);
    if (!hasMotion && !hasRoot)
        return;

    float wrapped;
    float previousCycles;
    float currentCycles;
    const float previousTime =
        ComputeSpanClipTime(constant, input, input.previousNormalizedTime, wrapped, previousCycles);
    const float currentTime =
        ComputeSpanClipTime(constant, input, input.normalizedTime, wrapped, currentCycles);

    MotionFrames frames;
    // Motion channels win when both kinds exist, and their frames are used unbaked.
    if (hasMotion)
    {
        GetMotionStartX(frames.start, constant);
        GetMotionStopX(frames.stop, constant);
        SampleMotionX(frames.previous, constant, memory, previousTime);
        SampleMotionX(frames.current, constant, memory, currentTime);
    }
    else
    {
        MotionFrames raw;
        GetRootStartX(raw.start, constant);
        GetRootStopX(raw.stop, constant);
        SampleRootX(raw.previous, constant, memory, previousTime);
        SampleRootX(raw.current, constant, memory, currentTime);
        frames = BakeRootFrames(constant, raw);
    }
    out.m_MotionX = frames.current;
    out.m_MotionStartX = frames.start;
    out.m_MotionStopX = frames.stop;

    xform delta = ComputeSpanDelta(constant, input, frames, previousCycles, currentCycles);
    // Tests for root channels, not for which frames were used, so a delta from motion channels is
    // filtered as well when the clip also has root curves.
    if (hasRoot)
        KeepRootMotionOfDelta(constant, delta);
    out.m_DeltaTime = ComputeSpanDeltaTime(constant, input);
    SetMotionDeltaX(out, delta);
}
} // namespace halvane::animation
