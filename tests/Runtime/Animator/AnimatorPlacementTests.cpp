/*
 * Checks how an animator's placement is read from a transform and how it is kept up to date.
 * ReadAnimatorPlacement takes the whole world placement at once, while UpdateAnimatorPlacement
 * refreshes just the parts named by its flags and leaves the others as they were.
 */
#include "Runtime/Animator/AnimatorPlacement.h"

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using AnimatorPlacementTest = HierarchyTest;

void ExpectFloat4(const float4& actual, float x, float y, float z, float w, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, w, 1e-5f) << what;
}

TEST_F(AnimatorPlacementTest, ThePlacementIsTheTransformsWorldPositionRotationAndLossyScale)
{
    Transform& parent = MakeTransform("parent", nullptr, Listener::kNone);
    Transform& child = MakeTransform("child", &parent, Listener::kNone);
    parent.SetPosition(Vector3f(1, 0, 0));
    parent.SetLocalScale(Vector3f(2, 2, 2));
    const float half = std::sqrt(0.5f);
    parent.SetRotation(Quaternionf(0, 0, half, half)); // a quarter turn about z
    child.SetLocalPosition(Vector3f(0, 1, 0));

    const xform placement = ReadAnimatorPlacement(child);
    // The child's (0, 1, 0) is scaled to (0, 2, 0), turned to (-2, 0, 0) and moved by the parent's
    // (1, 0, 0), which gives -1. The unused w is 0 here but 1 for the scale.
    ExpectFloat4(placement.t, -1, 0, 0, 0, "position: y turned to -x, doubled");
    ExpectFloat4(placement.q, 0, 0, half, half, "rotation");
    ExpectFloat4(placement.s, 2, 2, 2, 1, "scale");
}

TEST_F(AnimatorPlacementTest, AChangeUpdatesOnlyThePartsItsFlagsName)
{
    Transform& transform = MakeTransform("animated", nullptr, Listener::kNone);
    struct Case
    {
        uint32_t flags;
        bool position;
        bool rotation;
        bool scale;
    };
    const Case cases[] = {
        {kAnimatorPlacementPosition, true, false, false},
        {kAnimatorPlacementRotation, false, true, false},
        {kAnimatorPlacementScale, false, false, true},
        {kAnimatorPlacementPosition | kAnimatorPlacementRotation, true, true, false},
    };
    for (const Case& c : cases)
    {
        transform.SetPosition(Vector3f(0, 0, 0));
        transform.SetRotation(Quaternionf(0, 0, 0, 1));
        transform.SetLocalScale(Vector3f(1, 1, 1));
        // Read before the transform moves, so the placement holds the old values until the update.
        xform placement = ReadAnimatorPlacement(transform);
        transform.SetPosition(Vector3f(3, 4, 5));
        transform.SetRotation(Quaternionf(1, 0, 0, 0));
        transform.SetLocalScale(Vector3f(3, 3, 3));
        UpdateAnimatorPlacement(placement, transform, c.flags);
        // Old and new differ in x for each part (0 and 3, 0 and 1, 1 and 3), so a part copied
        // without its flag shows up as well as one left out.
        EXPECT_EQ(placement.t.x, c.position ? 3.0f : 0.0f) << c.flags;
        EXPECT_EQ(placement.q.x, c.rotation ? 1.0f : 0.0f) << c.flags;
        EXPECT_EQ(placement.s.x, c.scale ? 3.0f : 1.0f) << c.flags;
    }
}
} // namespace
