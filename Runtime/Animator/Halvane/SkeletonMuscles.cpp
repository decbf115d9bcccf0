/*
 * Converts a node's rotation to three muscle values and back. Both directions work in the frame
 * left when the pre and post rotations of the axes record are taken off, and m_Type selects how
 * that remainder splits into turns about x, y and z. The order in which twist and swing are split
 * must mirror the order in which they are multiplied together, so those branches have to change in
 * step. A node without an axes record uses plain quaternion ratios instead of limits.
 */
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cmath>

namespace halvane::animation
{
namespace
{
using namespace math;

constexpr int32_t kTwistAfterSwing = 2;
constexpr int32_t kEuler = 3;

float4 AboutX(float a)
{
    return float4{FastSin(0.5f * a), 0.0f, 0.0f, FastCos(0.5f * a)};
}
float4 AboutY(float a)
{
    return float4{0.0f, FastSin(0.5f * a), 0.0f, FastCos(0.5f * a)};
}
float4 AboutZ(float a)
{
    return float4{0.0f, 0.0f, FastSin(0.5f * a), FastCos(0.5f * a)};
}

// Divided by w, the y and z parts are tan(ay / 2) and tan(az / 2), so each angle can be read back
// alone. The x part that a product of two turns would have is left out, which shortens the
// quaternion and makes the normalisation necessary.
float4 Swing(float ay, float az)
{
    const float sy = FastSin(0.5f * ay), cy = FastCos(0.5f * ay);
    const float sz = FastSin(0.5f * az), cz = FastCos(0.5f * az);
    return QuatNormalize(float4{0.0f, sy * cz, cy * sz, cy * cz});
}

// The muscle's sign picks the limit: with limits -1 and 2 and sign 1, muscle 0.5 gives angle 1 and
// muscle -0.5 gives -0.5.
float AngleOfMuscle(float muscle, float minimum, float maximum, float sign)
{
    return muscle * (muscle > 0.0f ? maximum : -minimum) * sign;
}

// A limit of the angle's own direction scales it; a limit of the other sign
// leaves it as it is; no room that way at all reads as no movement.
float MuscleOfAngle(float angle, float minimum, float maximum)
{
    if (angle > 0.0f)
        return maximum > 0.0f ? angle / maximum : (maximum < 0.0f ? angle : 0.0f);
    if (angle < 0.0f)
        return minimum < 0.0f ? angle / -minimum : (minimum > 0.0f ? angle : 0.0f);
    return 0.0f;
}

// The ratio is the tangent of half the angle. Dividing makes q and -q read alike, and the plain
// arctangent keeps the result within half a turn either way.
float HalfAngleRatio(float part, float w)
{
    return 2.0f * std::atan(part / w);
}

float4 EulerAngles(const float4& r)
{
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    const float s = 2.0f * (w * y - z * x);
    // Close to a quarter turn about y, the x and z turns share one axis and cannot be told apart;
    // the fallback below puts the whole turn into x and leaves z at 0.
    if (s * s < 0.9999959f)
        return float4{FastAtan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)), FastAsin(s),
                      FastAtan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)), 0.0f};
    // Rounding can carry s slightly past 1, where the arcsine is undefined, hence the clamp.
    return float4{FastAtan2(2.0f * (x * w - y * z), w * w - x * x + y * y - z * z),
                  FastAsin(std::fmax(-1.0f, std::fmin(1.0f, s))), 0.0f, 0.0f};
}

// Multiplying by m_PostQ cancels the conjugate that ends a stored rotation, leaving the frame in
// which the twist runs about x.
float4 BoneAxis(const SkeletonAxes& axes, const float4& q)
{
    return QuatRotate(QuatNormalize(QuatMul(q, axes.m_PostQ)), float4{1.0f, 0.0f, 0.0f, 0.0f});
}
} // namespace

float4 GetMuscleValues(const Skeleton& skeleton, std::span<const xform> pose, uint32_t node)
{
    if (node >= pose.size())
        return float4{};
    const float4& rotation = pose[node].q;
    const SkeletonAxes* axes = skeleton.AxesOf(node);
    if (axes == nullptr)
    {
        // A half turn has no real part: the division stops at a size whose
        // muscles still set the rotation back.
        constexpr float kSmallestReal = 1e-7f;
        const float w =
            std::fabs(rotation.w) >= kSmallestReal ? rotation.w : std::copysign(kSmallestReal, rotation.w);
        // SetMuscleValues reverses this by putting 1 in place of w and normalising: (0, 0, 0.6,
        // 0.8) gives z = 0.75, and (0, 0, 0.75, 1) / 1.25 is the same rotation again.
        return float4{rotation.x / w, rotation.y / w, rotation.z / w, 0.0f};
    }

    // A stored rotation is m_PreQ * r * conj(m_PostQ); solving for r by conjugates needs both to
    // be unit quaternions.
    const float4 r = QuatMul(QuatMul(QuatConj(axes->m_PreQ), rotation), axes->m_PostQ);
    float4 angles;
    if (axes->m_Type == kEuler)
    {
        angles = EulerAngles(r);
    }
    else
    {
        // The swing has no x part, so r.x and r.w are the twist's own x and w times one common
        // factor, which normalising removes.
        const float4 twist = QuatNormalize(float4{r.x, 0.0f, 0.0f, r.w});
        // The twist comes off the side it was multiplied on: the left for kTwistAfterSwing, the
        // right otherwise.
        const float4 swing =
            axes->m_Type == kTwistAfterSwing ? QuatMul(QuatConj(twist), r) : QuatMul(r, QuatConj(twist));
        angles = MulPerComponent(float4{HalfAngleRatio(twist.x, twist.w), HalfAngleRatio(swing.y, swing.w),
                                        HalfAngleRatio(swing.z, swing.w), 0.0f},
                                 axes->m_Sgn);
    }
    return float4{MuscleOfAngle(angles.x, axes->m_LimitMin.x, axes->m_LimitMax.x),
                  MuscleOfAngle(angles.y, axes->m_LimitMin.y, axes->m_LimitMax.y),
                  MuscleOfAngle(angles.z, axes->m_LimitMin.z, axes->m_LimitMax.z), 0.0f};
}

void SetMuscleValues(const Skeleton& skeleton, std::span<xform> pose, const float4& muscles, uint32_t node)
{
    if (node >= pose.size())
        return;
    const SkeletonAxes* axes = skeleton.AxesOf(node);
    if (axes == nullptr)
    {
        pose[node].q = QuatNormalize(float4{muscles.x, muscles.y, muscles.z, 1.0f});
        return;
    }
    float4 a = muscles;
    if (axes->m_Type != kEuler)
        a = float4{AngleOfMuscle(muscles.x, axes->m_LimitMin.x, axes->m_LimitMax.x, axes->m_Sgn.x),
                   AngleOfMuscle(muscles.y, axes->m_LimitMin.y, axes->m_LimitMax.y, axes->m_Sgn.y),
                   AngleOfMuscle(muscles.z, axes->m_LimitMin.z, axes->m_LimitMax.z, axes->m_Sgn.z), 0.0f};
    float4 r;
    if (axes->m_Type == kEuler)
        r = QuatMul(AboutZ(a.z), QuatMul(AboutY(a.y), AboutX(a.x)));
    else if (axes->m_Type == kTwistAfterSwing)
        r = QuatMul(AboutX(a.x), Swing(a.y, a.z));
    else // twist first, then the swing
        r = QuatMul(Swing(a.y, a.z), AboutX(a.x));
    pose[node].q = QuatNormalize(QuatMul(QuatMul(axes->m_PreQ, r), QuatConj(axes->m_PostQ)));
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, uint32_t node)
{
    const SkeletonAxes* axes = skeleton.AxesOf(node);
    if (axes == nullptr)
        return;
    // Both axes are expressed in the space that rotation maps into, so the turn multiplies from
    // the left.
    const float4 turn = QuatFromTo(BoneAxis(*axes, rotation), BoneAxis(*axes, reference));
    rotation = QuatNormalize(QuatMul(turn, rotation));
}
} // namespace halvane::animation
