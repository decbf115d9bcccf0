#include "Runtime/Animator/PlayableMotionOutput.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>

namespace halvane::animation
{
namespace
{
using namespace math;

constexpr float4 kZero{0.0f, 0.0f, 0.0f, 0.0f};

template <class Visit>
void ForEachMotionTransform(MotionOutput& out, const MotionOutput& in, Visit visit)
{
    visit(out.m_MotionX, in.m_MotionX);
    visit(out.m_MotionStartX, in.m_MotionStartX);
    visit(out.m_MotionStopX, in.m_MotionStopX);
}

template <class Visit>
void ForEachMotionTransform(MotionOutput& out, Visit visit)
{
    visit(out.m_MotionX);
    visit(out.m_MotionStartX);
    visit(out.m_MotionStopX);
}

float4 Lerp(const float4& a, const float4& b, float t)
{
    return Add(a, Scale(Sub(b, a), t));
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float SignTowards(const float4& reference, const float4& q)
{
    return Dot4(reference, q) < 0.0f ? -1.0f : 1.0f;
}

void ForEachTransform(MotionOutput& out, void (*visit)(xform&))
{
    visit(out.m_MotionX);
    visit(out.m_MotionStartX);
    visit(out.m_MotionStopX);
    visit(out.m_PrevRootX);
    visit(out.m_PrevLeftFootX);
    visit(out.m_PrevRightFootX);
}
} // namespace

void ResetMotionOutput(MotionOutput& out)
{
    out.m_DeltaTime = 0.0f;
    out.m_Velocity = kZero;
    out.m_AngularVelocity = kZero;
    ForEachTransform(out, [](xform& x) { x = xform{}; });
    out.m_GravityWeight = 0.0f;
    out.m_PivotFactor = 0.0f;
}

void ClearMotionOutput(MotionOutput& out)
{
    out.m_Velocity = kZero;
    out.m_AngularVelocity = kZero;
    ForEachTransform(out, [](xform& x) { x = xform{kZero, kZero, float4{1.0f, 1.0f, 1.0f, 1.0f}}; });
    out.m_GravityWeight = 0.0f;
    out.m_PivotFactor = 0.0f;
    out.m_LeftFootSpeedT = out.m_LeftFootSpeedQ = 0.0f;
    out.m_RightFootSpeedT = out.m_RightFootSpeedQ = 0.0f;
}

void CopyMotionOutput(MotionOutput& out, const MotionOutput& in, bool hasRootMotion)
{
    if (!hasRootMotion)
        return;
    out.m_Velocity = in.m_Velocity;
    out.m_AngularVelocity = in.m_AngularVelocity;
    out.m_GravityWeight = in.m_GravityWeight;
    ForEachMotionTransform(out, in, [](xform& o, const xform& i) { o = i; });
}

void AccumulateMotionOutput(MotionOutput& out, const MotionOutput& in, float weight, bool hasRootMotion)
{
    if (!hasRootMotion)
        return;
    out.m_Velocity = Add(out.m_Velocity, Scale(in.m_Velocity, weight));
    out.m_AngularVelocity = Add(out.m_AngularVelocity, Scale(in.m_AngularVelocity, weight));
    out.m_GravityWeight += weight * in.m_GravityWeight;
    ForEachMotionTransform(out, in,
                           [weight](xform& o, const xform& i)
                           {
                               o.t = Add(o.t, Scale(i.t, weight));
                               o.q = Add(o.q, Scale(i.q, SignTowards(o.q, i.q) * weight));
                           });
}

void FinishMotionOutput(MotionOutput& out, bool hasRootMotion, float weightSum)
{
    if (!hasRootMotion)
        return;
    if (weightSum > 0.0f)
        out.m_GravityWeight /= weightSum;
    const float missing = std::clamp(1.0f - weightSum, 0.0f, 1.0f);
    ForEachMotionTransform(out,
                           [missing](xform& x) {
                               x.q = QuatNormalize(Add(x.q, float4{0, 0, 0, missing}));
                           });
}

void BlendMotionOutputLayer(MotionOutput& out, const MotionOutput& in, float weight, bool hasRootMotion)
{
    if (weight >= 1.0f)
    {
        CopyMotionOutput(out, in, hasRootMotion);
        return;
    }
    if (!hasRootMotion)
        return;
    out.m_Velocity = Lerp(out.m_Velocity, in.m_Velocity, weight);
    out.m_AngularVelocity = Lerp(out.m_AngularVelocity, in.m_AngularVelocity, weight);
    out.m_GravityWeight = Lerp(out.m_GravityWeight, in.m_GravityWeight, weight);
    ForEachMotionTransform(out, in,
                           [weight](xform& o, const xform& i)
                           {
                               o.t = Lerp(o.t, i.t, weight);
                               const float4 aligned = Scale(i.q, SignTowards(o.q, i.q));
                               o.q = QuatNormalize(Add(o.q, Scale(Sub(aligned, o.q), weight)));
                           });
}
} // namespace halvane::animation
