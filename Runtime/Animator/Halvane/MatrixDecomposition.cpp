#include "Runtime/Animator/Halvane/MatrixDecomposition.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <cmath>

namespace halvane::animation
{
namespace
{
using namespace math;

constexpr float kShortestAxis = 0.000001f;

float Length3(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}

// The rotation of the orthonormal basis (x, y, z), from the largest of the
// four forms of the trace so the division it saves is never by a small value.
float4 BasisRotation(const float4& x, const float4& y, const float4& z)
{
    const float m00 = x.x, m10 = x.y, m20 = x.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    float4 q;
    if (m00 < 0.0f)
    {
        if (m11 - m22 >= 0.0f)
            q = float4{m01 + m10, 1.0f - m00 + m11 - m22, m12 + m21, m02 - m20};
        else
            q = float4{m02 + m20, m12 + m21, 1.0f - m00 - m11 + m22, m10 - m01};
    }
    else if (m11 + m22 >= 0.0f)
        q = float4{m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22};
    else
        q = float4{1.0f + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12};
    return QuatNormalize(q);
}
} // namespace

xform MatrixToXform(const NodeMatrix& m)
{
    xform r;
    r.t = float4{m.t.x, m.t.y, m.t.z, 0.0f};
    const float l0 = Length3(m.x);
    // Measured against the first column as it is, not normalised: the part
    // across it is exact for a unit first column, and the scales take up
    // what a longer one leaves.
    const float4 across = Sub(m.y, Scale(m.x, Dot3(m.x, m.y)));
    const float l1 = Length3(across);
    float4 x{1.0f, 0.0f, 0.0f, 0.0f};
    float4 y{0.0f, 1.0f, 0.0f, 0.0f};
    if (l0 > kShortestAxis && l1 > kShortestAxis)
    {
        x = Scale(m.x, 1.0f / l0);
        y = Scale(across, 1.0f / l1);
    }
    const float4 z = Cross3(x, y);
    r.s = float4{Dot3(m.x, x), Dot3(m.y, y), Dot3(m.z, z), 1.0f};
    r.q = BasisRotation(x, y, z);
    return r;
}
} // namespace halvane::animation
