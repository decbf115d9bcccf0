/*
 * Builds a humanoid pose from sampled curve values and splits the body's movement between the pose
 * and the motion output. EvaluateHumanClip fills the pose, finds the motion's start, stop,
 * previous and current frames, closes the loop if asked, and re-expresses body, goals and previous
 * feet relative to the motion. It then derives the step over the evaluated span, mirrors pose and
 * motion together, and measures foot speeds last. The caller must have put the previous root,
 * motion and feet into the motion output beforehand, since they are read here and the feet are
 * changed in place.
 */
#include "Runtime/Animator/Halvane/HumanoidClip.h"

#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/RootMotion.h"

#include <cmath>
#include <utility>

namespace halvane::human
{
namespace
{
using namespace math;
using animation::ClipInput;
using animation::ClipMemory;
using animation::kChannelsPerTransform;
using animation::MotionFrames;
using animation::MotionOutput;
using animation::RigidCompose;
using animation::RigidInverse;

// The reader maps a curve index to a number, so sampled values and start values share one channel
// layout.
template <class ReadCurve>
void FillPose(const ClipMuscleConstant& constant, HumanPose& pose, ReadCurve read)
{
    auto channel = [&](uint32_t index)
    {
        const int32_t curve = animation::BoundCurve(constant, index);
        // A channel with no curve reads as 0 and the reader is not called for it.
        return curve < 0 ? 0.0f : read(static_cast<uint32_t>(curve));
    };
    pose.m_RootX = animation::ReadChannelX(constant, animation::kRootChannel, read);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const xform goal =
            animation::ReadChannelX(constant, animation::kGoalChannel + kChannelsPerTransform * g, read);
        // Scale is left out on purpose: the goal keeps the one it already has.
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
        // Three channels in a row make one translation, so k = 2 reads kTDoFChannel + 6 to + 8.
        const uint32_t first = kTDoFChannel + 3 * k;
        pose.m_TDoFArray[k] = float4{channel(first), channel(first + 1), channel(first + 2), 0.0f};
    }
}

// The goal frame carried by `frame`, keeping the goal's own scale.
void ComposeOnto(const xform& frame, xform& goal)
{
    const xform composed = RigidCompose(frame, goal);
    goal.t = composed.t;
    goal.q = QuatNormalize(composed.q);
}

float LowerFootHeight(const xform& x, const xform& leftFoot, const xform& rightFoot)
{
    // The feet are stored relative to the body frame x, so each is composed with it before the
    // heights are compared.
    return std::fmin(RigidCompose(x, leftFoot).t.y, RigidCompose(x, rightFoot).t.y);
}

// The motion's start, stop, previous and current frames: the clip's own
// motion channels when it has them, else the body root through the settings.
MotionFrames ComputeReferenceFrames(const ClipMuscleConstant& constant, const MotionOutput& motion,
                                    const HumanPose& sampled, bool hasMotion, float currentTime,
                                    ClipMemory& memory)
{
    MotionFrames frames;
    if (hasMotion)
    {
        animation::GetMotionStartX(frames.start, constant);
        animation::GetMotionStopX(frames.stop, constant);
        frames.previous = motion.m_PrevMotionX;
        animation::SampleMotionX(frames.current, constant, memory, currentTime);
        return frames;
    }

    const HumanPose& delta = constant.m_DeltaPose;
    // The delta pose holds the start as seen from the stop, so the stop is the start composed with
    // the delta's inverse. For a clip walking from x = 0 to x = 2 the delta is -2, and undoing it
    // gives 2.
    MotionFrames raw{constant.m_StartX, RigidCompose(constant.m_StartX, RigidInverse(delta.m_RootX)),
                     motion.m_PrevRootX, sampled.m_RootX};
    if (constant.m_HeightFromFeet)
    {
        const xform stopLeft =
            RigidCompose(constant.m_LeftFootStartX, RigidInverse(delta.m_GoalArray[kLeftFootGoal].m_X));
        const xform stopRight =
            RigidCompose(constant.m_RightFootStartX, RigidInverse(delta.m_GoalArray[kRightFootGoal].m_X));
        // Each height is computed from the frame's original y and then replaces it. The sampled
        // goals must still be relative to the body here, so this has to run before
        // PlaceBodyOnMotion.
        raw.start.t.y = LowerFootHeight(raw.start, constant.m_LeftFootStartX, constant.m_RightFootStartX);
        raw.stop.t.y = LowerFootHeight(raw.stop, stopLeft, stopRight);
        raw.previous.t.y = LowerFootHeight(raw.previous, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
        raw.current.t.y = LowerFootHeight(raw.current, sampled.m_GoalArray[kLeftFootGoal].m_X,
                                          sampled.m_GoalArray[kRightFootGoal].m_X);
    }
    return animation::BakeRootFrames(constant, raw);
}

void ComputeFootSpeed(const xform& current, const xform& previous, const xform& inverseDelta, float deltaTime,
                      float& speedT, float& speedQ)
{
    // Moving the previous foot into the current motion frame removes the character's own travel,
    // so a foot that moves exactly with the motion has zero speed.
    const xform moved = RigidCompose(inverseDelta, previous);
    const float4 step = Sub(current.t, moved.t);
    speedT = std::sqrt(Dot3(step, step)) / deltaTime;
    const float4 turn = QuatMul(QuatConj(moved.q), current.q);
    // The ratio to w makes turn and -turn give the same angles. For 90 degrees about y, y / w is
    // 1, its arctangent 45 degrees, and doubling gives 90. The caller rules out a zero deltaTime.
    const float4 angles{2.0f * std::atan(turn.x / turn.w), 2.0f * std::atan(turn.y / turn.w),
                        2.0f * std::atan(turn.z / turn.w), 0.0f};
    speedQ = std::sqrt(Dot3(angles, angles)) / deltaTime;
}
// The part of the body the motion leaves in the pose at the start, relative
// to the part it leaves at the stop: what loop closing spreads over a cycle.
xform ComputeLoopFrame(const ClipMuscleConstant& constant, const MotionFrames& frames)
{
    const xform rawStart = constant.m_StartX;
    const xform rawStop = RigidCompose(constant.m_StartX, RigidInverse(constant.m_DeltaPose.m_RootX));
    // Suppose the body goes from height 1.0 to 0.9 and the motion takes only the horizontal
    // travel. The pose then keeps 1.0 at the start and 0.9 at the stop, so this frame is +0.1;
    // adding all of it at the end of the cycle brings the body back to 1.0.
    return RigidCompose(RigidInverse(RigidCompose(RigidInverse(frames.stop), rawStop)),
                        RigidCompose(RigidInverse(frames.start), rawStart));
}

struct LoopClosing
{
    // When this is false the frame is left at its default and is not read.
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
    // The goals come after the root because they are carried by its final, loop-closed value.
    for (uint32_t g = 0; g < kGoalCount; ++g)
        ComposeOnto(pose.m_RootX, pose.m_GoalArray[g].m_X);
}

// The previous feet, sampled relative to the previous body, moved into the
// previous motion frame.
void MovePreviousFeet(MotionOutput& motion, const ClipMuscleConstant& constant, const xform& inversePrevious,
                      const LoopClosing& closing, float wrapped)
{
    // This repeats for the previous sample what the pose gets for the current one, using the
    // previous wrapped time, so that both sets of feet can be compared.
    xform body = RigidCompose(inversePrevious, motion.m_PrevRootX);
    if (closing.on)
        body = RigidCompose(body, WeightFrame(closing.frame, wrapped));
    auto move = [&](xform& foot, uint32_t goal)
    {
        // The foot's own drift is applied while it is still relative to the body, matching the
        // order used for the pose's goals.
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
    // Under a reflection in x, turning about x keeps its sense while turning about y and z
    // reverses.
    motion.m_AngularVelocity.y = -motion.m_AngularVelocity.y;
    motion.m_AngularVelocity.z = -motion.m_AngularVelocity.z;
    std::swap(motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
    motion.m_PrevLeftFootX = MirrorGoalFrame(motion.m_PrevLeftFootX, kLeftFootGoal);
    motion.m_PrevRightFootX = MirrorGoalFrame(motion.m_PrevRightFootX, kRightFootGoal);
    step.t.x = -step.t.x;
    step.q.y = -step.q.y;
    step.q.z = -step.q.z;
}

// Each foot from where it was, carried into the current motion frame, to
// where it is now.
void ComputeFeetSpeeds(MotionOutput& motion, const HumanPose& pose, const xform& step)
{
    // A zero time span would divide by zero, so the speeds are reported as 0.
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
    // A curve index past the end of the values reads as 0, so a short span still fills the whole
    // pose.
    FillPose(constant, pose, [&](uint32_t curve) { return curve < values.size() ? values[curve] : 0.0f; });
}

void HumanPoseFromStartValues(const ClipMuscleConstant& constant, std::span<const ValueDelta> deltas,
                              HumanPose& pose)
{
    // Uses each curve's start value in place of a sampled one; an index past the end again reads
    // as 0.
    FillPose(constant, pose,
             [&](uint32_t curve) { return curve < deltas.size() ? deltas[curve].m_Start : 0.0f; });
}

void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipInput& input,
                       std::span<const float> values, MotionOutput& motion, HumanPose& pose,
                       ClipMemory& memory)
{
    float currentWrapped, currentCycles, previousWrapped, previousCycles;
    const float currentTime =
        animation::ComputeSpanClipTime(constant, input, input.normalizedTime, currentWrapped, currentCycles);
    animation::ComputeSpanClipTime(constant, input, input.previousNormalizedTime, previousWrapped,
                                   previousCycles);

    const bool hasMotion = animation::HasMotionCurves(constant);
    HumanPoseFromValues(constant, values, pose);
    // Saved before loop closing, because HumanPoseAdd below also changes the root while
    // PlaceBodyOnMotion needs the sampled one.
    const xform sampledRoot = pose.m_RootX;
    const MotionFrames frames =
        ComputeReferenceFrames(constant, motion, pose, hasMotion, currentTime, memory);
    motion.m_MotionX = frames.current;
    motion.m_PivotFactor = constant.m_LoopBlendPositionXZ ? 0.0f : 1.0f;

    // Loop closing: the pose drifts by the clip's start-to-stop difference
    // over the cycle, so its stop meets its start.
    const bool loopBlend = constant.m_LoopTime && constant.m_LoopBlend;
    const LoopClosing closing{loopBlend, loopBlend ? ComputeLoopFrame(constant, frames) : xform{}};
    if (loopBlend)
    {
        HumanPose weighted;
        // The drift grows with the wrapped time: a muscle whose delta is 0.2 gains 0.1 halfway
        // through the cycle and the full 0.2 at its end.
        HumanPoseWeight(weighted, constant.m_DeltaPose, currentWrapped);
        HumanPoseAdd(pose, pose, weighted);
    }
    // This replaces the root that the addition produced, so the body is closed by the loop frame
    // alone and not twice. Muscles, fingers, translations and goals keep what was added.
    PlaceBodyOnMotion(pose, RigidCompose(RigidInverse(frames.current), sampledRoot), closing, currentWrapped);
    MovePreviousFeet(motion, constant, RigidInverse(frames.previous), closing, previousWrapped);

    xform step = animation::ComputeSpanDelta(constant, input, frames, previousCycles, currentCycles);
    // Applies only to motion derived from the body root; a clip with its own motion channels keeps
    // its whole step.
    if (!hasMotion)
        animation::KeepRootMotionOfDelta(constant, step);
    step.q = QuatNormalize(step.q);
    motion.m_DeltaTime = animation::ComputeSpanDeltaTime(constant, input);
    // The output receives the unmirrored step first; MirrorMotion then flips the output's
    // velocities and the local step together.
    animation::SetMotionDeltaX(motion, step);

    // A mirrored clip played with a mirrored input cancels out, so only a difference between the
    // two flips anything.
    if (constant.m_Mirror != input.mirror)
    {
        HumanPoseMirror(pose);
        MirrorMotion(motion, step);
    }
    // Pose, previous feet and step must all be on the same side by now, or a left foot would be
    // measured against a right one.
    ComputeFeetSpeeds(motion, pose, step);
}
} // namespace halvane::human
