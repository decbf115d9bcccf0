/*
 * Checks where rays meet a plane and how planes and rays treat vectors that are not of unit
 * length.
 */
#include "scriptapi/Plane.h"
#include "scriptapi/Ray.h"

#include <gtest/gtest.h>

namespace
{
using OrvexEngine::Plane;
using OrvexEngine::Ray;
using OrvexEngine::Vector3;

TEST(Plane, ARayDownOntoTheGroundPlaneEntersAtItsHeight)
{
    const Plane ground(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    float enter = -1.0f;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)), enter));
    EXPECT_EQ(enter, 5.0f);

    // A miss still writes enter: 0 for a parallel ray, and a negative distance when the plane lies
    // behind the origin.
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)), enter));
    EXPECT_EQ(enter, 0.0f) << "parallel";
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)), enter));
    EXPECT_LT(enter, 0.0f) << "behind";
}

TEST(Plane, TheDistanceUsesTheNormalAsGiven)
{
    // The stored normal is scaled to length 1, but the distance comes from the normal as passed:
    // -(2 * 1) = -2.
    const Plane plane(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(plane.get_normal().y, 1.0f);
    EXPECT_EQ(plane.get_distance(), -2.0f);
}

TEST(Ray, GetPointWalksAlongTheDirection)
{
    // The direction keeps its length of 2, so z is 3 + 1.5 * 2 = 6.
    const Ray ray(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 2.0f));
    const Vector3 point = ray.GetPoint(1.5f);
    EXPECT_EQ(point.x, 1.0f);
    EXPECT_EQ(point.z, 6.0f);
}
} // namespace
