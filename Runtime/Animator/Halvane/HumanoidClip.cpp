#include "Runtime/Animator/Halvane/HumanoidClip.h"

#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace halvane::human
{
namespace
{
using namespace math;

template <class ReadCurve>
void FillPose(const ClipMuscleConstant& constant, HumanPose& pose, ReadCurve read)
{
    auto channel = [&](uint32_t index)
    {
        const int32_t curve = constant.m_IndexArray[index];
        return curve < 0 ? 0.0f : read(static_cast<uint32_t>(curve));
    };
    pose.m_RootX = ReadChannelFrame(constant, kRootChannel, read);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const xform goal = ReadChannelFrame(constant, kGoalChannel + kFrameChannelCount * g, read);
        pose.m_GoalArray[g].m_X.t = goal.t;
        pose.m_GoalArray[g].m_X.q = goal.q;
    }
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = channel(kMuscleChannel + m);
    for (uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        pose.m_LeftHandPose.m_DoFArray[m] = channel(kLeftFingerChannel + m);
        pose.m_RightHandPose.m_DoFArray[m] = channel(kRightFingerChannel + m);
    }
    for (uint32_t k = 0; k < kTDoFCount; ++k)
    {
        const uint32_t first = kTDoFChannel + 3 * k;
        pose.m_TDoFArray[k] = float4{channel(first), channel(first + 1), channel(first + 2), 0.0f};
    }
}

// W(x, w): the frame moved and turned through w of its way.
xform WeightFrame(const xform& x, float w)
{
    xform r;
    r.t = Scale(x.t, w);
    r.q = WeightRotation(x.q, w);
    return r;
}

// The goal frame carried by `frame`, keeping the goal's own scale.
void ComposeOnto(const xform& frame, xform& goal)
{
    const xform composed = RigidCompose(frame, goal);
    goal.t = composed.t;
    goal.q = QuatNormalize(composed.q);
}

xform MirrorFoot(const xform& foot)
{
    xform r = foot;
    r.t.x = -r.t.x;
    r.q = QuatNormalize(
        QuatMul(float4{foot.q.x, -foot.q.y, -foot.q.z, foot.q.w}, float4{0.0f, 1.0f, 0.0f, 0.0f}));
    return r;
}

float LowerFootHeight(const xform& x, const xform& leftFoot, const xform& rightFoot)
{
    return std::fmin(RigidCompose(x, leftFoot).t.y, RigidCompose(x, rightFoot).t.y);
}

// Only the yaw of a body root is motion; the clip's settings then make it
// relative to the start, offset it, or freeze parts of it at the start.
class RootMotionFrames
{
public:
    RootMotionFrames(const ClipMuscleConstant& constant, const xform& rawStart)
        : m_Constant(constant), m_RawStart(rawStart), m_Start(Bake(rawStart))
    {
    }

    const xform& Start() const { return m_Start; }

    xform Frame(const xform& raw) const
    {
        xform x = Bake(raw);
        if (m_Constant.m_LoopBlendOrientation)
            x.q = m_Start.q;
        if (m_Constant.m_LoopBlendPositionY)
            x.t.y = m_Start.t.y;
        if (m_Constant.m_LoopBlendPositionXZ)
        {
            x.t.x = m_Start.t.x;
            x.t.z = m_Start.t.z;
        }
        return x;
    }

private:
    xform Bake(const xform& raw) const
    {
        float yaw = Yaw(raw.q);
        if (m_Constant.m_KeepOriginalOrientation)
            yaw -= Yaw(m_RawStart.q);
        yaw += m_Constant.m_OrientationOffsetY * (std::numbers::pi_v<float> / 180.0f);
        xform x;
        x.q = YawRotation(yaw);
        x.t = float4{raw.t.x, raw.t.y, raw.t.z, 0.0f};
        if (m_Constant.m_KeepOriginalPositionY)
            x.t.y -= m_RawStart.t.y;
        x.t.y += m_Constant.m_Level;
        if (m_Constant.m_KeepOriginalPositionXZ)
        {
            x.t.x -= m_RawStart.t.x;
            x.t.z -= m_RawStart.t.z;
        }
        return x;
    }

    const ClipMuscleConstant& m_Constant;
    xform m_RawStart;
    xform m_Start;
};

struct ReferenceFrames
{
    xform start;
    xform stop;
    xform previous;
    xform current;
};

// The motion's start, stop, previous and current frames: the clip's own
// motion channels when it has them, else the body root through the settings.
ReferenceFrames ComputeReferenceFrames(const ClipMuscleConstant& constant, const MotionOutput& motion,
                                       const HumanPose& sampled, bool hasMotion, float currentTime,
                                       animation::ClipMemory& memory)
{
    if (hasMotion)
        return {GetMotionStartX(constant), GetMotionStopX(constant), motion.m_PrevMotionX,
                SampleMotionX(constant, memory, currentTime)};

    const HumanPose& delta = constant.m_DeltaPose;
    xform start = constant.m_StartX;
    xform stop = RigidCompose(constant.m_StartX, RigidInverse(delta.m_RootX));
    xform previous = motion.m_PrevRootX;
    xform current = sampled.m_RootX;
    if (constant.m_HeightFromFeet)
    {
        const xform stopLeft =
            RigidCompose(constant.m_LeftFootStartX, RigidInverse(delta.m_GoalArray[kLeftFootGoal].m_X));
        const xform stopRight =
            RigidCompose(constant.m_RightFootStartX, RigidInverse(delta.m_GoalArray[kRightFootGoal].m_X));
        start.t.y = LowerFootHeight(start, constant.m_LeftFootStartX, constant.m_RightFootStartX);
        stop.t.y = LowerFootHeight(stop, stopLeft, stopRight);
        previous.t.y = LowerFootHeight(previous, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
        current.t.y = LowerFootHeight(current, sampled.m_GoalArray[kLeftFootGoal].m_X,
                                      sampled.m_GoalArray[kRightFootGoal].m_X);
    }
    const RootMotionFrames frames(constant, start);
    return {frames.Start(), frames.Frame(stop), frames.Frame(previous), frames.Frame(current)};
}

xform ComputeDelta(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                   const ReferenceFrames& f, const ClipTime& previous, const ClipTime& current,
                   bool hasMotion)
{
    xform delta;
    if (constant.m_LoopTime)
    {
        const float k = current.wholeCycles - previous.wholeCycles;
        const bool reversed = (k < 0.0f) != (input.direction < 0.0f);
        delta = ComputeLoopDelta(f.current, f.previous, reversed ? f.stop : f.start,
                                 reversed ? f.start : f.stop, LoopCrossings(k));
    }
    else if (input.normalizedTime != input.previousNormalizedTime)
    {
        delta = RigidCompose(RigidInverse(f.previous), f.current);
    }
    if (!hasMotion)
    {
        delta.q = QuatNormalize(float4{0.0f, delta.q.y, 0.0f, delta.q.w});
        if (constant.m_LoopBlendPositionY)
            delta.t.y = 0.0f;
        if (constant.m_LoopBlendPositionXZ)
            delta.t.x = delta.t.z = 0.0f;
        if (constant.m_LoopBlendOrientation)
            delta.q = Identity();
    }
    return delta;
}

void ComputeFootSpeed(const xform& current, const xform& previous, const xform& inverseDelta, float deltaTime,
                      float& speedT, float& speedQ)
{
    const xform moved = RigidCompose(inverseDelta, previous);
    const float4 step = Sub(current.t, moved.t);
    speedT = std::sqrt(Dot3(step, step)) / deltaTime;
    const float4 turn = QuatMul(QuatConj(moved.q), current.q);
    const float4 angles{2.0f * std::atan(turn.x / turn.w), 2.0f * std::atan(turn.y / turn.w),
                        2.0f * std::atan(turn.z / turn.w), 0.0f};
    speedQ = std::sqrt(Dot3(angles, angles)) / deltaTime;
}
// The part of the body the motion leaves in the pose at the start, relative
// to the part it leaves at the stop: what loop closing spreads over a cycle.
xform ComputeLoopFrame(const ClipMuscleConstant& constant, const ReferenceFrames& frames)
{
    const xform rawStart = constant.m_StartX;
    const xform rawStop = RigidCompose(constant.m_StartX, RigidInverse(constant.m_DeltaPose.m_RootX));
    return RigidCompose(RigidInverse(RigidCompose(RigidInverse(frames.stop), rawStop)),
                        RigidCompose(RigidInverse(frames.start), rawStart));
}

struct LoopClosing
{
    bool on;
    xform frame;
};

// The body root as the motion leaves it, closed by the wrapped share of the
// loop frame, and the goals carried along with it.
void PlaceBodyOnMotion(HumanPose& pose, const xform& bodyOnMotion, const LoopClosing& closing, float wrapped)
{
    pose.m_RootX =
        closing.on ? RigidCompose(bodyOnMotion, WeightFrame(closing.frame, wrapped)) : bodyOnMotion;
    pose.m_RootX.q = QuatNormalize(pose.m_RootX.q);
    for (uint32_t g = 0; g < kGoalCount; ++g)
        ComposeOnto(pose.m_RootX, pose.m_GoalArray[g].m_X);
}

// The previous feet, sampled relative to the previous body, moved into the
// previous motion frame.
void MovePreviousFeet(MotionOutput& motion, const ClipMuscleConstant& constant, const xform& inversePrevious,
                      const LoopClosing& closing, float wrapped)
{
    xform body = RigidCompose(inversePrevious, motion.m_PrevRootX);
    if (closing.on)
        body = RigidCompose(body, WeightFrame(closing.frame, wrapped));
    auto move = [&](xform& foot, uint32_t goal)
    {
        if (closing.on)
            foot = RigidCompose(foot, WeightFrame(constant.m_DeltaPose.m_GoalArray[goal].m_X, wrapped));
        foot = RigidCompose(body, foot);
        foot.q = QuatNormalize(foot.q);
    };
    move(motion.m_PrevLeftFootX, kLeftFootGoal);
    move(motion.m_PrevRightFootX, kRightFootGoal);
}

// Sideways motion and turns flip; the feet change sides. The step flips
// alike, so the feet speeds measure the mirrored motion.
void MirrorMotion(MotionOutput& motion, xform& step)
{
    motion.m_Velocity.x = -motion.m_Velocity.x;
    motion.m_AngularVelocity.y = -motion.m_AngularVelocity.y;
    motion.m_AngularVelocity.z = -motion.m_AngularVelocity.z;
    std::swap(motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
    motion.m_PrevLeftFootX = MirrorFoot(motion.m_PrevLeftFootX);
    motion.m_PrevRightFootX = MirrorFoot(motion.m_PrevRightFootX);
    step.t.x = -step.t.x;
    step.q.y = -step.q.y;
    step.q.z = -step.q.z;
}

// Each foot from where it was, carried into the current motion frame, to
// where it is now.
void ComputeFeetSpeeds(MotionOutput& motion, const HumanPose& pose, const xform& step)
{
    if (motion.m_DeltaTime == 0.0f)
    {
        motion.m_LeftFootSpeedT = motion.m_LeftFootSpeedQ = 0.0f;
        motion.m_RightFootSpeedT = motion.m_RightFootSpeedQ = 0.0f;
        return;
    }
    const xform inverseStep = RigidInverse(step);
    ComputeFootSpeed(pose.m_GoalArray[kLeftFootGoal].m_X, motion.m_PrevLeftFootX, inverseStep,
                     motion.m_DeltaTime, motion.m_LeftFootSpeedT, motion.m_LeftFootSpeedQ);
    ComputeFootSpeed(pose.m_GoalArray[kRightFootGoal].m_X, motion.m_PrevRightFootX, inverseStep,
                     motion.m_DeltaTime, motion.m_RightFootSpeedT, motion.m_RightFootSpeedQ);
}
} // namespace

void HumanPoseFromValues(const ClipMuscleConstant& constant, std::span<const float> values, HumanPose& pose)
{
    FillPose(constant, pose, [&](uint32_t curve) { return curve < values.size() ? values[curve] : 0.0f; });
}

void HumanPoseFromStartValues(const ClipMuscleConstant& constant, std::span<const ValueDelta> deltas,
                              HumanPose& pose)
{
    FillPose(constant, pose,
             [&](uint32_t curve) { return curve < deltas.size() ? deltas[curve].m_Start : 0.0f; });
}

void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                       std::span<const float> values, MotionOutput& motion, HumanPose& pose,
                       animation::ClipMemory& memory)
{
    const float cycleOffset = input.cycleOffset + constant.m_CycleOffset;
    const bool negative = input.normalizedTime < 0.0f;
    auto clipTime = [&](float normalizedTime)
    {
        return ComputeClipTime(normalizedTime, constant.m_StartTime, constant.m_StopTime, cycleOffset,
                               constant.m_LoopTime, input.direction, negative);
    };
    const ClipTime current = clipTime(input.normalizedTime);
    const ClipTime previous = clipTime(input.previousNormalizedTime);

    const bool hasMotion = HasMotionCurves(constant);
    HumanPoseFromValues(constant, values, pose);
    const xform sampledRoot = pose.m_RootX;
    const ReferenceFrames frames =
        ComputeReferenceFrames(constant, motion, pose, hasMotion, current.seconds, memory);
    motion.m_MotionX = frames.current;
    motion.m_PivotFactor = constant.m_LoopBlendPositionXZ ? 0.0f : 1.0f;

    // Loop closing: the pose drifts by the clip's start-to-stop difference
    // over the cycle, so its stop meets its start.
    const bool loopBlend = constant.m_LoopTime && constant.m_LoopBlend;
    const LoopClosing closing{loopBlend, loopBlend ? ComputeLoopFrame(constant, frames) : xform{}};
    if (loopBlend)
    {
        HumanPose weighted;
        HumanPoseWeight(weighted, constant.m_DeltaPose, current.wrapped);
        HumanPoseAdd(pose, pose, weighted);
    }
    PlaceBodyOnMotion(pose, RigidCompose(RigidInverse(frames.current), sampledRoot), closing,
                      current.wrapped);
    MovePreviousFeet(motion, constant, RigidInverse(frames.previous), closing, previous.wrapped);

    xform step = ComputeDelta(constant, input, frames, previous, current, hasMotion);
    step.q = QuatNormalize(step.q);
    motion.m_DeltaTime = input.direction == 0.0f
                             ? 0.0f
                             : (input.normalizedTime - input.previousNormalizedTime) *
                                   (constant.m_StopTime - constant.m_StartTime) / std::fabs(input.direction);
    SetMotionDeltaX(motion, step);

    if (constant.m_Mirror != input.mirror)
    {
        HumanPoseMirror(pose);
        MirrorMotion(motion, step);
    }
    ComputeFeetSpeeds(motion, pose, step);
}
} // namespace halvane::human
