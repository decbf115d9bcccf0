/*
 * Turns the graph's motion output into root movement and foot targets, passing results through the
 * avatar memory and workspace. The pivot step corrects the frame's delta, writes it back to the
 * motion output and leaves a predicted avatar transform in the workspace, with the memory's own
 * transform untouched. The root motion step commits the delta to the memory, so it belongs after
 * the pivot step. The foot goals read root speed off the gap between those two transforms, so they
 * need the prediction made first.
 */
#include "Runtime/Animator/Halvane/AvatarMotionSteps.h"

#include "Runtime/Animator/Halvane/FastMath.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace halvane::animation
{
namespace
{
using namespace math;

constexpr float kSmallestW = 0.000001f;
constexpr float kFootMoveFloor = 0.1f;
constexpr float kFootMoveDouble = 1.0f;
constexpr float kFootTurnFloor = 0.17453292f; // 10 degrees a second
constexpr float kFootTurnDouble = 1.7453293f; // 100 degrees a second
// Just short of half pi (1.5707963), where the cosine that TangentOfHalf divides by would reach
// zero.
constexpr float kLargestHalfAngle = 1.5707954f;

float Length3(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}

float4 Apply(const xform& x, const float4& p)
{
    return Add(x.t, QuatRotate(x.q, MulPerComponent(x.s, p)));
}

// Undoes Apply's steps in the opposite order: translation, rotation, then scale.
float4 ApplyInverse(const xform& x, const float4& p)
{
    return DivPerComponent(QuatRotate(QuatConj(x.q), Sub(p, x.t)), x.s);
}

float4 WithoutW(const float4& v)
{
    return float4{v.x, v.y, v.z, 0.0f};
}

// The three angles of a rotation, each twice the arc tangent of its axis
// component over the real part.
float4 RotationAngles(const float4& q)
{
    const float w = q.w != 0.0f ? q.w : kSmallestW;
    return float4{2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f};
}

float TangentOfHalf(float angle)
{
    // Truncation drops whole turns and keeps the sign, then one more step brings the angle into
    // -pi to pi: 3.5 pi becomes 1.5 pi, then -0.5 pi, and the result is tan(-pi / 4) = -1.
    const float wrapped = angle - 2.0f * kPi * std::trunc(angle / (2.0f * kPi));
    const float inRange =
        wrapped >= kPi ? wrapped - 2.0f * kPi : (wrapped < -kPi ? wrapped + 2.0f * kPi : wrapped);
    const float half = std::clamp(0.5f * inRange, -kLargestHalfAngle, kLargestHalfAngle);
    return FastSin(half) / FastCos(half);
}

// How far a foot may move this frame: nothing below the floor, twice as much
// above the doubling speed.
float AllowedSpeed(float speed, float floor, float doubling)
{
    // Written as a negated test so that a NaN speed also gives 0. With the foot move limits, 0.05
    // gives 0, 0.5 stays 0.5 and 1.5 gives 3.
    if (!(speed > floor))
        return 0.0f;
    return speed > doubling ? 2.0f * speed : speed;
}

// Dereferences without a test, so callers check IsHumanAvatar first.
const human::HumanConstant& HumanOf(const AvatarConstant& constant)
{
    return *constant.m_Human.Get();
}
} // namespace

bool IsHumanAvatar(const AvatarConstant& constant)
{
    const human::HumanConstant* human = constant.m_Human.Get();
    return human != nullptr && human->m_HumanSkeleton.Get() != nullptr &&
           human->m_HumanSkeleton.Get()->NodeCount() > 0;
}

void ComputeFeetPivot(const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                      AvatarWorkspace& workspace, AvatarOutput& output)
{
    if (!IsHumanAvatar(constant) || output.m_MotionOutput == nullptr || output.m_HumanPose == nullptr)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    xform delta = GetMotionDeltaX(motion);
    const float4 left = output.m_HumanPose->m_GoalArray[human::kLeftFootGoal].m_X.t;
    const float4 right = output.m_HumanPose->m_GoalArray[human::kRightFootGoal].m_X.t;
    const xform& previousLeft = motion.m_PrevLeftFootX;
    const xform& previousRight = motion.m_PrevRightFootX;

    const float dt = motion.m_DeltaTime;
    // The delta carries this frame's foot into the previous frame's space, and the previous foot's
    // inverse turns it into an offset from where that foot was. A planted foot gives about 0.
    const float leftSpeed =
        dt != 0.0f ? Length3(WithoutW(ApplyInverse(previousLeft, Apply(delta, left)))) / dt : 0.0f;
    const float rightSpeed =
        dt != 0.0f ? Length3(WithoutW(ApplyInverse(previousRight, Apply(delta, right)))) / dt : 0.0f;

    // The first evaluation has no stored pivot to hold on to. Later ones must read m_PivotWeight
    // here, before it is replaced below, because m_Pivot was blended with that same weight.
    if (!memory.m_FirstEval)
    {
        const float4 oldPivotNow = Lerp(previousLeft.t, previousRight.t, memory.m_PivotWeight);
        float4 correction = Sub(memory.m_Pivot, oldPivotNow);
        correction = Scale(float4{correction.x, 0.0f, correction.z, 0.0f},
                           input.m_PivotCorrectionWeight * motion.m_PivotFactor);
        delta.t = Add(delta.t, QuatRotate(delta.q, MulPerComponent(delta.s, correction)));
        // Stored before the body scale below, since ApplyRootMotion scales the delta it reads
        // back; storing the scaled one would apply the scale twice.
        SetMotionVelocity(motion, delta.t);
    }

    const float speeds = leftSpeed + rightSpeed;
    // The weight runs from the left foot at 0 to the right at 1, so the pivot leans towards the
    // slower foot. Speeds of 3 left and 1 right give 0.75 at a pivot factor of 1, and 0.625 at
    // 0.5. With both feet still it stays midway.
    float weight = 0.5f;
    if (speeds > 0.0f)
        weight = 0.5f + (std::clamp(leftSpeed / speeds, 0.0f, 1.0f) - 0.5f) * motion.m_PivotFactor;
    memory.m_PivotWeight = weight;
    memory.m_Pivot = Lerp(left, right, weight);

    delta.t = Scale(delta.t, HumanOf(constant).m_BodyScale);
    workspace.m_AvatarX = Compose(memory.m_AvatarX, delta);
}

void ApplyRootMotion(const AvatarConstant& constant, const AvatarOutput& output, AvatarMemory& memory)
{
    if (output.m_MotionOutput == nullptr)
        return;
    // Adds to what the memory holds, so a second call in one frame would move the avatar twice.
    xform delta = GetMotionDeltaX(*output.m_MotionOutput);
    if (IsHumanAvatar(constant))
        delta.t = Scale(delta.t, HumanOf(constant).m_BodyScale);
    memory.m_AvatarX = Compose(memory.m_AvatarX, delta);
}

void SetFootIKGoal(FootSide side, const AvatarConstant& constant, const AvatarInput& input,
                   AvatarMemory& memory, const AvatarWorkspace& workspace, AvatarOutput& output)
{
    if (!IsHumanAvatar(constant) || output.m_HumanPose == nullptr)
        return;
    const bool left = side == FootSide::kLeft;
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[left ? human::kLeftFootGoal : human::kRightFootGoal];
    xform& foot = left ? memory.m_LeftFootX : memory.m_RightFootX;
    const human::HumanConstant& human = HumanOf(constant);

    // RetargetHumanPose has just cleared the weights; these are what make EvaluateAvatarIK run for
    // the feet.
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;

    if (input.m_StabilizeFeet && !memory.m_FirstEval)
    {
        // Over a frame of no time every speed is infinite (or undefined):
        // the comparisons below then let the foot move not at all.
        const float dt = input.m_DeltaTime;
        const xform& from = memory.m_AvatarX;
        const xform& to = workspace.m_AvatarX;
        const float rootTurnSpeed =
            Length3(RotationAngles(QuatNormalize(QuatMul(QuatConj(from.q), to.q)))) / dt;
        const float rootMoveSpeed = Length3(WithoutW(Sub(to.t, from.t))) / dt;
        const MotionOutput* motion = output.m_MotionOutput;
        const float footMoveSpeed =
            motion == nullptr ? 0.0f : (left ? motion->m_LeftFootSpeedT : motion->m_RightFootSpeedT);
        const float footTurnSpeed =
            motion == nullptr ? 0.0f : (left ? motion->m_LeftFootSpeedQ : motion->m_RightFootSpeedQ);

        const xform previous = foot;
        float4 move = WithoutW(QuatRotate(QuatConj(previous.q), Sub(goal.m_X.t, previous.t)));
        const float moveSpeed = Length3(move) / dt;
        if (moveSpeed > 0.0f)
        {
            // The wanted move is shortened, never lengthened: a root at 0.3 and a foot at 0.2
            // allow 0.5, so a move at speed 2 is scaled by 0.25, while one at 0.4 is kept whole.
            const float allowed =
                AllowedSpeed(rootMoveSpeed + footMoveSpeed, kFootMoveFloor, kFootMoveDouble);
            move = Scale(move, std::min(allowed, moveSpeed) / moveSpeed);
        }

        float4 angles = RotationAngles(QuatMul(QuatConj(previous.q), goal.m_X.q));
        const float turnSpeed = Length3(angles) / dt;
        if (turnSpeed > 0.0f)
        {
            // The same limit for turning: below 10 degrees a second in total the angles scale to 0
            // and the foot keeps its previous rotation.
            const float allowed =
                AllowedSpeed(rootTurnSpeed + footTurnSpeed, kFootTurnFloor, kFootTurnDouble);
            angles = Scale(angles, std::min(allowed, turnSpeed) / turnSpeed);
        }
        // Reverses RotationAngles: a quarter turn about y gives (0, 1, 0, 1), which normalises to
        // (0, 0.707, 0, 0.707).
        const float4 turn = QuatNormalize(
            float4{TangentOfHalf(angles.x), TangentOfHalf(angles.y), TangentOfHalf(angles.z), 1.0f});

        xform stable;
        stable.t = Add(previous.t, QuatRotate(previous.q, MulPerComponent(previous.s, move)));
        stable.q = QuatNormalize(QuatMul(previous.q, turn));
        stable.s = previous.s;
        foot.t = stable.t;
        foot.q = stable.q;
        goal.m_X = stable;
    }

    // Left and right move opposite ways along the goal's own z axis, stabilised or not.
    const float sign = left ? -1.0f : 1.0f;
    float4 spread =
        QuatRotate(goal.m_X.q, float4{0.0f, 0.0f, sign * human.m_BodyScale * human.m_FootSpacing, 0.0f});
    // Dropping y keeps the spread level even when the foot is tilted.
    spread = MulPerComponent(float4{spread.x, 0.0f, spread.z, 0.0f}, memory.m_AvatarX.s);
    goal.m_X.t = Add(goal.m_X.t, float4{spread.x, spread.y, spread.z, 0.0f});
}
} // namespace halvane::animation
