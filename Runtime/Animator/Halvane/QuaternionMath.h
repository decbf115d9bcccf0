#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/FastMath.h"

#include <cmath>
#include <limits>

// Rotations as quaternions (x, y, z, w) held in float4, and transforms (xform)
// built from them. Products compose right to left: Mul(a, b) applies b first.
namespace halvane::math
{
inline float4 Identity()
{
    return float4{0.0f, 0.0f, 0.0f, 1.0f};
}

inline float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Dot4(const float4& a, const float4& b)
{
    return Dot3(a, b) + a.w * b.w;
}

inline float4 Cross3(const float4& a, const float4& b)
{
    return float4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

inline float4 Scale(const float4& a, float s)
{
    return float4{a.x * s, a.y * s, a.z * s, a.w * s};
}
inline float4 Add(const float4& a, const float4& b)
{
    return float4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline float4 Sub(const float4& a, const float4& b)
{
    return float4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
// From a towards b by t.
inline float4 Lerp(const float4& a, const float4& b, float t)
{
    return Add(a, Scale(Sub(b, a), t));
}
inline float4 MulPerComponent(const float4& a, const float4& b)
{
    return float4{a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
inline float4 DivPerComponent(const float4& a, const float4& b)
{
    return float4{a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
}

inline float4 QuatMul(const float4& a, const float4& b)
{
    return float4{
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// q or -q, whichever lies on the hemisphere of `reference`: the same turn,
// which sums and blends with `reference` then take the short way round.
inline float4 QuatOnHemisphereOf(const float4& reference, const float4& q)
{
    return Dot4(reference, q) < 0.0f ? Scale(q, -1.0f) : q;
}

inline float4 QuatConj(const float4& q)
{
    return float4{-q.x, -q.y, -q.z, q.w};
}

// A rotation of no length (or one too short to scale up in floats) has no
// direction to keep: it becomes the identity, so the result is always a unit
// rotation callers can go on composing.
inline float4 QuatNormalize(const float4& q)
{
    const float lengthSquared = Dot4(q, q);
    if (!(lengthSquared >= std::numeric_limits<float>::min()) || std::isinf(lengthSquared))
        return Identity();
    return Scale(q, FastRsqrt(lengthSquared));
}

// q turned through about w of its angle without trigonometry: the vector part
// scaled by w, then normalised. Frames and rotation values are weighted by it.
inline float4 WeightRotation(const float4& q, float w)
{
    return QuatNormalize(float4{w * q.x, w * q.y, w * q.z, q.w});
}

// The 3-vector v (w ignored) turned by the unit rotation q.
inline float4 QuatRotate(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0.0f};
    const float4 uv = Cross3(u, v);
    const float4 uuv = Cross3(u, uv);
    const float4 r = Add(v, Add(Scale(uv, 2.0f * q.w), Scale(uuv, 2.0f)));
    return float4{r.x, r.y, r.z, v.w};
}

// The rotation by `radians` about a unit axis.
inline float4 QuatAxisAngle(const float4& axis, float radians)
{
    const float s = FastSin(0.5f * radians);
    return float4{axis.x * s, axis.y * s, axis.z * s, FastCos(0.5f * radians)};
}

// The shortest arc turning direction a onto direction b. The lengths are
// taken as they are rather than as 1: directions from the fast normalisation
// are a few millionths off unit, which near opposite directions outweighs
// 1 + a.b and turns by a wrong arc. Opposite directions have no shortest arc:
// every half turn about an axis perpendicular to a will do, and the one about
// a's cross product with its least-aligned world axis is taken so the choice
// is stable. A direction of no length points nowhere: no turn.
inline float4 QuatFromTo(const float4& a, const float4& b)
{
    const float4 axis = Cross3(a, b);
    const float lengths = std::sqrt(Dot3(a, a) * Dot3(b, b));
    if (!(lengths >= std::numeric_limits<float>::min()) || std::isinf(lengths))
        return Identity();
    const float w = lengths + Dot3(a, b);
    if (w > 1e-6f * lengths)
        return QuatNormalize(float4{axis.x, axis.y, axis.z, w});
    const float ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
    float4 other{0.0f, 0.0f, 0.0f, 0.0f};
    if (ax <= ay && ax <= az)
        other.x = 1.0f;
    else if (ay <= az)
        other.y = 1.0f;
    else
        other.z = 1.0f;
    const float4 perpendicular = Cross3(a, other);
    const float4 unit = QuatNormalize(float4{perpendicular.x, perpendicular.y, perpendicular.z, 0.0f});
    return float4{unit.x, unit.y, unit.z, 0.0f};
}

// child expressed in its parent's space, taken to the space the parent is in.
inline xform Compose(const xform& parent, const xform& child)
{
    xform r;
    const float4 t = Add(parent.t, QuatRotate(parent.q, MulPerComponent(parent.s, child.t)));
    r.t = float4{t.x, t.y, t.z, parent.t.w};
    r.q = QuatNormalize(QuatMul(parent.q, child.q));
    r.s = MulPerComponent(parent.s, child.s);
    return r;
}

// The inverse of Compose: global expressed in parent's space.
inline xform InverseCompose(const xform& parent, const xform& global)
{
    xform r;
    const float4 conj = QuatConj(parent.q);
    r.t = DivPerComponent(QuatRotate(conj, Sub(global.t, parent.t)), parent.s);
    r.q = QuatNormalize(QuatMul(conj, global.q));
    r.s = DivPerComponent(global.s, parent.s);
    return r;
}
} // namespace halvane::math
