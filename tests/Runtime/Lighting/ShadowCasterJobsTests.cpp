/*
 * Checks which renderers are kept as shadow casters for directional, point and spot lights. A test
 * builds boxes or rods and a hand-made camera record, prepares a ShadowedLight from a visible
 * light, starts the cull, completes the light's fence and only then reads the caster indices.
 * Those indices point into the bounds and node arrays the test still owns, so the expectations can
 * go back to each box and layer. The suite runs under two worker settings, and the results must
 * agree with the inline run.
 */
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/ShadowCasterJobs.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/SpotLightPlanes.h"
#include "tests/Runtime/Lighting/VisibleLightsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The least a renderer needs in order to be culled: it draws nothing, has no materials and sits on
// layer 0. The layer the tests filter by is the one stored in the SceneNode, not this one.
// SetCastShadows writes the protected field directly, so a test can take one box out of the
// casters.
class CasterRenderer : public BaseRenderer
{
public:
    CasterRenderer() : BaseRenderer(0) {}
    void Render(int32_t, const BindingSlotSet&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterial(int32_t) const override { return 0; }
    void UpdateTransformInfo() override {}
    void SetCastShadows(uint8_t mode) { m_CastShadows = mode; }
};

// A thin rod, 10 long along its own z, leaning 15 degrees towards +x (the
// slope of a 30 degree spot's side), with its transform information current
// unless asked otherwise.
class RodRenderer : public BaseRenderer
{
public:
    RodRenderer(const Vector3f& position, bool stale) : BaseRenderer(0)
    {
        const float angle = 15.0f * 3.14159265f / 180.0f;
        // The axes stay orthonormal: with sin 15 = 0.259 and cos 15 = 0.966, x is (0.966, 0,
        // -0.259) and z is (0.259, 0, 0.966), whose dot product is 0. The matrix therefore turns
        // the rod without stretching it.
        m_WorldMatrix.SetPositionAndAxes(position, Vector3f(std::cos(angle), 0, -std::sin(angle)),
                                         Vector3f(0, 1, 0), Vector3f(std::sin(angle), 0, std::cos(angle)));
        m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.05f, 0.05f, 5.0f));
        // The world box must come from the matrix set above. Its half size is about 0.05 x 0.966 +
        // 5 x 0.259 = 1.34 in x and 4.84 in z, far fatter than the rod, and that slack is what the
        // spot light test relies on.
        TransformAABB(m_LocalAABB, m_WorldMatrix, m_WorldAABB);
        // A stale rod has the same matrix and boxes as a current one; only this flag tells the
        // cull not to rely on the rod's own box.
        m_TransformDirty = stale ? 1 : 0;
        m_BoundsDirty = 0;
    }
    void Render(int32_t, const BindingSlotSet&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterial(int32_t) const override { return 0; }
    void UpdateTransformInfo() override {}
    const AABB& WorldBox() const { return m_WorldAABB; }
};

// A view from the origin along +Z (60 degrees, near 0.3, far 100) whose
// shadows reach 50 units.
ShadowCullData MakeCullData()
{
    ShadowCullData data;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    Matrix4x4f flip;
    // The perspective matrix looks down -Z, so z is negated first to make +Z the forward
    // direction.
    flip.SetScale(Vector3f(1, 1, -1));
    data.worldToClip = projection * flip;
    data.shadowWorldToClip = data.worldToClip;
    InvertMatrix4x4General(data.worldToClip, data.shadowClipToWorld);
    ExtractProjectionPlanes(data.worldToClip, data.shadowCullPlanes);
    data.viewDirection = Vector3f(0, 0, 1);
    data.shadowDistance = 50.0f;
    // This has to follow ExtractProjectionPlanes, which fills plane 5 with the far plane at 100.
    // The new plane gives 50 - z, which is zero at the shadow distance and negative beyond it.
    data.shadowCullPlanes[5] = Plane(Vector3f(0, 0, -1), 50.0f);
    data.projectionNear = 0.3f;
    data.projectionFar = 100.0f;
    data.distanceRatio = 0.5f;
    return data;
}

// Boxes on a grid around and above the view, in two lists.
struct CasterScene
{
    std::vector<std::unique_ptr<CasterRenderer>> renderers;
    std::vector<AABB> bounds[2];
    std::vector<SceneNode> nodes[2];
    RendererCullList lists[kRendererListCount];

    CasterScene()
    {
        for (int list = 0; list < 2; ++list)
            for (int i = 0; i < 6000; ++i)
            {
                // Forty columns in x from -100 to 95, five rows in y from -50 to 50 and thirty
                // slices in z from -10 to 106, with the second list one unit further along. Item
                // 5999 of list 0, for example, has column 39, row 149 % 5 = 4 and slice 29, so it
                // sits at (95, 50, 106).
                const float x = static_cast<float>(i % 40) * 5.0f - 100.0f;
                const float y = static_cast<float>((i / 40) % 5) * 25.0f - 50.0f;
                const float z = static_cast<float>(i / 200) * 4.0f - 10.0f + static_cast<float>(list);
                Add(list, Vector3f(x, y, z));
            }
        // The raw pointers are taken only after every Add, because a growing vector may move its
        // storage and leave them dangling. Lists past the first two stay as constructed.
        for (int list = 0; list < 2; ++list)
            lists[list] = RendererCullList{bounds[list].data(), nodes[list].data(),
                                           static_cast<uint32_t>(bounds[list].size())};
    }
    // Adds the node and its bounds at the same index, which the cull depends on. The renderer is
    // held through a unique_ptr, so the pointer in the node survives growth of the renderers
    // vector.
    void Add(int list, const Vector3f& center)
    {
        renderers.push_back(std::make_unique<CasterRenderer>());
        SceneNode node;
        node.renderer = renderers.back().get();
        // The size is read before the push, so item i gets layer i % 3.
        node.layer = static_cast<int32_t>(bounds[list].size() % 3);
        nodes[list].push_back(node);
        bounds[list].push_back(AABB(center, Vector3f(0.5f, 0.5f, 0.5f)));
    }
    CasterRenderer& Renderer(int list, size_t index) { return static_cast<CasterRenderer&>(*nodes[list][index].renderer); }
};

// The parameter is the worker count handed to the job system, which is created and destroyed
// around each test.
class ShadowCasterJobsTest : public ::testing::TestWithParam<int32_t>
{
protected:
    void SetUp() override { JobSystem::Create("Orvex Job System", "Worker Thread", GetParam()); }
    void TearDown() override { DestroyJobSystem(); }

    // Copies the indices out so they can be compared later. The light's fence must be completed
    // first, as the jobs may still be writing the output until then.
    static std::vector<int32_t> Casters(const ShadowedLight& light, int list)
    {
        const CullingOutput& output = light.casters[list];
        return std::vector<int32_t>(output.indices, output.indices + output.visibleCount);
    }
};

TEST_P(ShadowCasterJobsTest, ASunFromAboveKeepsTheCastersOverTheViewInBlockOrder)
{
    CasterScene scene;
    scene.Renderer(0, 0).SetCastShadows(0);
    TestVisibleLights lights;
    VisibleLight& sun = lights.Add(kLightDirectional);
    Matrix4x4f down;
    // Starting from identity keeps X at (1, 0, 0) and the position at the origin. The matrix is
    // column-major: elements 4 to 6 are the Y axis and 8 to 10 the Z axis, and X cross Y still
    // gives Z, so it remains a rotation.
    down.SetIdentity();
    // Its +Z (the direction it shines) points down, +Y along the view.
    down.m_Data[4] = 0, down.m_Data[5] = 0, down.m_Data[6] = 1;
    down.m_Data[8] = 0, down.m_Data[9] = -1, down.m_Data[10] = 0;
    sun.lightData->m_LightToWorld = down;
    const ShadowCullData cullData = MakeCullData();
    SceneCullingParameters camera;
    camera.cullingMask = ~(1u << 2); // layer 2 hidden from this camera

    ShadowedLight shadowed;
    PrepareShadowLightCullParameters(sun, 0, cullData, camera, shadowed);
    EXPECT_GT(shadowed.parameters.cullingPlaneCount, 0);
    // The direction towards the light is the reverse of its +Z, here (0, -1, 0) negated.
    EXPECT_EQ(shadowed.towardsLight, Vector3f(0, 1, 0));
    CullShadowCastersForLights(&shadowed, 1, scene.lists, false);
    shadowed.fence.Complete();

    const std::vector<int32_t> first = Casters(shadowed, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end())) << "blocks packed in order";
    for (int32_t index : first)
    {
        const AABB& box = scene.bounds[0][index];
        EXPECT_NE(index, 0) << "casts no shadows";
        EXPECT_NE(scene.nodes[0][index].layer, 2);
        // At depth 50 the view reaches down only 50 x tan 30 = 28.9, while the lowest row's boxes
        // end at -49.5. Light going down from them never meets the view, so the lowest row that
        // may appear is the one at -25.
        EXPECT_GE(box.m_Center.y, -50.0f + 25.0f) << "nothing from the lowest row shadows the view";
        // Slices of this list lie at 50 and 54. The first box starts at 49.5 and may still be
        // kept, the second starts at 53.5 and may not, so 52 separates them.
        EXPECT_LE(box.m_Center.z, 52.0f) << "nothing beyond the shadow distance";
    }
    EXPECT_EQ(Casters(shadowed, 1).size() > 0, true);
    // A list with no entries must still give a valid, empty output.
    EXPECT_EQ(shadowed.casters[2].visibleCount, 0u);

    // The same with every block on the calling thread.
    DestroyJobSystem();
    JobSystem::Create("Orvex Job System", "Worker Thread", 0);
    ShadowedLight inline_;
    PrepareShadowLightCullParameters(sun, 0, cullData, camera, inline_);
    CullShadowCastersForLights(&inline_, 1, scene.lists, false);
    inline_.fence.Complete();
    EXPECT_EQ(Casters(inline_, 0), first);
    EXPECT_EQ(Casters(inline_, 1), Casters(shadowed, 1));
}

TEST_P(ShadowCasterJobsTest, PointLightsKeepCastersInTheirRangeAndBakedMixedLightsDropLightmappedOnes)
{
    CasterScene scene;
    TestVisibleLights lights;
    VisibleLight& lamp = lights.Add(kLightPoint, 0, Vector3f(0, 0, 20));
    lamp.lightData->m_Range = 8.0f;
    const ShadowCullData cullData = MakeCullData();
    SceneCullingParameters camera;
    ShadowedLight shadowed;
    PrepareShadowLightCullParameters(lamp, 0, cullData, camera, shadowed);
    CullShadowCastersForLights(&shadowed, 1, scene.lists, false);
    shadowed.fence.Complete();
    const std::vector<int32_t> kept = Casters(shadowed, 0);
    ASSERT_FALSE(kept.empty());
    // The distance is measured to the nearest point of the box, not to its centre, and compared
    // with the range squared, 8 x 8 = 64. A box centred 8.4 away along one axis is still inside,
    // at 7.9.
    for (int32_t index : kept)
        EXPECT_LE(AABBSqrDistance(Vector3f(0, 0, 20), scene.bounds[0][index]), 64.0f);

    lamp.lightData->m_Lightmapping = 1;
    lamp.lightData->m_ActuallyLightmapped = true;
    // Only the casters kept above need a lightmap index, since the rest were already rejected by
    // range. With the light marked as lightmapped and the last argument of the cull true, none
    // should remain.
    for (int32_t index : kept)
        scene.Renderer(0, index).SetLightmapIndex(3);
    ShadowedLight baked;
    PrepareShadowLightCullParameters(lamp, 0, cullData, camera, baked);
    CullShadowCastersForLights(&baked, 1, scene.lists, true);
    baked.fence.Complete();
    EXPECT_EQ(baked.casters[0].visibleCount, 0u);
}

TEST_P(ShadowCasterJobsTest, SpotLightsTestACastersOwnBoxInsideTheirCone)
{
    // A 30 degree spot at z = 20 shining along +Z, reaching 10: five units on
    // its cone is 1.34 wide either side. The rod centred at x = 2.5 runs
    // beside the cone's +x side, wholly outside it, though its world box
    // reaches into the cone; the one on the axis runs through the cone.
    RodRenderer misses(Vector3f(2.5f, 0, 25), false);
    RodRenderer crosses(Vector3f(0, 0, 25), false);
    RodRenderer stale(Vector3f(2.5f, 0, 25), true);
    RodRenderer* rods[] = {&misses, &crosses, &stale};
    std::vector<AABB> bounds;
    std::vector<SceneNode> nodes;
    for (RodRenderer* rod : rods)
    {
        // For the rod at x = 2.5 this box starts at about x = 1.16 and ends near z = 29.84, where
        // the cone is 9.84 x 0.268 = 2.64 wide either side, so the box overlaps a cone the rod
        // itself misses.
        bounds.push_back(rod->WorldBox());
        SceneNode node;
        node.renderer = rod;
        nodes.push_back(node);
    }
    RendererCullList lists[kRendererListCount];
    lists[0] = RendererCullList{bounds.data(), nodes.data(), static_cast<uint32_t>(bounds.size())};
    TestVisibleLights lights;
    VisibleLight& spot = lights.Add(kLightSpot, 0, Vector3f(0, 0, 20));
    spot.lightData->m_Range = 10.0f;
    // The light stores the cotangent of half the spot angle, about 3.73 for 15 degrees, so the
    // half width at depth 5 is 5 / 3.73 = 1.34.
    spot.lightData->m_CotanHalfSpotAngle = 1.0f / std::tan(15.0f * 3.14159265f / 180.0f);
    Plane cone[6];
    CalculateSpotLightPlanes(*spot.lightData, 1e-4f, cone);
    // A precondition for the final check: as every world box meets the cone, the loss of rod 0 can
    // only come from a test finer than the world box.
    for (const AABB& box : bounds)
        ASSERT_TRUE(IntersectAABBFrustum(box, cone)) << "the world boxes alone would all be kept";

    ShadowedLight shadowed;
    PrepareShadowLightCullParameters(spot, 0, MakeCullData(), SceneCullingParameters(), shadowed);
    CullShadowCastersForLights(&shadowed, 1, lists, false);
    shadowed.fence.Complete();
    EXPECT_EQ(Casters(shadowed, 0), (std::vector<int32_t>{1, 2})) << "the stale rod keeps the world answer";
}

TEST_P(ShadowCasterJobsTest, LightsAddedLaterCullTheSameCastersWithinTheirLayerMask)
{
    CasterScene scene;
    TestVisibleLights lights;
    VisibleLight& first = lights.Add(kLightPoint, 0, Vector3f(0, 0, 20));
    VisibleLight& later = lights.Add(kLightPoint, 0, Vector3f(10, 0, 20));
    first.lightData->m_Range = 8.0f;
    later.lightData->m_Range = 8.0f;
    const ShadowCullData cullData = MakeCullData();
    SceneCullingParameters camera;
    ShadowedLight shadowed[2];
    PrepareShadowLightCullParameters(first, 0, cullData, camera, shadowed[0]);
    PrepareShadowLightCullParameters(later, 1, cullData, camera, shadowed[1]);
    // Both lights are prepared, but a count of 1 culls only the first. The second gets its casters
    // from the additional call below.
    CullShadowCastersForLights(shadowed, 1, scene.lists, false);
    shadowed[0].fence.Complete();
    const std::vector<int32_t> firstCasters = Casters(shadowed[0], 0);

    // The range starts at light 1 and ends before 2. The mask clears bit 1, which removes the
    // items whose index leaves 1 when divided by 3.
    CullShadowCastersForAdditionalLights(shadowed, 1, 2, ~(1u << 1), scene.lists, false);
    shadowed[1].fence.Complete();
    EXPECT_EQ(Casters(shadowed[0], 0), firstCasters) << "lights before the range are left alone";
    const std::vector<int32_t> kept = Casters(shadowed[1], 0);
    ASSERT_FALSE(kept.empty());
    for (int32_t index : kept)
    {
        EXPECT_NE(scene.nodes[0][index].layer, 1) << "outside the layer mask";
        EXPECT_LE(AABBSqrDistance(Vector3f(10, 0, 20), scene.bounds[0][index]), 64.0f);
    }
    // The same light culled by the ordinary path without the mask gives the reference: dropping
    // its layer 1 casters must leave as many as the masked cull kept.
    ShadowedLight unmasked;
    PrepareShadowLightCullParameters(later, 1, cullData, camera, unmasked);
    CullShadowCastersForLights(&unmasked, 1, scene.lists, false);
    unmasked.fence.Complete();
    size_t expected = 0;
    for (int32_t index : Casters(unmasked, 0))
        expected += scene.nodes[0][index].layer != 1 ? 1 : 0;
    EXPECT_EQ(kept.size(), expected);
}

// Every test above runs twice, once with no workers, where the jobs run on the calling thread, and
// once with -1 passed as the count.
INSTANTIATE_TEST_SUITE_P(Workers, ShadowCasterJobsTest, ::testing::Values(0, -1));
} // namespace
