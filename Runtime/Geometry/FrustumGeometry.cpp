/*
 * Finds the world-space corners of a view frustum, cuts depth slices from them, fits spheres round
 * a slice and lays out a spot light's pyramid. Corners i and i + 4 are the two ends of one side
 * edge; slicing interpolates along that edge, and the sphere fit picks its four corners by the
 * same order. The fit tries two spheres on a diameter before solving for the one through all four
 * points.
 */
#include "Runtime/Geometry/FrustumGeometry.h"

#include "Runtime/Geometry/AABB.h"

#include <cmath>

void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f corners[8])
{
    Vector3f clipCorners[8];
    GetMinMaxAABBCorners(MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), clipCorners);
    for (int i = 0; i < 8; ++i)
    {
        // Clip corners enter with w = 1; the division by the resulting w undoes the perspective.
        const Vector4f p = inverseViewProjection.MultiplyVector4(Vector4f(clipCorners[i], 1.0f));
        corners[i] = std::fabs(p.w) > 1e-7f ? p.xyz() / p.w : Vector3f::zero;
    }
}

void GetFrustumSlice(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f out[8])
{
    for (int i = 0; i < 4; ++i)
    {
        // Copies, because when out is corners, out[i] is overwritten before the far point of the
        // same edge is computed.
        const Vector3f nearCorner = corners[i];
        const Vector3f farCorner = corners[i + 4];
        out[i] = nearCorner * (1.0f - nearFraction) + farCorner * nearFraction;
        out[i + 4] = nearCorner * (1.0f - farFraction) + farCorner * farFraction;
    }
}

namespace
{
// Tests the sphere with ab as its diameter against p and q, comparing squares so that the root is
// taken only on success. On false the outputs are untouched.
bool SphereOnDiameterHolds(const Vector3f& a, const Vector3f& b, const Vector3f& p, const Vector3f& q,
                           Vector3f& center, float& radius)
{
    const Vector3f middle = (a + b) * 0.5f;
    const float radiusSquared = SqrMagnitude(b - a) * 0.25f;
    if (SqrMagnitude(p - middle) > radiusSquared || SqrMagnitude(q - middle) > radiusSquared)
        return false;
    center = middle;
    radius = std::sqrt(radiusSquared);
    return true;
}
} // namespace

void CalculateSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    const Vector3f p0 = corners[0], p1 = corners[3], p2 = corners[5], p3 = corners[7];
    // No sphere holding both ends of a diameter can be smaller than the one built on it, so if it
    // also holds the other two points it is the best fit.
    if (SphereOnDiameterHolds(p2, p3, p0, p1, center, radius))
        return;
    if (SphereOnDiameterHolds(p0, p1, p2, p3, center, radius))
        return;
    const Vector3f points[4] = {p0, p1, p2, p3};
    // The result can be ignored: either way the sphere written encloses the four points.
    CalculateSphereFrom4Points(points, center, radius);
}

bool CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius)
{
    // Cramer's rule on the sphere equation |p|² + a·x + b·y + c·z + d = 0 through
    // the four points; each determinant has one row per point.
    Matrix4x4f m, mx, my, mz, mc;
    for (int row = 0; row < 4; ++row)
    {
        const Vector3f& p = points[row];
        const float s = SqrMagnitude(p);
        const float rowD[4] = {p.x, p.y, p.z, 1.0f};
        const float rowX[4] = {s, p.y, p.z, 1.0f};
        const float rowY[4] = {p.x, s, p.z, 1.0f};
        const float rowZ[4] = {p.x, p.y, s, 1.0f};
        // Putting s first instead of last flips the determinant's sign, which cancels the minus of
        // Cramer's rule, so the equation's d is det(mc) / det(m).
        const float rowC[4] = {s, p.x, p.y, p.z};
        for (int column = 0; column < 4; ++column)
        {
            m.Get(row, column) = rowD[column];
            mx.Get(row, column) = rowX[column];
            my.Get(row, column) = rowY[column];
            mz.Get(row, column) = rowZ[column];
            mc.Get(row, column) = rowC[column];
        }
    }

    const double d = m.GetDeterminant();
    if (d != 0.0)
    {
        // For (1, 0, 0), (-1, 0, 0), (0, 1, 0) and (0, 0, 1) every s is 1, so mx, my and mz each
        // have two equal columns and the centre is 0; det(mc) / d is -1, giving radius 1.
        const Vector3f sphereCenter(static_cast<float>(0.5 * mx.GetDeterminant() / d),
                                    static_cast<float>(0.5 * my.GetDeterminant() / d),
                                    static_cast<float>(0.5 * mz.GetDeterminant() / d));
        const float sphereRadius =
            std::sqrt(SqrMagnitude(sphereCenter) - static_cast<float>(mc.GetDeterminant() / d));
        // Nearly flat points pass the zero test, yet the division can overflow or rounding can put
        // a negative number under the root; both end in the fallback.
        if (std::isfinite(sphereCenter.x) && std::isfinite(sphereCenter.y) && std::isfinite(sphereCenter.z) &&
            std::isfinite(sphereRadius))
        {
            center = sphereCenter;
            radius = sphereRadius;
            return true;
        }
    }

    // No circumscribed sphere: enclose the points from the centre of their bounds.
    MinMaxAABB bounds;
    for (int i = 0; i < 4; ++i)
        bounds.Encapsulate(points[i]);
    // Encloses the points but need not be the smallest such sphere.
    center = bounds.GetCenter();
    float farthestSquared = 0.0f;
    for (int i = 0; i < 4; ++i)
        farthestSquared = std::fmax(farthestSquared, SqrMagnitude(points[i] - center));
    radius = std::sqrt(farthestSquared);
    return false;
}

void GetSpotPyramidCorners(float distance, float divisor, const Matrix4x4f& localToWorld, Vector3f corners[5])
{
    // Distance 10 with divisor 2 gives a base 10 wide. The axes are used at their own length, so
    // scale in the matrix scales the pyramid too.
    const float halfSize = distance / divisor;
    const Vector3f apex = localToWorld.GetPosition();
    const Vector3f baseCenter = apex + localToWorld.GetAxisZ() * distance;
    const Vector3f x = localToWorld.GetAxisX() * halfSize;
    const Vector3f y = localToWorld.GetAxisY() * halfSize;
    corners[0] = apex;
    corners[1] = baseCenter - x - y;
    corners[2] = baseCenter + x - y;
    corners[3] = baseCenter + x + y;
    corners[4] = baseCenter - x + y;
}
