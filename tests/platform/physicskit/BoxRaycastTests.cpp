#include "tests/platform/physicskit/KitFixture.h"

#include <cmath>

namespace physicskit::testing
{
namespace
{
struct BoxRayCase
{
    const char* what;
    Vec3 half;       // the box's half extents
    Vec3 centre;     // where it stands
    float startZ;    // how far before it the rays start, along +z
    bool dynamic;    // a body's box (a compound child) rather than a static one
};

// Rays through a grid of points strictly inside the box's face, each of which
// must land on that face. An iterative convex cast lost up to half of them on
// flat or small boxes and far starts.
const BoxRayCase kBoxRays[] = {
    {"flat button, near start", {0.26f, 0.078f, 0.0f}, {0.1f, -0.3f, 0.0f}, 0.5f, false},
    {"flat button, far start", {0.26f, 0.078f, 0.0f}, {0.1f, -0.3f, 0.0f}, 100.0f, false},
    {"tiny flat button", {0.0026f, 0.00078f, 0.0f}, {0.1f, 0.3f, 0.0f}, 0.5f, false},
    {"wide flat panel", {2.6f, 0.78f, 0.0f}, {0.1f, 0.3f, 0.0f}, 50.0f, false},
    {"thin box off the origin", {0.26f, 0.078f, 0.00044f}, {40.1f, -30.3f, 7.0f}, 5.0f, false},
    {"body's tiny box", {0.0026f, 0.00078f, 0.001f}, {0.1f, 0.3f, 0.0f}, 0.5f, true},
};

TEST_F(KitTest, RaysThroughABoxFaceAllLandOnIt)
{
    for (const BoxRayCase& c : kBoxRays)
    {
        SCOPED_TRACE(c.what);
        if (c.dynamic)
            DynamicBox(At(c.centre.x, c.centre.y, c.centre.z), c.half, 1, 0, true);
        else
            StaticBox(At(c.centre.x, c.centre.y, c.centre.z), c.half, 1);
        int misses = 0;
        float worstDistanceError = 0.0f;
        for (int i = 1; i < 40; ++i)
            for (int j = 1; j < 12; ++j)
            {
                const float x = c.centre.x - c.half.x + 2.0f * c.half.x * i / 40.0f;
                const float y = c.centre.y - c.half.y + 2.0f * c.half.y * j / 12.0f;
                RaycastClosest hit;
                if (!scene->Raycast(Vec3{x, y, c.centre.z - c.startZ}, Vec3{0, 0, 1}, 2.0f * c.startZ, hit,
                                    kHitDistance | kHitPosition | kHitNormal,
                                    QueryFilterData{FilterData{}, kQueryStatic | kQueryDynamic}, nullptr))
                {
                    ++misses;
                    continue;
                }
                worstDistanceError =
                    std::max(worstDistanceError, std::abs(hit.block.distance - (c.startZ - c.half.z)));
                EXPECT_FLOAT_EQ(hit.block.normal.z, -1.0f);
            }
        EXPECT_EQ(misses, 0);
        EXPECT_LT(worstDistanceError, 1e-5f * c.startZ + 1e-6f);
        actors.back()->Release();
        actors.pop_back();
    }
}

TEST_F(KitTest, ARayMeetsARotatedBoxOnTheFaceItEntersAndMissesBesideIt)
{
    Pose turned = At(0, 0, 5);
    turned.q = Quat{0, 0, std::sin(0.3927f), std::cos(0.3927f)}; // 45 degrees about z
    StaticBox(turned, Vec3{1, 1, 0.25f}, 1);

    RaycastClosest hit;
    ASSERT_TRUE(scene->Raycast(Vec3{0.5f, 0.5f, 0}, Vec3{0, 0, 1}, 10.0f, hit, kHitDistance | kHitNormal,
                               QueryFilterData{FilterData{}, kQueryStatic}, nullptr));
    EXPECT_NEAR(hit.block.distance, 4.75f, 1e-5f);
    EXPECT_NEAR(hit.block.normal.z, -1.0f, 1e-5f);

    // Along x the turned box reaches sqrt(2) from its centre at y = 0.
    RaycastClosest side;
    ASSERT_TRUE(scene->Raycast(Vec3{-5, 0, 5}, Vec3{1, 0, 0}, 10.0f, side, kHitDistance | kHitNormal,
                               QueryFilterData{FilterData{}, kQueryStatic}, nullptr));
    EXPECT_NEAR(side.block.distance, 5.0f - std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(side.block.normal.x, -std::sqrt(0.5f), 1e-4f);

    RaycastClosest beside;
    EXPECT_FALSE(scene->Raycast(Vec3{1.2f, 1.2f, 0}, Vec3{0, 0, 1}, 10.0f, beside, kHitDistance,
                                QueryFilterData{FilterData{}, kQueryStatic}, nullptr));
}
} // namespace
} // namespace physicskit::testing
