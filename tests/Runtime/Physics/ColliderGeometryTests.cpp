/*
 * Checks the functions that turn collider sizes, scales and message bits into kit geometry and
 * flag values, mostly through tables of inputs and expected results. They are called directly,
 * with no scene or game object.
 */
#include "Runtime/Physics/ColliderGeometry.h"

#include <gtest/gtest.h>

namespace
{
TEST(ColliderGeometry, BoxHalfExtentsAreHalfTheScaledSizeFlooredAtTheFloatEpsilon)
{
    // Half extents are |size * scale| / 2 on an axis: 1 * -2 gives 1. A zero size gives the float
    // epsilon instead of 0.
    const struct
    {
        Vector3f size, scale, half;
    } cases[] = {
        {{0, 2, 0}, {1, 1, 1}, {1.1920929e-7f, 1, 1.1920929e-7f}},
        {{1, 1, 1}, {-2, 1, 1}, {1, 0.5f, 0.5f}},
        {{-4, 2, 6}, {1, 0.5f, 1}, {2, 0.5f, 3}},
    };
    for (const auto& c : cases)
    {
        const physicskit::BoxGeometry box = ComputeBoxGeometry(c.size, c.scale);
        EXPECT_EQ(box.halfExtents.x, c.half.x);
        EXPECT_EQ(box.halfExtents.y, c.half.y);
        EXPECT_EQ(box.halfExtents.z, c.half.z);
    }
}

TEST(ColliderGeometry, SphereRadiusTakesTheLargestScaleAndNeverReachesZero)
{
    EXPECT_FLOAT_EQ(ComputeSphereGeometry(0.5f, Vector3f(1, 3, 2)).radius, 1.5f);
    EXPECT_FLOAT_EQ(ComputeSphereGeometry(0.5f, Vector3f(1, -4, 2)).radius, 2.0f);
    EXPECT_FLOAT_EQ(ComputeSphereGeometry(0.0f, Vector3f(1, 1, 1)).radius, 1e-5f);
}

TEST(ColliderGeometry, CapsuleSegmentIsTheHeightLessBothClampedCaps)
{
    // The radius is scaled by the larger scale across the axis, the height by the scale along it,
    // and half of what remains after two radii is the half height. Radius 0.5 and height 10 along
    // X under (1, 3, 5): the radius is 2.5 and (10 - 5) / 2 is 2.5. A remainder of 0 is floored at
    // 1e-5, which halves to 5e-6.
    const struct
    {
        float radius, height;
        int32_t direction;
        Vector3f scale;
        float kitRadius, halfHeight;
    } cases[] = {
        // Radius 0.5 and height 1 along Y: a sphere.
        {0.5f, 1.0f, 1, {1, 1, 1}, 0.5f, 5e-6f},
        // Along Z under (2, 1, 1): the X scale widens it, 4 - 4 is floored.
        {1.0f, 4.0f, 2, {2, 1, 1}, 2.0f, 5e-6f},
        {0.5f, 3.0f, 0, {2, 1, 1}, 0.5f, 2.5f},
        // A negative radius is clamped before it shapes the segment; it
        // must not lengthen it to 3 + 2.
        {-1.0f, 3.0f, 1, {1, 1, 1}, 1e-5f, (3.0f - 2e-5f) * 0.5f},
        // A stored direction other than 1 or 2 lies along X, as its pose does.
        {0.5f, 10.0f, 0, {1, 3, 5}, 2.5f, 2.5f},
        {0.5f, 10.0f, 4, {1, 3, 5}, 2.5f, 2.5f},
        {0.5f, 10.0f, -1, {1, 3, 5}, 2.5f, 2.5f},
    };
    for (const auto& c : cases)
    {
        const physicskit::CapsuleGeometry capsule =
            ComputeCapsuleGeometry(c.radius, c.height, c.direction, c.scale);
        EXPECT_FLOAT_EQ(capsule.radius, c.kitRadius) << c.radius << " " << c.height << " " << c.direction;
        EXPECT_FLOAT_EQ(capsule.halfHeight, c.halfHeight) << c.radius << " " << c.height << " " << c.direction;
    }
}

TEST(ColliderGeometry, ContactReportRequestFollowsTheStayThenEnterExitBits)
{
    // Stay adds 0x800 to the enter and exit request; the trigger stay bit asks for nothing.
    EXPECT_EQ(ContactReportRequest(kSupportsCollisionStay | kSupportsCollisionEnterExit), 0x21C00u);
    EXPECT_EQ(ContactReportRequest(kSupportsCollisionEnterExit), 0x21400u);
    EXPECT_EQ(ContactReportRequest(kSupportsTriggerStay), 0u);
    EXPECT_EQ(DynamicBodyModeBits(0), 2u);
    EXPECT_EQ(DynamicBodyModeBits(1), 6u);
    EXPECT_EQ(DynamicBodyModeBits(2), 14u);
}
} // namespace
