/*
 * Transforms axis-aligned boxes, lists their corners and tests them against points and other
 * boxes, in centre-and-extent or two-corner form. A transform either moves the centre and spreads
 * the extents through absolute matrix entries, or pushes eight corners through the matrix and
 * gathers them in a box that starts empty. Both give an axis-aligned result, so a turned box comes
 * back enclosed, often larger.
 */
#include "Runtime/Geometry/AABB.h"

#include "Runtime/Math/Matrix3x3.h"

#include <cmath>

namespace
{
// Extents of the box enclosing a box of extents e turned by the 3×3 part of a
// matrix: each row's absolute projections of e.
Vector3f RotateExtents(const Vector3f& e, const float (&rows)[3][3])
{
    Vector3f out;
    // Absolute values pick the corner that reaches farthest along each axis, so terms of opposite
    // sign cannot cancel. Extents (1, 1, 1) turned 45° about Z give 0.707 + 0.707 = 1.414 on X and
    // Y.
    for (int i = 0; i < 3; ++i)
        out[i] = std::fabs(rows[i][0] * e.x) + std::fabs(rows[i][1] * e.y) + std::fabs(rows[i][2] * e.z);
    return out;
}

// The translation column of a 4×4 matrix is not read, as extents must not shift.
template <typename Matrix>
void RowsOf(const Matrix& m, float (&rows)[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rows[r][c] = m.Get(r, c);
}

MinMaxAABB BoundsOfTransformedPoints(const Vector3f (&points)[8], const Matrix4x4f& m)
{
    MinMaxAABB bounds;
    for (const Vector3f& p : points)
        bounds.Encapsulate(m.MultiplyPoint3(p));
    return bounds;
}
} // namespace

float AABBSqrDistance(const Vector3f& point, const AABB& box)
{
    float distance = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = point[i] - box.m_Center[i];
        const float e = box.m_Extent[i];
        // Only the part of d beyond a face counts. With centre 0 and extents 1, the point (3, 0.5,
        // -2) gives 2² + 0 + 1² = 5.
        if (d < -e)
            distance += (d + e) * (d + e);
        else if (d > e)
            distance += (d - e) * (d - e);
    }
    return distance;
}

void GetAABBCorners(const AABB& box, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = box.m_Center + Scale(sign, box.m_Extent);
    }
}

// Corners i and i + 4 differ only in Z, which frustum slicing relies on. Corners 2 and 3, and 6
// and 7, are swapped relative to GetAABBCorners.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    corners[0] = Vector3f(lo.x, lo.y, lo.z);
    corners[1] = Vector3f(hi.x, lo.y, lo.z);
    corners[2] = Vector3f(hi.x, hi.y, lo.z);
    corners[3] = Vector3f(lo.x, hi.y, lo.z);
    corners[4] = Vector3f(lo.x, lo.y, hi.z);
    corners[5] = Vector3f(hi.x, lo.y, hi.z);
    corners[6] = Vector3f(hi.x, hi.y, hi.z);
    corners[7] = Vector3f(lo.x, hi.y, hi.z);
}

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    float rows[3][3];
    RowsOf(m, rows);
    const Vector3f extent = RotateExtents(box.m_Extent, rows);
    out.m_Center = m.MultiplyPoint3(box.m_Center);
    out.m_Extent = extent;
}

void TransformAABBSlow(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    out = AABB(BoundsOfTransformedPoints(corners, m));
}

void TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& m, MinMaxAABB& out)
{
    Vector3f corners[8];
    GetMinMaxAABBCorners(box, corners);
    out = BoundsOfTransformedPoints(corners, m);
}

void TransformAABBByQV(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(rotation, m);
    float rows[3][3];
    RowsOf(m, rows);
    const Vector3f extent = RotateExtents(box.m_Extent, rows);
    out.m_Center = position + m.MultiplyVector3(box.m_Center);
    out.m_Extent = extent;
}

void InverseTransformAABBByQV(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                              AABB& out)
{
    Matrix3x3f m;
    // The conjugate of a unit quaternion is its inverse, so position comes off before the turn.
    // Undoing TransformAABBByQV restores the centre but can grow the extents: 45° there and back
    // takes 1 to 2.
    QuaternionToMatrix3x3(Conjugate(rotation), m);
    float rows[3][3];
    RowsOf(m, rows);
    const Vector3f extent = RotateExtents(box.m_Extent, rows);
    out.m_Center = m.MultiplyVector3(box.m_Center - position);
    out.m_Extent = extent;
}

bool IsContainedInAABB(const AABB& inner, const AABB& outer)
{
    for (int i = 0; i < 3; ++i)
    {
        // Shared faces still count as contained.
        if (inner.m_Center[i] + inner.m_Extent[i] > outer.m_Center[i] + outer.m_Extent[i])
            return false;
        if (inner.m_Center[i] - inner.m_Extent[i] < outer.m_Center[i] - outer.m_Extent[i])
            return false;
    }
    return true;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        // Negated so that a NaN in either box answers false.
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        // Touching boxes pass; an empty box, with min at +infinity, fails against a finite one.
        if (a.m_Min[i] > b.m_Max[i] || b.m_Min[i] > a.m_Max[i])
            return false;
    }
    return true;
}

bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& overlap)
{
    if (!IntersectMinMaxAABB(a, b))
        return false;
    // [0, 2] and [1, 3] share [1, 2]. Boxes that only touch give zero thickness; boxes apart leave
    // overlap unchanged.
    overlap = MinMaxAABB(Max(a.m_Min, b.m_Min), Min(a.m_Max, b.m_Max));
    return true;
}
