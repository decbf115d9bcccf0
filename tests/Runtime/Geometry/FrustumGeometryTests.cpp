/*
 * Tests the chain that turns an inverse view-projection matrix into geometry for fitting volumes:
 * frustum corners, depth slices, bounding spheres, and polygons clipped by planes or a box.
 * Frustum corners use one fixed order throughout, round the near face and then round the far face,
 * so corner i + 4 lies behind corner i. Slices, spheres and the focused hull all take their input
 * in that order. The clipping tests also cover the fixed-size buffers, which must refuse or cut
 * off what does not fit. Several outputs are appended to existing contents, which the tests check
 * by putting a marker in first.
 */
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/PolygonClipping.h"

#include "tests/Runtime/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The clip-space cube, near face z = -1 first. Indices 0 and 2, or 5 and 7, are opposite corners
// of one face.
const Vector3f kClipCube[8] = {Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1),
                               Vector3f(-1, 1, -1),  Vector3f(-1, -1, 1), Vector3f(1, -1, 1),
                               Vector3f(1, 1, 1),    Vector3f(-1, 1, 1)};

Matrix4x4f InverseViewProjection()
{
    Matrix4x4f projection, view, viewProjection, inverse;
    projection.SetPerspective(60.0f, 1.5f, 1.0f, 10.0f);
    // The view matrix is the inverse of the camera's placement, here at (0, 1, 5) and turned 0.3
    // radians about y.
    view.SetQVInverse(Vector3f(0, 1, 5), AxisAngleToQuaternion(Vector3f::yAxis, 0.3f));
    MultiplyMatrices4x4(projection, view, viewProjection);
    // A perspective matrix is not affine, as its bottom row makes w depend on depth, so the
    // general inverse is needed.
    InvertMatrix4x4General(viewProjection, inverse);
    return inverse;
}
} // namespace

TEST(FrustumCorners, IdentityGivesTheClipCubeInRingOrder)
{
    Vector3f corners[8];
    // A default-built matrix is the identity, so the clip cube comes back unchanged and can be
    // compared exactly.
    GetFrustumCorners(Matrix4x4f(), corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kClipCube[i], corners[i]) << i;
}

TEST(FrustumCorners, PerspectiveCornersProjectBackOntoTheCube)
{
    const Matrix4x4f inverse = InverseViewProjection();
    Matrix4x4f viewProjection;
    InvertMatrix4x4General(inverse, viewProjection);

    Vector3f corners[8];
    GetFrustumCorners(inverse, corners);
    for (int i = 0; i < 8; ++i)
    {
        Vector3f clip;
        // Includes the divide by w and fails where that is impossible, so clip is read only after
        // the assertion.
        ASSERT_TRUE(viewProjection.PerspectiveMultiplyPoint3(corners[i], clip));
        EXPECT_TRUE(VectorNear(clip, kClipCube[i], 1e-4f)) << i;
    }
    // The far face is ten times the near face for near 1 and far 10.
    EXPECT_NEAR(10.0f, Magnitude(corners[6] - corners[4]) / Magnitude(corners[2] - corners[0]), 1e-3f);
}

TEST(FrustumCorners, ZeroWPlacesCornerAtOrigin)
{
    Matrix4x4f m;
    // With w = 0 the divide has no answer; the corners are expected at the origin instead of at
    // infinity or NaN.
    m.Get(3, 3) = 0.0f; // a zero bottom row: every corner has w = 0
    Vector3f corners[8];
    GetFrustumCorners(m, corners);
    for (const Vector3f& c : corners)
        EXPECT_EQ(Vector3f::zero, c);
}

TEST(FrustumSlice, FractionsSelectDepths)
{
    Vector3f corners[8];
    GetFrustumCorners(InverseViewProjection(), corners);

    Vector3f whole[8];
    // Fractions 0 and 1 must give back the corners bit for bit, hence the exact comparison.
    GetFrustumSlice(corners, 0.0f, 1.0f, whole);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], whole[i]);

    Vector3f flat[8];
    // Equal fractions give a slice with no depth: its near and far faces coincide, each corner a
    // quarter of the way along its own edge.
    GetFrustumSlice(corners, 0.25f, 0.25f, flat);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(flat[i], flat[i + 4]);
        EXPECT_TRUE(VectorNear(flat[i], corners[i] + (corners[i + 4] - corners[i]) * 0.25f, 1e-5f));
    }

    // Input and output may be the same array, so both ends of an edge must be read before either
    // is written. On an edge from 0 to 1, writing the near point 0.1 first would put the far one
    // at 0.1 + 0.9 * 0.6 = 0.64 instead of 0.6.
    Vector3f inPlace[8];
    std::copy(corners, corners + 8, inPlace);
    Vector3f expected[8];
    GetFrustumSlice(corners, 0.1f, 0.6f, expected);
    GetFrustumSlice(inPlace, 0.1f, 0.6f, inPlace);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], inPlace[i]);
}

TEST(BoundingSphere, SliceSphereEnclosesEveryCorner)
{
    Vector3f corners[8];
    GetFrustumCorners(InverseViewProjection(), corners);
    const float slices[][2] = {{0.0f, 0.1f}, {0.1f, 0.3f}, {0.3f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& s : slices)
    {
        Vector3f slice[8];
        GetFrustumSlice(corners, s[0], s[1], slice);
        Vector3f center;
        // No distance is below a negative radius, so a radius left unwritten fails the check.
        float radius = -1.0f;
        CalculateSliceBoundingSphere(slice, center, radius);
        for (const Vector3f& c : slice)
            EXPECT_LE(Magnitude(c - center), radius * 1.0001f) << s[0] << ".." << s[1];
    }
}

TEST(BoundingSphere, FarDiagonalIsUsedWhenItEnclosesTheNearCorners)
{
    // A wide far face behind a tiny near face.
    Vector3f slice[8];
    for (int i = 0; i < 4; ++i)
    {
        // The near corners sit at ±0.1 in the plane z = 0, the far ones at ±10 in z = 1. Seen from
        // the far face's centre, the near corners are about 1.01 away, well within the far
        // half-diagonal of about 14.14.
        slice[i] = Vector3f(kClipCube[i].x * 0.1f, kClipCube[i].y * 0.1f, 0.0f);
        slice[i + 4] = Vector3f(kClipCube[i].x * 10.0f, kClipCube[i].y * 10.0f, 1.0f);
    }
    Vector3f center;
    float radius;
    CalculateSliceBoundingSphere(slice, center, radius);
    // Corners 5 and 7 are opposite on the far face, so their midpoint is the centre and half their
    // distance the radius.
    EXPECT_TRUE(VectorNear(center, (slice[5] + slice[7]) * 0.5f, 1e-6f));
    EXPECT_NEAR(Magnitude(slice[5] - slice[7]) * 0.5f, radius, 1e-5f);
}

TEST(BoundingSphere, FourPointsOnASphere)
{
    const Vector3f c(1, -2, 3);
    const float r = 2.5f;
    // Three points lie along the axes and the fourth on the opposite diagonal, so they do not
    // share a plane and fix a single sphere.
    const Vector3f points[4] = {c + Vector3f(r, 0, 0), c + Vector3f(0, r, 0), c + Vector3f(0, 0, r),
                                c + Normalize(Vector3f(-1, -1, -1)) * r};
    Vector3f center;
    float radius;
    ASSERT_TRUE(CalculateSphereFrom4Points(points, center, radius));
    EXPECT_TRUE(VectorNear(center, c, 1e-4f));
    EXPECT_NEAR(r, radius, 1e-4f);
}

TEST(BoundingSphere, CoplanarPointsGiveAnEnclosingSphereInsteadOfDividingByZero)
{
    // A flat square, four equal points and four points on a line. None of them fixes one sphere,
    // so the call returns false yet must still deliver a finite sphere that holds the points.
    const Vector3f coplanar[][4] = {
        {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)},
        {Vector3f(2, 2, 2), Vector3f(2, 2, 2), Vector3f(2, 2, 2), Vector3f(2, 2, 2)},
        {Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2), Vector3f(3, 3, 3)},
    };
    for (const auto& points : coplanar)
    {
        Vector3f center;
        float radius = -1.0f;
        EXPECT_FALSE(CalculateSphereFrom4Points(points, center, radius));
        ASSERT_TRUE(std::isfinite(radius));
        // The small absolute slack matters for the four equal points, where the radius can be zero
        // and a relative margin is then zero too.
        for (const Vector3f& p : points)
            EXPECT_LE(Magnitude(p - center), radius * 1.0001f + 1e-6f);
    }
}

TEST(SpotPyramid, ApexAndBase)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    Vector3f corners[5];
    // The base lies 4 in front of the apex, at z = 3 + 4 = 7, and reaches 2 to each side, so x
    // runs from -1 to 3 and y from 0 to 4. Corner 0 is the apex.
    GetSpotPyramidCorners(4.0f, 2.0f, m, corners);
    EXPECT_EQ(Vector3f(1, 2, 3), corners[0]);
    EXPECT_EQ(Vector3f(-1, 0, 7), corners[1]);
    EXPECT_EQ(Vector3f(3, 0, 7), corners[2]);
    EXPECT_EQ(Vector3f(3, 4, 7), corners[3]);
    EXPECT_EQ(Vector3f(-1, 4, 7), corners[4]);
}

// A polygon, the vertices expected after clipping in their exact order, and the number of points
// the cut adds to the caps.
struct ClipCase
{
    const char* name;
    std::vector<Vector3f> polygon;
    std::vector<Vector3f> expected;
    int expectedCaps;
};

class ClipPolygon : public ::testing::TestWithParam<ClipCase>
{
};

// The plane keeps x >= 0.
TEST_P(ClipPolygon, KeepsThePositiveSide)
{
    const ClipCase& c = GetParam();
    CapPoints caps;
    caps.Add(Vector3f(7, 7, 7)); // points already there are kept
    Vector3f out[16];
    int count = -1;
    const bool remains = ClipPolygonAgainstPlane(static_cast<int>(c.polygon.size()), c.polygon.data(),
                                                 Plane(1, 0, 0, 0), count, out, 16, caps);
    // The return value says whether something is left, and must agree with the count.
    EXPECT_EQ(!c.expected.empty(), remains);
    ASSERT_EQ(static_cast<int>(c.expected.size()), count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(VectorNear(out[i], c.expected[i], 1e-6f)) << i;
    // The extra one is the marker added before the call.
    EXPECT_EQ(1 + c.expectedCaps, caps.count);
    EXPECT_EQ(Vector3f(7, 7, 7), caps.points[0]);
}

// Going round the edges, each adds its crossing point, if it has one, and then its end vertex if
// that is kept. An untouched triangle therefore starts with its second vertex and ends with its
// first. In the corner cut, the edge from (-1, 0) to (1, -1) crosses halfway, at (0, -0.5). Two
// vertices are refused even on the kept side, as they make no polygon.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipPolygon,
    ::testing::Values(
        ClipCase{"TriangleInside",
                 {Vector3f(1, 0, 0), Vector3f(2, 0, 0), Vector3f(1, 1, 0)},
                 {Vector3f(2, 0, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)},
                 0},
        ClipCase{"SquareCutThroughTheMiddle",
                 {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)},
                 {Vector3f(0, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)},
                 2},
        ClipCase{"TriangleCornerCut",
                 {Vector3f(-1, 0, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0)},
                 {Vector3f(0, -0.5f, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(0, 0.5f, 0)},
                 2},
        ClipCase{"WhollyOutside", {Vector3f(-1, 0, 0), Vector3f(-2, 0, 0), Vector3f(-1, 1, 0)}, {}, 0},
        ClipCase{"TwoVertices", {Vector3f(1, 0, 0), Vector3f(2, 0, 0)}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipPolygon, FullBuffersAreNeverOverrun)
{
    // A square cut in half needs four output vertices and two cap points.
    const Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0),
                                Vector3f(-1, 1, 0)};
    const Vector3f canary(123, 456, 789);
    // The last two elements lie beyond the capacity of 2 passed below and must keep their marker.
    Vector3f out[4] = {Vector3f(), Vector3f(), canary, canary};
    CapPoints caps;
    // Leaves one free cap slot for a cut that produces two points.
    while (caps.count < CapPoints::kCapacity - 1)
        caps.Add(canary);

    int count = 0;
    // Still reports that something remains, though the result is cut off at two vertices.
    EXPECT_TRUE(ClipPolygonAgainstPlane(4, square, Plane(1, 0, 0, 0), count, out, 2, caps));
    EXPECT_EQ(2, count);
    EXPECT_EQ(canary, out[2]);
    EXPECT_EQ(canary, out[3]);
    EXPECT_EQ(CapPoints::kCapacity, caps.count);
    EXPECT_FALSE(caps.Add(Vector3f::zero));
}

TEST(ConvexPolygonList, RefusesWhatDoesNotFit)
{
    ConvexPolygonList list;
    // One vertex more than a single polygon may have, so it is refused even by an empty list.
    std::vector<Vector3f> big(ConvexPolygonList::kMaxVerticesPerPolygon + 1);
    EXPECT_FALSE(list.AddPolygon(big.data(), static_cast<int>(big.size())));
    EXPECT_TRUE(list.AddPolygon(big.data(), 200));
    // A refused polygon must leave the list as it was, otherwise the 56 that follow would not fit:
    // 200 + 56 = 256.
    EXPECT_FALSE(list.AddPolygon(big.data(), 57)); // 257 vertices in all
    EXPECT_TRUE(list.AddPolygon(big.data(), 56));
    EXPECT_EQ(256, list.GetVertexCount());
    EXPECT_EQ(2, list.GetPolygonCount());

    list.Clear();
    const Vector3f triangle[3] = {};
    int added = 0;
    // One vertex per polygon uses up vertices as slowly as possible, so the limit on polygons is
    // the one that stops the loop.
    while (list.AddPolygon(triangle, 1))
        ++added;
    EXPECT_EQ(ConvexPolygonList::kMaxPolygons, added);
}

TEST(FocusedHull, FrustumInsideTheBoxKeepsEveryFaceVertexWithItsExitPoint)
{
    const MinMaxAABB box(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    const Vector3f direction(0, -1, 0); // light shining downwards; rays go back up
    std::vector<Vector3f> hull = {Vector3f(42, 42, 42)};
    CalculateFocusedHull(kClipCube, direction, box, hull);
    // Six faces with four vertices each, and two points per vertex, after the entry already there.
    // Corners shared between faces are not merged.
    ASSERT_EQ(1u + 48u, hull.size());
    EXPECT_EQ(Vector3f(42, 42, 42), hull[0]);
    // Points come in pairs: the vertex, then the place where a ray from it against the light
    // direction leaves the box. With the light straight down, that is the same x and z at the
    // box's top, y = 10.
    for (size_t i = 1; i < hull.size(); i += 2)
    {
        EXPECT_EQ(10.0f, hull[i + 1].y) << i;
        EXPECT_EQ(hull[i].x, hull[i + 1].x);
        EXPECT_EQ(hull[i].z, hull[i + 1].z);
    }
}

TEST(FocusedHull, BoxMissingTheFrustumAddsNothing)
{
    std::vector<Vector3f> hull;
    CalculateFocusedHull(kClipCube, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(5, 5, 5), Vector3f(6, 6, 6)),
                         hull);
    EXPECT_TRUE(hull.empty());
}

TEST(FocusedHull, ClippedBodyStaysInsideTheBox)
{
    // Cuts through the cube at x = 0 and y = ±0.5 but reaches beyond it in z and on the +x side,
    // so both box and frustum bound the body.
    const MinMaxAABB box(Vector3f(0, -0.5f, -2), Vector3f(2, 0.5f, 2));
    std::vector<Vector3f> hull;
    CalculateFocusedHull(kClipCube, Normalize(Vector3f(1, -1, 0.5f)), box, hull);
    ASSERT_FALSE(hull.empty());
    const MinMaxAABB body(Vector3f(0, -0.5f, -1), Vector3f(1, 0.5f, 1)); // cube ∩ box
    MinMaxAABB bounds;
    for (const Vector3f& p : hull)
    {
        bounds.Encapsulate(p);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(p[axis], box.m_Min[axis] - 1e-5f);
            EXPECT_LE(p[axis], box.m_Max[axis] + 1e-5f);
        }
    }
    // Every corner of the clipped body is among the points.
    Vector3f bodyCorners[8];
    GetMinMaxAABBCorners(body, bodyCorners);
    // The hull also holds exit points and repeated vertices, so each corner is searched for
    // instead of compared by index.
    for (const Vector3f& corner : bodyCorners)
    {
        bool found = false;
        for (const Vector3f& p : hull)
            found = found || VectorNear(p, corner, 1e-5f);
        EXPECT_TRUE(found) << corner;
    }
}

TEST(ProjectPolygons, BoundsAreClampedInXYButNotZ)
{
    ConvexPolygonList list;
    // At depth 2 with a 90 degree view, x = ±5 projects to ±2.5, which the clamp brings back to
    // ±1.
    const Vector3f wide[4] = {Vector3f(-5, -5, -2), Vector3f(5, -5, -2), Vector3f(5, 5, -2),
                              Vector3f(-5, 5, -2)};
    const Vector3f behind[3] = {Vector3f(0, 0, 3), Vector3f(1, 0, 3), Vector3f(0, 1, 3)};
    ASSERT_TRUE(list.AddPolygon(wide, 4));
    ASSERT_TRUE(list.AddPolygon(behind, 3));

    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 3.0f);
    MinMaxAABB bounds;
    // Only what lies in front of the camera (z <= -1) is projected.
    ProjectPolygonsToBounds(list, Plane(0, 0, -1, -1), projection, bounds);
    // Borrowing z from the result restricts this comparison to x and y; depth is checked below.
    EXPECT_EQ(Vector3f(-1, -1, bounds.m_Min.z), bounds.m_Min);
    EXPECT_EQ(Vector3f(1, 1, bounds.m_Max.z), bounds.m_Max);
    Vector3f depth;
    // The wide polygon lies at one depth, so minimum and maximum z must both equal the projection
    // of z = -2. The polygon behind the camera would spoil this if it were not clipped away.
    projection.PerspectiveMultiplyPoint3(Vector3f(0, 0, -2), depth);
    EXPECT_NEAR(depth.z, bounds.m_Min.z, 1e-6f);
    EXPECT_NEAR(depth.z, bounds.m_Max.z, 1e-6f);

    // An empty list leaves the bounds alone.
    MinMaxAABB untouched(Vector3f(-0.5f, -0.5f, 4), Vector3f(0.5f, 0.5f, 5));
    ProjectPolygonsToBounds(ConvexPolygonList(), Plane(0, 0, -1, -1), projection, untouched);
    EXPECT_EQ(MinMaxAABB(Vector3f(-0.5f, -0.5f, 4), Vector3f(0.5f, 0.5f, 5)), untouched);
}
