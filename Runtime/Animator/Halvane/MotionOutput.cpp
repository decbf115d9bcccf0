/*
 * Combines several motion records into one, and converts between velocities and the transform
 * covered over a span. A mix runs ClearMotionOutput, AccumulateMotionOutput per input and
 * FinishMotionOutput, all with the same groups; until the finish its rotations are unnormalised
 * sums, not usable as rotations. BlendMotionOutputLayer puts a further record over a finished one.
 * Copying, mixing and layering leave the delta time alone, so the caller has to set it before
 * converting between velocities and deltas.
 */
#include "Runtime/Animator/Halvane/MotionOutput.h"

#include "Runtime/Animator/Halvane/FastMath.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace halvane::animation
{
namespace
{
using halvane::math::Add;
using halvane::math::Lerp;
using halvane::math::QuatNormalize;
using halvane::math::QuatOnHemisphereOf;
using halvane::math::Scale;

constexpr float4 kZero{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float4 kOne{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float4 kIdentityQ{0.0f, 0.0f, 0.0f, 1.0f};

// The transforms of the carried groups.
template <class Visit>
void ForEachCarriedTransform(MotionOutput& out, const MotionOutputGroups& groups, Visit visit)
{
    // Has to name the same transforms per group as ForEachCarriedPair: the finish normalises here
    // what the accumulation summed there.
    if (groups.motion)
    {
        visit(out.m_MotionX);
        visit(out.m_MotionStartX);
        visit(out.m_MotionStopX);
    }
    if (groups.root)
        visit(out.m_PrevRootX);
    if (groups.leftFoot)
        visit(out.m_PrevLeftFootX);
    if (groups.rightFoot)
        visit(out.m_PrevRightFootX);
}

// The same transform of two outputs side by side.
template <class Visit>
void ForEachCarriedPair(MotionOutput& out, const MotionOutput& in, const MotionOutputGroups& groups, Visit visit)
{
    if (groups.motion)
    {
        visit(out.m_MotionX, in.m_MotionX);
        visit(out.m_MotionStartX, in.m_MotionStartX);
        visit(out.m_MotionStopX, in.m_MotionStopX);
    }
    if (groups.root)
        visit(out.m_PrevRootX, in.m_PrevRootX);
    if (groups.leftFoot)
        visit(out.m_PrevLeftFootX, in.m_PrevLeftFootX);
    if (groups.rightFoot)
        visit(out.m_PrevRightFootX, in.m_PrevRightFootX);
}

// Ignores the groups, so a reset or clear sets every transform but m_PrevMotionX, whichever groups
// are carried later.
void ForEachTransform(MotionOutput& out, void (*visit)(xform&))
{
    for (xform* x : {&out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX, &out.m_PrevRootX,
                     &out.m_PrevLeftFootX, &out.m_PrevRightFootX})
        visit(*x);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// A span of no time has no speed, whatever moved.
float4 PerSecond(const float4& delta, float seconds)
{
    if (seconds == 0.0f)
        return kZero;
    return float4{delta.x / seconds, delta.y / seconds, delta.z / seconds, delta.w / seconds};
}

// The speeds are not weighted: a mix keeps the largest of its inputs, however little that input
// counts.
void MaxFootSpeeds(MotionOutput& out, const MotionOutput& in)
{
    out.m_LeftFootSpeedT = std::max(out.m_LeftFootSpeedT, in.m_LeftFootSpeedT);
    out.m_LeftFootSpeedQ = std::max(out.m_LeftFootSpeedQ, in.m_LeftFootSpeedQ);
    out.m_RightFootSpeedT = std::max(out.m_RightFootSpeedT, in.m_RightFootSpeedT);
    out.m_RightFootSpeedQ = std::max(out.m_RightFootSpeedQ, in.m_RightFootSpeedQ);
}
} // namespace

MotionOutputGroups SelectMotionOutputGroups(bool hasRootMotion, bool isHuman, bool maskRoot, bool maskLeftFoot,
                                            bool maskRightFoot)
{
    MotionOutputGroups groups;
    // A humanoid whose mask selects the body root carries velocities even without root motion; the
    // motion transforms need root motion itself.
    groups.velocity = hasRootMotion || (isHuman && maskRoot);
    groups.motion = hasRootMotion;
    groups.root = isHuman && maskRoot;
    groups.leftFoot = isHuman && maskLeftFoot;
    groups.rightFoot = isHuman && maskRightFoot;
    groups.humanScalars = isHuman;
    return groups;
}

MotionOutputGroups SelectMotionOutputGroups(bool hasRootMotion, bool isHuman,
                                            const human::HumanPoseMask& mask)
{
    return SelectMotionOutputGroups(hasRootMotion, isHuman, mask.Test(human::kMaskRootBit),
                                    human::HasLeftFootGoal(mask), human::HasRightFootGoal(mask));
}

void ResetMotionOutput(MotionOutput& out)
{
    out.m_DeltaTime = 0.0f;
    out.m_Velocity = kZero;
    out.m_AngularVelocity = kZero;
    ForEachTransform(out, [](xform& x) { x = xform{}; });
    out.m_GravityWeight = 0.0f;
    out.m_PivotFactor = 0.0f;
}

void CopyMotionOutput(MotionOutput& out, const MotionOutput& in, const MotionOutputGroups& groups)
{
    if (groups.velocity)
    {
        out.m_Velocity = in.m_Velocity;
        out.m_AngularVelocity = in.m_AngularVelocity;
        out.m_GravityWeight = in.m_GravityWeight;
    }
    ForEachCarriedPair(out, in, groups, [](xform& o, const xform& i) { o = i; });
    if (groups.humanScalars)
    {
        out.m_PivotFactor = in.m_PivotFactor;
        out.m_LeftFootSpeedT = in.m_LeftFootSpeedT;
        out.m_LeftFootSpeedQ = in.m_LeftFootSpeedQ;
        out.m_RightFootSpeedT = in.m_RightFootSpeedT;
        out.m_RightFootSpeedQ = in.m_RightFootSpeedQ;
    }
}

void ClearMotionOutput(MotionOutput& out)
{
    out.m_Velocity = kZero;
    out.m_AngularVelocity = kZero;
    // Rotations start with no length so that the first addend sets them.
    ForEachTransform(out, [](xform& x) { x = xform{kZero, kZero, kOne}; });
    // Zero is the neutral start for the weighted sums and for the maximum taken of the foot
    // speeds.
    out.m_GravityWeight = 0.0f;
    out.m_PivotFactor = 0.0f;
    out.m_LeftFootSpeedT = out.m_LeftFootSpeedQ = 0.0f;
    out.m_RightFootSpeedT = out.m_RightFootSpeedQ = 0.0f;
}

void AccumulateMotionOutput(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups)
{
    if (groups.velocity)
    {
        out.m_Velocity = Add(out.m_Velocity, Scale(in.m_Velocity, weight));
        out.m_AngularVelocity = Add(out.m_AngularVelocity, Scale(in.m_AngularVelocity, weight));
        out.m_GravityWeight += weight * in.m_GravityWeight;
    }
    ForEachCarriedPair(out, in, groups,
                       [weight](xform& o, const xform& i)
                       {
                           o.t = Add(o.t, Scale(i.t, weight));
                           // q and -q are the same rotation, so the addend is first brought to the
                           // sum's side; otherwise two nearly equal rotations could cancel. The
                           // sum stays unnormalised until the finish, which keeps the weights in
                           // proportion.
                           o.q = Add(o.q, Scale(QuatOnHemisphereOf(o.q, i.q), weight));
                       });
    if (groups.humanScalars)
    {
        out.m_PivotFactor += weight * in.m_PivotFactor;
        MaxFootSpeeds(out, in);
    }
}

void FinishMotionOutput(MotionOutput& out, const MotionOutputGroups& groups, float weightSum)
{
    // Turns the weighted sum into an average: one input of gravity weight 0.8 at weight 0.5 sums
    // to 0.4 and comes back to 0.8. A zero sum skips the division.
    if (groups.velocity && weightSum > 0.0f)
        out.m_GravityWeight /= weightSum;
    // The weight short of 1 goes to the identity: a 90 degree turn at weight 0.5 finishes as 45
    // degrees. For a weight sum of 0 the cleared rotation becomes the identity; sums above 1 add
    // nothing.
    const float missing = std::clamp(1.0f - weightSum, 0.0f, 1.0f);
    ForEachCarriedTransform(out, groups,
                            [missing](xform& x) { x.q = QuatNormalize(Add(x.q, float4{0.0f, 0.0f, 0.0f, missing})); });
    if (groups.humanScalars && weightSum > 0.0f)
        out.m_PivotFactor /= weightSum;
}

void BlendMotionOutputLayer(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups)
{
    // A full weight copies, which also replaces the foot speeds. Below 1 they take the larger of
    // the two records, so 0.2 under 0.5 gives 0.5 even at weight 0.1.
    if (weight >= 1.0f)
    {
        CopyMotionOutput(out, in, groups);
        return;
    }
    if (groups.velocity)
    {
        out.m_Velocity = Lerp(out.m_Velocity, in.m_Velocity, weight);
        out.m_AngularVelocity = Lerp(out.m_AngularVelocity, in.m_AngularVelocity, weight);
        out.m_GravityWeight = Lerp(out.m_GravityWeight, in.m_GravityWeight, weight);
    }
    ForEachCarriedPair(out, in, groups,
                       [weight](xform& o, const xform& i)
                       {
                           o.t = Lerp(o.t, i.t, weight);
                           // Interpolating lane by lane shortens the quaternion, hence the
                           // normalising; taking the input on the base's hemisphere makes the
                           // blend go the short way round.
                           o.q = QuatNormalize(Lerp(o.q, QuatOnHemisphereOf(o.q, i.q), weight));
                       });
    if (groups.humanScalars)
    {
        out.m_PivotFactor = Lerp(out.m_PivotFactor, in.m_PivotFactor, weight);
        MaxFootSpeeds(out, in);
    }
}

float4 RotationVector(const float4& q)
{
    const float4 n = QuatNormalize(q);
    const float lengthSquared = n.x * n.x + n.y * n.y + n.z * n.z;
    if (lengthSquared == 0.0f)
        return kZero;
    const float length = std::sqrt(lengthSquared);
    // One factor both brings the vector part to unit length and applies the angle: 90 degrees
    // about y has y = 0.7071, an arcsine of 0.7854 and so a result of about 1.571.
    const float perLength = 2.0f * halvane::math::FastArcSine(length) / length;
    return float4{n.x * perLength, n.y * perLength, n.z * perLength, 0.0f};
}

float4 RotationFromVector(const float4& v)
{
    const float angle = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (angle == 0.0f)
        return kIdentityQ;
    // Dividing by the angle normalises the axis in the same step: (0, 1.571, 0) gives y and w of
    // about 0.7071.
    const float s = std::sin(0.5f * angle) / angle;
    return float4{v.x * s, v.y * s, v.z * s, std::cos(0.5f * angle)};
}

xform GetMotionDeltaX(const MotionOutput& out)
{
    xform delta;
    delta.t = Scale(out.m_Velocity, out.m_DeltaTime);
    // The angular velocity is scaled as a vector before it becomes a rotation, so the angle grows
    // in proportion to time; a zero delta time gives the identity.
    delta.q = RotationFromVector(Scale(out.m_AngularVelocity, out.m_DeltaTime));
    return delta;
}

float4 GetMotionDeltaXZ(const MotionOutput& out)
{
    return float4{out.m_Velocity.x * out.m_DeltaTime, 0.0f, out.m_Velocity.z * out.m_DeltaTime, 0.0f};
}

void SetMotionVelocity(MotionOutput& out, const float4& deltaT)
{
    out.m_Velocity = PerSecond(deltaT, out.m_DeltaTime);
}

void SetMotionAngularVelocity(MotionOutput& out, const float4& deltaQ)
{
    // The rotation has to become a vector first: dividing a quaternion's lanes by time would not
    // scale its angle.
    out.m_AngularVelocity = PerSecond(RotationVector(deltaQ), out.m_DeltaTime);
}

void SetMotionDeltaX(MotionOutput& out, const xform& delta)
{
    SetMotionVelocity(out, delta.t);
    SetMotionAngularVelocity(out, delta.q);
}
} // namespace halvane::animation
