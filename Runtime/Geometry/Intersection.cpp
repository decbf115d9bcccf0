/*
 * Tests boxes, spheres, points and segments against planes, and boxes against spheres, mostly by
 * signed distances. A box or sphere is rejected only when it lies wholly behind a single plane, so
 * one near a corner of the enclosed volume can pass while being outside it. The optimized tests
 * read planes packed by PrepareOptimizedPlanes, which has to run first. A transformed box meets a
 * sphere in the box's own space when its scale is uniform, and along the box's axes or face
 * normals otherwise.
 */
#include "Runtime/Geometry/Intersection.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

namespace
{
// n·c + d + |n|·e, summed in the same order as the four-lane version below so
// that both give the same bits.
float BoxPlaneDistance(const AABB& box, const Plane& plane)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    const Vector3f& n = plane.normal;
    // The |n|·e terms reach the corner farthest along the normal, so a negative sum puts the whole
    // box behind the plane. With centre 0, extents 1, normal (1, 0, 0) and distance -2 the sum is
    // -2 + 1 = -1.
    return n.x * c.x + n.y * c.y + n.z * c.z + plane.distance + std::fabs(n.x) * e.x + std::fabs(n.y) * e.y +
           std::fabs(n.z) * e.z;
}

// Distance of the point from the box along one axis, less the box's half size
// there; negative or NaN (from a degenerate axis) counts as inside.
float AxisSeparation(const Vector3f& axis, const Vector3f& offset, float halfSize)
{
    const float separation = std::fabs(Dot(axis, offset)) - halfSize;
    return separation > 0.0f ? separation : 0.0f;
}
} // namespace

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    // Strict, so a sphere that only touches misses, and one of radius 0 misses even inside the
    // box.
    return AABBSqrDistance(sphere.center, box) < sphere.radius * sphere.radius;
}

bool IntersectTransformedAABBSphere(const AABB& box, const Matrix4x4f& localToWorld, int transformType,
                                    const Sphere& sphere)
{
    const Matrix4x4f& m = localToWorld;
    const Vector3f columns[3] = {m.GetAxisX(), m.GetAxisY(), m.GetAxisZ()};

    if ((transformType & kNonUniformScaleTransform) == 0)
    {
        // A rotation times a uniform scale inverts cheaply: bring the sphere into
        // the box's space instead.
        const float inverseScale =
            (transformType & kUniformScaleTransform) ? 1.0f / Magnitude(columns[0]) : 1.0f;
        const Vector3f offset = sphere.center - m.GetPosition();
        const float s2 = inverseScale * inverseScale;
        // The columns already carry the scale s, so projecting on them multiplies by s and the
        // division by s² leaves 1/s. At scale 2 an offset of 4 along X gives 8 · 0.25 = 2.
        const Vector3f localCenter(Dot(columns[0], offset) * s2, Dot(columns[1], offset) * s2,
                                   Dot(columns[2], offset) * s2);
        const float localRadius = sphere.radius * inverseScale;
        return AABBSqrDistance(localCenter, box) < localRadius * localRadius;
    }

    const Vector3f offset = sphere.center - m.MultiplyPoint3(box.m_Center);
    const float radiusSquared = sphere.radius * sphere.radius;
    // The sphere holds the box's centre, so no axis needs testing.
    if (radiusSquared > SqrMagnitude(offset))
        return true;

    Vector3f axes[3];
    float lengths[3];
    for (int i = 0; i < 3; ++i)
    {
        lengths[i] = Magnitude(columns[i]);
        // A column of length zero stays zero instead of being divided; its separation is then 0
        // and cannot rule out a hit.
        axes[i] = lengths[i] > 0.0f ? columns[i] / lengths[i] : columns[i];
    }

    // The largest absolute cosine between two axes; 0 when all are perpendicular.
    const float skew = std::max({std::fabs(Dot(axes[0], axes[1])), std::fabs(Dot(axes[1], axes[2])),
                                 std::fabs(Dot(axes[2], axes[0]))});
    const bool skewed = skew > 0.0001f;
    if (skewed)
    {
        // Sheared axes are not the box's face normals; separate along the normals,
        // the columns of the inverse transpose.
        Matrix4x4f basis;
        basis.SetBasis(axes[0], axes[1], axes[2]);
        Matrix4x4f normals;
        InvertMatrix4x4Affine(basis, normals);
        normals.Transpose();
        const Vector3f normalColumns[3] = {normals.GetAxisX(), normals.GetAxisY(), normals.GetAxisZ()};
        for (int i = 0; i < 3; ++i)
        {
            const float length = Magnitude(normalColumns[i]);
            // A vanishing normal is zeroed so that its axis separates nothing.
            axes[i] = length < kVectorEpsilon ? Vector3f::zero : normalColumns[i] / length;
        }
    }

    float separations[3];
    for (int i = 0; i < 3; ++i)
    {
        // Normal i is perpendicular to the other two edges, so when skewed only edge i adds to the
        // half size along it.
        const float halfSize =
            skewed ? Dot(axes[i], columns[i] * box.m_Extent[i]) : box.m_Extent[i] * lengths[i];
        separations[i] = AxisSeparation(axes[i], offset, halfSize);
    }

    // Skewed normals are not perpendicular to each other, so their separations cannot be summed as
    // squares. The largest alone never exceeds the true distance, so this may report a hit just
    // off an edge but does not lose one. Separations (3, 4, 0) with radius 4.5 hit here, while the
    // squared sum below, 25 against 20.25, misses.
    if (skewed)
        return std::max({separations[0], separations[1], separations[2]}) < sphere.radius;
    return Sqr(separations[0]) + Sqr(separations[1]) + Sqr(separations[2]) < radiusSquared;
}

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (BoxPlaneDistance(box, planes[i]) < 0.0f)
            return false;
    }
    // With no planes the box passes.
    return true;
}

bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask)
{
    // The bound on i is checked first because shifting a 32-bit value by 32 is undefined. Planes
    // must reach up to the highest set bit: mask 5 tests planes 0 and 2.
    for (int i = 0; i < 32 && (mask >> i) != 0; ++i)
    {
        if ((mask >> i) & 1u && BoxPlaneDistance(box, planes[i]) < 0.0f)
            return false;
    }
    return true;
}

int PrepareOptimizedPlanes(const Plane* planes, int count, PlaneBlock* blocks)
{
    // Without this, count - 1 below would index before the array.
    if (count <= 0)
        return 0;
    const int blockCount = (count + 3) / 4;
    for (int b = 0; b < blockCount; ++b)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            // Six planes make (6 + 3) / 4 = 2 blocks; lanes 6 and 7 repeat plane 5, which cannot
            // change a test's answer, and 8 is returned.
            const Plane& plane = planes[std::min(b * 4 + lane, count - 1)];
            blocks[b].nx[lane] = plane.normal.x;
            blocks[b].ny[lane] = plane.normal.y;
            blocks[b].nz[lane] = plane.normal.z;
            blocks[b].d[lane] = plane.distance;
        }
    }
    return blockCount * 4;
}

bool IntersectAABBOptimizedPlanes(const AABB& box, const PlaneBlock* blocks, int planeCount)
{
    const __m128 cx = _mm_set1_ps(box.m_Center.x), cy = _mm_set1_ps(box.m_Center.y);
    const __m128 cz = _mm_set1_ps(box.m_Center.z);
    const __m128 ex = _mm_set1_ps(box.m_Extent.x), ey = _mm_set1_ps(box.m_Extent.y);
    const __m128 ez = _mm_set1_ps(box.m_Extent.z);
    // -0.0 has only the sign bit set, so the andnot below clears it and yields |n|.
    const __m128 signMask = _mm_set1_ps(-0.0f);

    // An unrounded count would drop planes: 6 / 4 is 1 block, leaving planes 4 and 5 untested.
    for (int b = 0; b < planeCount / 4; ++b)
    {
        const __m128 nx = _mm_loadu_ps(blocks[b].nx), ny = _mm_loadu_ps(blocks[b].ny);
        const __m128 nz = _mm_loadu_ps(blocks[b].nz), d = _mm_loadu_ps(blocks[b].d);
        __m128 distance = _mm_add_ps(_mm_mul_ps(nx, cx), _mm_mul_ps(ny, cy));
        distance = _mm_add_ps(distance, _mm_mul_ps(nz, cz));
        distance = _mm_add_ps(distance, d);
        distance = _mm_add_ps(distance, _mm_mul_ps(_mm_andnot_ps(signMask, nx), ex));
        distance = _mm_add_ps(distance, _mm_mul_ps(_mm_andnot_ps(signMask, ny), ey));
        distance = _mm_add_ps(distance, _mm_mul_ps(_mm_andnot_ps(signMask, nz), ez));
        // The mask has one bit per lane, so a single plane with the box behind it is enough to
        // reject.
        if (_mm_movemask_ps(_mm_cmplt_ps(distance, _mm_setzero_ps())) != 0)
            return false;
    }
    return true;
}

bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const PlaneBlock* blocks, int planeCount)
{
    for (int b = 0; b < planeCount / 4; ++b)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            const PlaneBlock& block = blocks[b];
            const float distance = block.nx[lane] * sphere.center.x + block.ny[lane] * sphere.center.y +
                                   block.nz[lane] * sphere.center.z + block.d[lane];
            // Comparing with the radius needs unit normals. At radius 2 a distance of -1.5 or -2
            // passes and -2.5 fails.
            if (distance < -sphere.radius)
                return false;
        }
    }
    return true;
}

float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count)
{
    bool outside = false;
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float distance = planes[i].GetDistanceToPoint(p);
        // The flag lets the first negative distance in, since none could exceed the initial 0.
        // Distances -3, -1 and 2 leave -1, so the result is 1.
        if (distance < 0.0f && (!outside || distance > nearest))
        {
            nearest = distance;
            outside = true;
        }
    }
    return outside ? -nearest : 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& intersection)
{
    const Vector3f ab = b - a;
    const float denominator = Dot(plane.normal, ab);
    // ab is not normalised, so a very short segment is also treated as parallel.
    if (std::fabs(denominator) <= 0.000001f)
        return false;
    // From (0, 0, 0) to (0, 4, 0) with normal (0, 1, 0) and distance -1, t is 1 / 4 and the
    // crossing is at y = 1. Both ends count as reached; on false, intersection is unchanged.
    const float t = (-Dot(plane.normal, a) - plane.distance) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    intersection = a + ab * t;
    return true;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    // The cross product's length is the parallelogram's area, hence the half. Vertex order does
    // not matter, and collinear points give 0 up to rounding.
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
