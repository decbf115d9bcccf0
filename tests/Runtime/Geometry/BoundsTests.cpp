/*
 * Checks the box, sphere, plane, segment and triangle helpers against results small enough to work
 * out by hand. Where two routines do the same job, both get the same input and must agree, as with
 * the fast and corner-based transforms or the packed and plain plane tests. Two parameterised
 * suites run tables of named cases through a shared body. An AABB is built from centre and
 * half-size but a MinMaxAABB from two corners, and mixing these up changes what a case means.
 * Planes keep the side where normal · p + distance is not negative.
 */
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Intersection.h"

#include "tests/Runtime/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Centre and half-size, so the box spans -1 to 1 on each axis and is 2 wide.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

// The six inward planes of the box [-1, 1]³.
const Plane kCubePlanes[6] = {Plane(1, 0, 0, 1),  Plane(-1, 0, 0, 1), Plane(0, 1, 0, 1),
                              Plane(0, -1, 0, 1), Plane(0, 0, 1, 1),  Plane(0, 0, -1, 1)};
} // namespace

TEST(AABB, SquaredDistance)
{
    // A point inside or on a face, such as z = 1 here, is at distance zero.
    EXPECT_EQ(0.0f, AABBSqrDistance(Vector3f(0.5f, -0.9f, 1.0f), kUnitBox));
    EXPECT_EQ(1.0f, AABBSqrDistance(Vector3f(2, 0, 0), kUnitBox));
    // Each axis adds its own squared overshoot: x is 2 past the face at -1, z is 3 past the face
    // at 1, and y lies within the box and adds nothing.
    EXPECT_EQ(4.0f + 9.0f, AABBSqrDistance(Vector3f(-3, 0.5f, 4), kUnitBox));
}

TEST(AABB, CornerOrders)
{
    Vector3f bitOrder[8], ringOrder[8];
    // The box spans (0, 1, 2) to (2, 3, 4). The index works as bits: 1 picks the larger x, 2 the
    // larger y, and 7 the larger value on all three axes.
    GetAABBCorners(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)), bitOrder);
    EXPECT_EQ(Vector3f(0, 1, 2), bitOrder[0]);
    EXPECT_EQ(Vector3f(2, 1, 2), bitOrder[1]);
    EXPECT_EQ(Vector3f(0, 3, 2), bitOrder[2]);
    EXPECT_EQ(Vector3f(2, 3, 4), bitOrder[7]);

    GetMinMaxAABBCorners(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), ringOrder);
    // This order walks round the low z face and then round the high z face, so corners i and i + 4
    // differ in z alone. It is not interchangeable with the bit order above: index 2 is (1, 1, 0)
    // here, where the bit order would give (0, 1, 0).
    const Vector3f expectedRing[8] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0),
                                      Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1),
                                      Vector3f(1, 1, 1), Vector3f(0, 1, 1)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expectedRing[i], ringOrder[i]) << i;
}

TEST(AABB, FastAndCornerTransformsAgree)
{
    const AABB box(Vector3f(1, -2, 0.5f), Vector3f(0.5f, 2, 1));
    const Matrix4x4f m = MakeTestTransform();

    // The corner-based result serves as the reference for both quicker routines. The tolerance
    // allows for the different order of their float operations.
    AABB fast, slow;
    TransformAABB(box, m, fast);
    TransformAABBSlow(box, m, slow);
    EXPECT_TRUE(VectorNear(fast.m_Center, slow.m_Center, 1e-5f));
    EXPECT_TRUE(VectorNear(fast.m_Extent, slow.m_Extent, 1e-5f));

    MinMaxAABB minMax;
    TransformMinMaxAABB(MinMaxAABB(box), m, minMax);
    EXPECT_TRUE(VectorNear(minMax.m_Min, slow.GetMin(), 1e-5f));
    EXPECT_TRUE(VectorNear(minMax.m_Max, slow.GetMax(), 1e-5f));
}

TEST(AABB, QVTransformsMatchMatrixAndInvertEachOther)
{
    const AABB box(Vector3f(1, -2, 0.5f), Vector3f(0.5f, 2, 1));
    const Vector3f position(4, 5, -6);
    // The axis is normalised first because an axis-angle quaternion has unit length only if its
    // axis does.
    const Quaternionf rotation = AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), 0.7f);
    Matrix4x4f m;
    m.SetQV(position, rotation);

    AABB viaQV, viaMatrix;
    TransformAABBByQV(box, position, rotation, viaQV);
    TransformAABB(box, m, viaMatrix);
    EXPECT_TRUE(VectorNear(viaQV.m_Center, viaMatrix.m_Center, 1e-5f));
    EXPECT_TRUE(VectorNear(viaQV.m_Extent, viaMatrix.m_Extent, 1e-5f));

    // A 90° turn maps the box onto a box, so going back restores it exactly.
    const Quaternionf quarter = AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI);
    // The quarter turn about z swaps the x and y half-sizes, (0.5, 2, 1) to (2, 0.5, 1), and the
    // way back swaps them again. At a slanted angle the enclosing box would grow on both trips and
    // the comparison would fail.
    AABB turned, back;
    TransformAABBByQV(box, position, quarter, turned);
    InverseTransformAABBByQV(turned, position, quarter, back);
    EXPECT_TRUE(VectorNear(back.m_Center, box.m_Center, 1e-5f));
    EXPECT_TRUE(VectorNear(back.m_Extent, box.m_Extent, 1e-5f));
}

// One pair of boxes with the answers expected for it. The flag contained asks whether b lies
// within a, not the reverse.
struct BoxPairCase
{
    const char* name;
    AABB a, b;
    bool strict, inclusive, contained;
};

class BoxPair : public ::testing::TestWithParam<BoxPairCase>
{
};

TEST_P(BoxPair, Tests)
{
    const BoxPairCase& c = GetParam();
    EXPECT_EQ(c.strict, IntersectAABBAABB(c.a, c.b));
    EXPECT_EQ(c.inclusive, IntersectAABBAABBInclusive(c.a, c.b));
    // The min-max test shares the inclusive answer, so boxes that merely touch count as
    // intersecting there.
    EXPECT_EQ(c.inclusive, IntersectMinMaxAABB(MinMaxAABB(c.a), MinMaxAABB(c.b)));
    // The inner box is passed first, hence b before a.
    EXPECT_EQ(c.contained, IsContainedInAABB(c.b, c.a));
}

// TouchingFaces is the case that tells strict from inclusive: b spans x from 1 to 3 and shares
// just the plane x = 1 with a. Inside spans x from 0 to 1, so a box that reaches the outer face is
// still contained. The case name becomes part of the test name, so it must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxPair,
    ::testing::Values(BoxPairCase{"Overlapping", kUnitBox, AABB(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1)),
                                  true, true, false},
                      BoxPairCase{"TouchingFaces", kUnitBox, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)),
                                  false, true, false},
                      BoxPairCase{"Apart", kUnitBox, AABB(Vector3f(0, 0, 3), Vector3f(1, 1, 0.5f)), false,
                                  false, false},
                      BoxPairCase{"Inside", kUnitBox, AABB(Vector3f(0.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)),
                                  true, true, true},
                      BoxPairCase{"Same", kUnitBox, kUnitBox, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AABB, IntersectionOfMinMaxBoxes)
{
    MinMaxAABB overlap;
    // The overlap runs from the larger of the two minimums to the smaller of the two maximums: x
    // from max(0, 1) to min(2, 3), y from 0 to 1, z from 1.5 to 2.
    ASSERT_TRUE(IntersectionMinMaxAABB(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2)),
                                       MinMaxAABB(Vector3f(1, -1, 1.5f), Vector3f(3, 1, 5)), overlap));
    EXPECT_EQ(MinMaxAABB(Vector3f(1, 0, 1.5f), Vector3f(2, 1, 2)), overlap);

    // The nines match neither input, so a write to the output on a miss would show.
    const MinMaxAABB untouched(Vector3f(9, 9, 9), Vector3f(9, 9, 9));
    overlap = untouched;
    EXPECT_FALSE(IntersectionMinMaxAABB(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)),
                                        MinMaxAABB(Vector3f(2, 0, 0), Vector3f(3, 1, 1)), overlap));
    EXPECT_EQ(untouched, overlap);
}

TEST(AABBSphere, StrictDistanceTest)
{
    // The centre is 1.5 from the face at x = 1, so a radius of 1.6 reaches in while exactly 1.5
    // does not count.
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(2.5f, 0, 0), 1.6f)));
    EXPECT_FALSE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(2.5f, 0, 0), 1.5f))); // touching
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(0, 0, 0), 0.1f)));
}

struct TransformedSphereCase
{
    const char* name;
    Matrix4x4f localToWorld;
};

class TransformedBoxAgainstSphere : public ::testing::TestWithParam<TransformedSphereCase>
{
};

// Spheres near each face of the transformed box, just touching from outside
// and just reaching in; the answer must follow the world-space truth.
TEST_P(TransformedBoxAgainstSphere, AgreesWithWorldSpaceSeparation)
{
    const Matrix4x4f& m = GetParam().localToWorld;
    // The type describes this matrix and is handed to the test along with it, so the two must
    // always come from the same m.
    const int type = ComputeTransformType(m, 0.00001f);
    // The centre is off the origin and the three half-sizes differ, so an answer that mixes up
    // axes or drops the offset can't pass by symmetry.
    const AABB box(Vector3f(0.5f, 0, -1), Vector3f(1, 2, 0.5f));

    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            // A point on the box's face centre, pushed out along the face normal.
            Vector3f local = box.m_Center;
            local[axis] += side * box.m_Extent[axis];
            // Normals go through the inverse transpose, which keeps them perpendicular to the face
            // under shear and uneven scale. Multiplying the axis by m itself would tilt them.
            Matrix3x3f normalMatrix(m);
            normalMatrix.InvertTranspose();
            Vector3f axisVector = Vector3f::zero;
            axisVector[axis] = side;
            const Vector3f normal = Normalize(normalMatrix.MultiplyVector3(axisVector));
            const Vector3f surface = m.MultiplyPoint3(local);
            // The box lies wholly behind the face's plane, so a centre 2 units out along the unit
            // normal is exactly 2 from the box in world space. The radii 2.05 and 1.95 then sit
            // just either side of the answer.
            const Vector3f center = surface + normal * 2.0f;

            EXPECT_TRUE(IntersectTransformedAABBSphere(box, m, type, Sphere(center, 2.05f)))
                << GetParam().name << " axis " << axis << " side " << side;
            EXPECT_FALSE(IntersectTransformedAABBSphere(box, m, type, Sphere(center, 1.95f)))
                << GetParam().name << " axis " << axis << " side " << side;
        }
    }
    // A sphere holding the box's centre intersects at once.
    EXPECT_TRUE(IntersectTransformedAABBSphere(box, m, type, Sphere(m.MultiplyPoint3(box.m_Center), 0.01f)));
}

Matrix4x4f Sheared()
{
    Matrix4x4f m = MakeTestTransform();
    // Each point's world x grows by 0.8 times its local y, so (0, 1, 0) moves by 0.8.
    m.Get(0, 1) += 0.8f; // Y axis leans towards X
    return m;
}

Matrix4x4f UniformlyScaled()
{
    Matrix4x4f m;
    m.SetQVS(Vector3f(3, 0, -1), AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 1.0f),
             Vector3f(2, 2, 2));
    return m;
}

// No scale, so lengths in local and world space are the same.
Matrix4x4f Rotated()
{
    Matrix4x4f m;
    m.SetQV(Vector3f(-2, 1, 0), AxisAngleToQuaternion(Vector3f::yAxis, 0.5f));
    return m;
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformedBoxAgainstSphere,
                         ::testing::Values(TransformedSphereCase{"Rotated", Rotated()},
                                           TransformedSphereCase{"UniformScale", UniformlyScaled()},
                                           TransformedSphereCase{"NonUniformScale", MakeTestTransform()},
                                           TransformedSphereCase{"Sheared", Sheared()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Planes, BoxAgainstPlanes)
{
    const AABB inside(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    // Spans x from 0.7 to 1.7. Its centre is 0.2 behind plane 1, but its half-size of 0.5 reaches
    // back over, so it is kept.
    const AABB straddling(Vector3f(1.2f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB outsideLast(Vector3f(0, 0, 2), Vector3f(0.5f, 0.5f, 0.5f)); // behind plane 5 only

    EXPECT_TRUE(IntersectAABBFrustum(inside, kCubePlanes));
    EXPECT_TRUE(IntersectAABBFrustum(straddling, kCubePlanes));
    EXPECT_FALSE(IntersectAABBFrustum(outsideLast, kCubePlanes));
    // A count of 5 leaves out plane 5, the one plane that rejects this box.
    EXPECT_TRUE(IntersectAABBPlaneBounds(outsideLast, kCubePlanes, 5));

    // Bit i of the mask switches plane i on. 0x1F selects planes 0 to 4, and an empty mask tests
    // nothing and so accepts the box.
    EXPECT_FALSE(IntersectAABBPlaneMask(outsideLast, kCubePlanes, 1u << 5));
    EXPECT_TRUE(IntersectAABBPlaneMask(outsideLast, kCubePlanes, 0x1Fu));
    EXPECT_TRUE(IntersectAABBPlaneMask(outsideLast, kCubePlanes, 0u));

    // A block holds four planes, so six planes need two blocks.
    PlaneBlock blocks[2];
    const int count = PrepareOptimizedPlanes(kCubePlanes, 6, blocks);
    for (const AABB& box : {inside, straddling, outsideLast})
        EXPECT_EQ(IntersectAABBFrustum(box, kCubePlanes), IntersectAABBOptimizedPlanes(box, blocks, count));
}

// Bit 31 is the highest a 32-bit mask can hold, so the walk over the bits has to end there. Plane
// 31 alone rejects the box, which shows whether that bit was looked at.
TEST(Planes, MaskWithTopBitStops)
{
    Plane planes[32];
    for (Plane& p : planes)
        p = Plane(0, 1, 0, 10);
    planes[31] = Plane(0, -1, 0, -10); // everything near the origin is behind it
    EXPECT_FALSE(IntersectAABBPlaneMask(kUnitBox, planes, 0x80000000u));
    EXPECT_TRUE(IntersectAABBPlaneMask(kUnitBox, planes, 0x7FFFFFFFu));
}

TEST(Planes, PrepareOptimizedPlanesPadsWithTheLastPlane)
{
    PlaneBlock blocks[2];
    // The count returned is rounded up to whole blocks, from 6 to 8.
    EXPECT_EQ(8, PrepareOptimizedPlanes(kCubePlanes, 6, blocks));
    // The two spare lanes repeat plane 5. Testing a plane twice can't change the answer, whereas
    // an unfilled lane could.
    const int expectedSecond[4] = {4, 5, 5, 5};
    for (int lane = 0; lane < 4; ++lane)
    {
        // Blocks store one array per component, indexed by lane, instead of whole planes.
        EXPECT_EQ(kCubePlanes[lane].normal.x, blocks[0].nx[lane]);
        const Plane& expected = kCubePlanes[expectedSecond[lane]];
        EXPECT_EQ(expected.normal.z, blocks[1].nz[lane]);
        EXPECT_EQ(expected.distance, blocks[1].d[lane]);
    }
    EXPECT_EQ(4, PrepareOptimizedPlanes(kCubePlanes, 4, blocks));
    EXPECT_EQ(0, PrepareOptimizedPlanes(kCubePlanes, 0, blocks));
}

TEST(Planes, SphereAgainstOptimizedPlanes)
{
    PlaneBlock blocks[2];
    const int count = PrepareOptimizedPlanes(kCubePlanes, 6, blocks);
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(0, 0, 0), 0.1f), blocks, count));
    // The centre is 1.5 behind plane 3, so a radius of 1.6 still reaches. The next sphere is 1.5
    // behind plane 5, in the second block, and 1.4 falls short.
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(0, 2.5f, 0), 1.6f), blocks, count));
    EXPECT_FALSE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(0, 0, 2.5f), 1.4f), blocks, count));
}

TEST(Planes, DistanceOutsidePlanesTakesTheNearestViolatedPlane)
{
    const Plane planes[3] = {Plane(1, 0, 0, 0), Plane(0, 1, 0, 0), Plane(0, 0, 1, 0)};
    // The signed distances are -3, -1 and 2. Two planes are violated, by 3 and by 1, and the
    // smaller amount is returned, not the straight-line distance to the kept region.
    EXPECT_EQ(1.0f, DistanceOutsidePlanes(Vector3f(-3, -1, 2), planes, 3));
    EXPECT_EQ(0.0f, DistanceOutsidePlanes(Vector3f(1, 1, 1), planes, 3));
    // With no planes nothing can be violated, so the result is zero wherever the point is.
    EXPECT_EQ(0.0f, DistanceOutsidePlanes(Vector3f(-1, -1, -1), planes, 0));
}

TEST(Planes, SegmentIntersection)
{
    const Plane ground(0, 1, 0, 0);
    Vector3f hit(9, 9, 9);
    // Height falls from 1 to -3, so the segment meets the ground a quarter of the way along, at
    // (0.5, 0, 1).
    ASSERT_TRUE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(2, -3, 4), ground, hit));
    EXPECT_TRUE(VectorNear(hit, Vector3f(0.5f, 0, 1), 1e-6f));

    // The hit above overwrote the marker, so it is set again before the misses, which must leave
    // it alone.
    hit = Vector3f(9, 9, 9);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(5, 1, 0), ground, hit)); // parallel
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 2, 0), Vector3f(0, 1, 0), ground, hit)); // stops short
    EXPECT_EQ(Vector3f(9, 9, 9), hit);
}

TEST(Geometry, TriangleArea)
{
    EXPECT_EQ(0.5f, TriangleArea(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)));
    // Points on one line span no area.
    EXPECT_EQ(0.0f, TriangleArea(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
    // The edges from the first corner are 3 and 4 long at a right angle, giving 3 * 4 / 2 = 6.
    EXPECT_FLOAT_EQ(6.0f, TriangleArea(Vector3f(1, 1, 1), Vector3f(1, 4, 1), Vector3f(1, 1, 5)));
}
