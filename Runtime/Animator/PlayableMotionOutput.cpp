/*
 * Combines the motion results of several inputs into one, carrying the groups of fields the caller
 * selected. A mix clears the output, accumulates each input with its weight, then finishes with
 * the sum of those weights; until then its rotations are unnormalized sums. A layer blend starts
 * from an output that already holds usable rotations and needs no finishing step. Pass the same
 * groups to every step of a mix, or some fields stay half summed.
 */
#include "Runtime/Animator/PlayableMotionOutput.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>

namespace halvane::animation
{
namespace
{
using namespace math;

constexpr float4 kZero{0.0f, 0.0f, 0.0f, 0.0f};

// The transforms of the groups carried, each beside its source.
template <class Visit>
void ForEachTransform(MotionOutput& out, const MotionOutput& in, const MotionOutputGroups& groups,
                      Visit visit)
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

// Ignores the groups and sets all six, so a transform added to ForEachTransform belongs in this
// list too.
void ForEachResetTransform(MotionOutput& out, const xform& value)
{
    for (xform* x : {&out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX, &out.m_PrevRootX,
                     &out.m_PrevLeftFootX, &out.m_PrevRightFootX})
        *x = value;
}

float4 Lerp(const float4& a, const float4& b, float t)
{
    return Add(a, Scale(Sub(b, a), t));
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// q and -q are the same rotation, and summing them with opposite signs would cancel them. A zero
// dot gives 1, so the first input added to a cleared rotation keeps its sign.
float SignTowards(const float4& reference, const float4& q)
{
    return Dot4(reference, q) < 0.0f ? -1.0f : 1.0f;
}

// Speeds are not weighted: the largest value wins, even from an input of small weight.
void TakeFasterFeet(MotionOutput& out, const MotionOutput& in)
{
    out.m_LeftFootSpeedT = std::max(out.m_LeftFootSpeedT, in.m_LeftFootSpeedT);
    out.m_LeftFootSpeedQ = std::max(out.m_LeftFootSpeedQ, in.m_LeftFootSpeedQ);
    out.m_RightFootSpeedT = std::max(out.m_RightFootSpeedT, in.m_RightFootSpeedT);
    out.m_RightFootSpeedQ = std::max(out.m_RightFootSpeedQ, in.m_RightFootSpeedQ);
}
} // namespace

MotionOutputGroups SelectMotionOutputGroups(bool hasRootMotion, bool isHuman, bool maskRoot,
                                            bool maskLeftFoot, bool maskRightFoot)
{
    MotionOutputGroups groups;
    // A human without root motion whose root is masked in carries velocity and root but not
    // motion; a non-human with root motion carries velocity and motion alone.
    groups.velocity = hasRootMotion || (isHuman && maskRoot);
    groups.motion = hasRootMotion;
    groups.root = isHuman && maskRoot;
    groups.leftFoot = isHuman && maskLeftFoot;
    groups.rightFoot = isHuman && maskRightFoot;
    groups.humanScalars = isHuman;
    return groups;
}

void ResetMotionOutput(MotionOutput& out)
{
    out.m_DeltaTime = 0.0f;
    out.m_Velocity = kZero;
    out.m_AngularVelocity = kZero;
    ForEachResetTransform(out, xform{});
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
    ForEachTransform(out, in, groups, [](xform& o, const xform& i) { o = i; });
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
    // Rotations start at all zeros, an empty sum rather than a valid rotation. The third part
    // starts at one because accumulating adds only to t and q.
    ForEachResetTransform(out, xform{kZero, kZero, float4{1.0f, 1.0f, 1.0f, 1.0f}});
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
    ForEachTransform(out, in, groups,
                     [weight](xform& o, const xform& i)
                     {
                         o.t = Add(o.t, Scale(i.t, weight));
                         o.q = Add(o.q, Scale(i.q, SignTowards(o.q, i.q) * weight));
                     });
    if (groups.humanScalars)
    {
        out.m_PivotFactor += weight * in.m_PivotFactor;
        TakeFasterFeet(out, in);
    }
}

void FinishMotionOutput(MotionOutput& out, const MotionOutputGroups& groups, float weightSum)
{
    // Gravity and pivot become weighted averages: inputs of 1 and 0 at weight 0.25 each sum to
    // 0.25, and dividing by 0.5 gives 0.5. Velocities and positions are not divided, so a lone
    // input at weight 0.5 gives half its velocity. With no weight at all the cleared 0 stays.
    if (groups.velocity && weightSum > 0.0f)
        out.m_GravityWeight /= weightSum;
    const float missing = std::clamp(1.0f - weightSum, 0.0f, 1.0f);
    ForEachTransform(out, out, groups,
                     [missing](xform& o, const xform&) {
                         // The missing weight goes to the identity rotation: a sum of 0.75 adds
                         // 0.25 to w, and a sum of 0 over a cleared output yields the identity
                         // instead of normalizing zeros.
                         o.q = QuatNormalize(Add(o.q, float4{0, 0, 0, missing}));
                     });
    if (groups.humanScalars && weightSum > 0.0f)
        out.m_PivotFactor /= weightSum;
}

void BlendMotionOutputLayer(MotionOutput& out, const MotionOutput& in, float weight,
                            const MotionOutputGroups& groups)
{
    // At full weight the carried groups are copied whole, with no arithmetic on the rotations.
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
    ForEachTransform(out, in, groups,
                     [weight](xform& o, const xform& i)
                     {
                         o.t = Lerp(o.t, i.t, weight);
                         // The sign is taken against the output before mixing, so the blend turns
                         // the shorter way; normalizing then restores the unit length that a
                         // straight mix loses.
                         const float4 aligned = Scale(i.q, SignTowards(o.q, i.q));
                         o.q = QuatNormalize(Add(o.q, Scale(Sub(aligned, o.q), weight)));
                     });
    if (groups.humanScalars)
    {
        out.m_PivotFactor = Lerp(out.m_PivotFactor, in.m_PivotFactor, weight);
        TakeFasterFeet(out, in);
    }
}
} // namespace halvane::animation
