/*
 * Checks the planes used to cull shadow casters, built from a camera frustum and a light. `View`
 * supplies the frustum planes and the inverse clip matrix, `CalculateShadowCasterCullPlanes` fills
 * a bounded plane set, and `Keeps` tests a unit box against it. Directional and point lights are
 * placed so that the expected plane counts and the kept or dropped casters can be worked out by
 * hand.
 */
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCasterCulling.h"

#include <gtest/gtest.h>

namespace
{
// A view from the origin along +Z: 60 degrees, square, near 0.3, far 100.
struct View
{
    Plane planes[6];
    Matrix4x4f clipToWorld;
    View()
    {
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
        Matrix4x4f flip;
        // The projection looks along -Z, so negating z first makes the view face +Z.
        flip.SetScale(Vector3f(1, 1, -1));
        const Matrix4x4f worldToClip = projection * flip;
        ExtractProjectionPlanes(worldToClip, planes);
        InvertMatrix4x4General(worldToClip, clipToWorld);
    }
};

constexpr bool kSkipNone[6] = {};

bool Keeps(const ShadowCasterPlanes& set, const Vector3f& center)
{
    return IntersectAABBPlaneBounds(AABB(center, Vector3f(0.5f, 0.5f, 0.5f)), set.planes, set.count);
}

TEST(ShadowCasterCullPlanes, ASunFromAboveKeepsCastersOverTheViewOnly)
{
    const View view;
    ShadowCasterPlanes set;
    CalculateShadowCasterCullPlanes(view.planes, view.clipToWorld, Vector3f(0, 0, 0), 1.0f, 0.5f, kLightDirectional,
                                    Vector3f(0, -1, 0), set, kSkipNone);
    EXPECT_LE(set.count, ShadowCasterPlanes::kMaxPlanes);
    EXPECT_TRUE(Keeps(set, Vector3f(0, 0, 20))) << "visible";
    // At depth 20 the view reaches about 11.5 up and down (20 x tan 30), so this box is outside
    // the frustum and is kept because its shadow falls into it.
    EXPECT_TRUE(Keeps(set, Vector3f(0, 40, 20))) << "above the view, shadowing into it";
    EXPECT_FALSE(Keeps(set, Vector3f(0, -40, 20))) << "below: its shadow falls away from the view";
    EXPECT_FALSE(Keeps(set, Vector3f(-60, 10, 20))) << "beside the view";
    // At depth 70 the view reaches about 40 to each side, so the box lies within the frustum. It
    // is the 0.5 depth fraction of the far distance 100 that drops it.
    EXPECT_FALSE(Keeps(set, Vector3f(0, 10, 70))) << "beyond the shadowed half of the depth";
}

TEST(ShadowCasterCullPlanes, ALightOnAPlaneAddsItButNoSilhouetteAcrossIt)
{
    const View view;
    // On the near plane (z = 0.3), inside the view otherwise.
    ShadowCasterPlanes onPlane;
    CalculateShadowCasterCullPlanes(view.planes, view.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightPoint,
                                    Vector3f(0, 0, 0.3f), onPlane, kSkipNone);
    ShadowCasterPlanes inside;
    CalculateShadowCasterCullPlanes(view.planes, view.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightPoint,
                                    Vector3f(0, 0, 10), inside, kSkipNone);
    EXPECT_EQ(inside.count, 6) << "a light inside faces every plane and casts within the frustum";
    EXPECT_EQ(onPlane.count, 6);

    // A sun shining along the view: every side plane faces away alike, so no
    // side edge forms a silhouette; the far plane faces it, and its four
    // edges bound the casters' cross-section.
    ShadowCasterPlanes along;
    CalculateShadowCasterCullPlanes(view.planes, view.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightDirectional,
                                    Vector3f(0, 0, 1), along, kSkipNone);
    // One far plane plus its four edges. The near plane is not part of the set, which is why a
    // caster at z = -30 can pass.
    EXPECT_EQ(along.count, 5);
    EXPECT_TRUE(Keeps(along, Vector3f(0, 0, -30))) << "behind the camera, shadowing into the view";
    // The far plane's edges lie about 57.7 from the axis (100 x tan 30), so y = 80 is outside the
    // cross-section.
    EXPECT_FALSE(Keeps(along, Vector3f(0, 80, -30)));
}

TEST(ShadowCasterCullPlanes, SkippedPlanesStayOutAndTheSetStopsAtTen)
{
    const View view;
    const bool skipEnds[6] = {false, false, false, false, true, true};
    ShadowCasterPlanes set;
    CalculateShadowCasterCullPlanes(view.planes, view.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightPoint,
                                    Vector3f(0, 0, 10), set, skipEnds);
    // The same light gives six planes when nothing is skipped; leaving out two gives four, with no
    // silhouette planes added in their place.
    EXPECT_EQ(set.count, 4);
    ShadowCasterPlanes full;
    // Setting the count alone is enough to make the set full, so an otherwise valid edge is
    // refused.
    full.count = ShadowCasterPlanes::kMaxPlanes;
    EXPECT_FALSE(CalculateSilhouettePlane(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0),
                                          kLightDirectional, Vector3f(0, 0, 1), full));
    ShadowCasterPlanes parallel;
    EXPECT_FALSE(CalculateSilhouettePlane(Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 1, 0),
                                          kLightDirectional, Vector3f(0, 0, 1), parallel))
        << "an edge along the light direction forms no plane";
    // Reuses the set the failed call left empty, so the new plane is at index 0. It contains the X
    // edge and the Z light direction, and its normal is turned towards the inside point at y = 1.
    ASSERT_TRUE(CalculateSilhouettePlane(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0),
                                         kLightDirectional, Vector3f(0, 0, 1), parallel));
    EXPECT_GT(parallel.planes[0].GetDistanceToPoint(Vector3f(0, 1, 0)), 0.0f) << "faces the inside point";
}
} // namespace
