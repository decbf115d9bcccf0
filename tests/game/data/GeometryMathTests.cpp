/*
 * Checks the 2D and 3D helpers with small inputs whose results can be worked out by hand. 2D
 * points are compared within a small tolerance. The intersection functions return a bool and write
 * the point through a reference argument, so the tests also look at what such arguments hold after
 * a call that finds nothing.
 */
#include "game/data/GeometryMath.h"

#include <gtest/gtest.h>

namespace
{
using Game::GeometryMath;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(GeometryMath, RotationTurnsCounterClockwiseAndTheGroundPlaneMapsXz)
{
    ExpectNear(GeometryMath::Rotate({1, 0}, 90), {0, 1});
    ExpectNear(GeometryMath::Rotate({0, 2}, -90), {2, 0});
    // Height is ignored: the offsets 3 in x and 4 in z give 5, although y differs by 12.
    EXPECT_FLOAT_EQ(GeometryMath::GroundDistance({0, 5, 0}, {3, -7, 4}), 5);
    EXPECT_FLOAT_EQ(GeometryMath::Distance({0, 0, 0}, {2, 3, 6}), 7);
    const Vector3 lifted = GeometryMath::FromGround2D(GeometryMath::ToGround2D({1, 9, 2}));
    EXPECT_EQ(lifted.y, 0);
    EXPECT_EQ(lifted.z, 2);
    // The axis need not have unit length: the dot product 8 over the squared length 16, times 4,
    // gives 2.
    ExpectNear(GeometryMath::Project({2, 3}, {4, 0}), {2, 0});
    ExpectNear(GeometryMath::ToBasis({1, 2, 3}, {0, 0, 1}, {1, 0, 0}), {3, 1});
}

TEST(GeometryMath, ClosestPointsClampToTheSegment)
{
    struct Case
    {
        Vector2 point;
        Vector2 closest;
    };
    // The points lie past the end, before the start and beside the middle of the segment.
    const Case cases[] = {{{5, 1}, {2, 0}}, {{-3, -1}, {0, 0}}, {{1, 4}, {1, 0}}};
    for (const Case& item : cases)
        ExpectNear(GeometryMath::ClosestPointOnSegment({0, 0}, {2, 0}, item.point), item.closest);
    Vector2 touch;
    // A circle that just touches the segment counts: the centre is exactly one radius away.
    EXPECT_TRUE(GeometryMath::SegmentTouchesCircle({1, 1}, 1, {0, 0}, {2, 0}, touch));
    EXPECT_FALSE(GeometryMath::SegmentTouchesCircle({1, 1.5f}, 1, {0, 0}, {2, 0}, touch));
    ExpectNear(touch, {1, 0});
}

TEST(GeometryMath, IntersectionsReportParallelLinesAndParameterRanges)
{
    Vector2 point{9, 9};
    float s = 9;
    float u = 9;
    // The outputs start at 9 to show that parallel lines reset them to zero.
    EXPECT_FALSE(GeometryMath::LineIntersection({0, 0}, {1, 1}, {0, 1}, {2, 2}, point, s, u));
    ExpectNear(point, {0, 0});
    EXPECT_EQ(s, 0);
    EXPECT_EQ(u, 0);
    // Lines have no ends, so s may exceed 1: two steps along x meet the second line one step above
    // its start.
    EXPECT_TRUE(GeometryMath::LineIntersection({0, 0}, {1, 0}, {2, -1}, {0, 1}, point, s, u));
    ExpectNear(point, {2, 0});
    EXPECT_FLOAT_EQ(s, 2);
    EXPECT_FLOAT_EQ(u, 1);
    // Shared end point counts; a crossing behind a ray's start does not.
    EXPECT_TRUE(GeometryMath::SegmentIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}, point));
    ExpectNear(point, {1, 1});
    // The lines would cross at s = -2, behind the first ray's start.
    EXPECT_FALSE(GeometryMath::RayIntersection({0, 0}, {-1, 0}, {2, -1}, {0, 1}, point));
    EXPECT_FALSE(GeometryMath::SegmentIntersection({0, 0}, {1, 0}, {2, -1}, {2, 1}, point));
}

TEST(GeometryMath, RaysMeetPlanesOnlyAheadOfTheirOrigin)
{
    Vector3 point{9, 9, 9};
    // A ray that starts on the plane meets it at once, even when it points away.
    EXPECT_TRUE(GeometryMath::RayPlaneIntersection({1, 0, 2}, {0, 1, 0}, {5, 0, 5}, {0, 1, 0}, point));
    EXPECT_EQ(point.x, 1);
    EXPECT_EQ(point.z, 2);
    EXPECT_TRUE(GeometryMath::RayPlaneIntersection({0, 2, 0}, {0, -2, 0}, {0, 0, 0}, {0, 1, 0}, point));
    EXPECT_FLOAT_EQ(point.y, 0);
    EXPECT_FALSE(GeometryMath::RayPlaneIntersection({0, 2, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, point));
    EXPECT_FALSE(GeometryMath::RayPlaneIntersection({0, 2, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, point));
    EXPECT_EQ(point.x, 0);
}
} // namespace
