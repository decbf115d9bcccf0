/*
 * Builds small scenes of renderers, hands their cull results to StartShadowMapJob and checks the
 * job it returns, or that it returns null. The first test completes the job's fence and then
 * follows the data from casters to draw items, cascades and map size. The second walks through the
 * conditions that leave no map.
 */
#include "tests/Runtime/Lighting/Shadows/ShadowMapJobFixture.h"

#include <gtest/gtest.h>

namespace shadow_map_job_tests
{
TEST_F(ShadowMapJobTest, CastersWithACasterPassBecomeDrawItemsAndTwoCascadesMakeAWideMap)
{
    StartJobs(-1);
    Camera& camera = MakeCamera();
    ShadowScene scene;
    const int32_t casting = m_Casting->GetInstanceID(), plain = m_NotCasting->GetInstanceID();
    // The four lists belong to renderers 0 to 3. Lists 0 and 3 hold the casting material, so two
    // casters with one item each remain, and the plain material beside it in list 0 adds no item.
    Build(scene, camera, kLightDirectional, {{casting, plain}, {plain}, {}, {casting}});
    ShadowMapJob* job = StartShadowMapJob(scene.results, scene.light);
    ASSERT_NE(job, nullptr);
    // The lists below are filled by the job, so they may be read once its fence has completed.
    CompleteJobFence(job->fence);
    ASSERT_EQ(job->casters.size(), 2u) << "renderers without a caster pass cast nothing";
    EXPECT_EQ(job->items.size(), 2u);
    EXPECT_EQ(job->items[job->casters[0].firstItem].material, m_Casting);
    EXPECT_EQ(job->casters[1].bounds.m_Center.x, 3.0f);
    EXPECT_EQ(job->splits.cascadeCount, 2);
    EXPECT_EQ(job->width, 2 * job->height);
    EXPECT_EQ(job->casterBounds.m_Min.x, -0.5f);
    EXPECT_EQ(job->casterBounds.m_Max.x, 3.5f);
    EXPECT_TRUE(job->cascades[0].valid);
    EXPECT_EQ(job->casterNodes.GetNodeCount(), 4u) << "every culled renderer is asked for its node";
    ReleaseShadowMapJob(job);
}

TEST_F(ShadowMapJobTest, WithoutCastersOrATargetToDrawThemIntoThereIsNoMap)
{
    Camera& camera = MakeCamera();
    const int32_t casting = m_Casting->GetInstanceID(), plain = m_NotCasting->GetInstanceID();
    struct Case
    {
        const char* what;
        int32_t lightType;
        std::vector<std::vector<int32_t>> materials;
        bool cubeTargets;
        float videoMemoryMB;
    };
    const Case cases[] = {
        {"no casters", kLightDirectional, {}, true, 512.0f},
        {"no caster passes", kLightSpot, {{plain}, {}}, true, 512.0f},
        {"no cube targets", kLightPoint, {{casting}}, false, 512.0f},
        {"no video memory", kLightSpot, {{casting}}, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().hasRenderToCubemap = c.cubeTargets;
        GetGraphicsCaps().videoMemoryMB = c.videoMemoryMB;
        ShadowScene scene;
        Build(scene, camera, c.lightType, c.materials);
        EXPECT_EQ(StartShadowMapJob(scene.results, scene.light), nullptr) << c.what;
    }
    // The last case left the video memory at zero. With both capabilities back, a point light like
    // the refused one gets its map, which pins the earlier null on the missing cube targets.
    GetGraphicsCaps().hasRenderToCubemap = true;
    GetGraphicsCaps().videoMemoryMB = 512.0f;
    ShadowScene scene;
    Build(scene, camera, kLightPoint, {{casting}});
    ShadowMapJob* job = StartShadowMapJob(scene.results, scene.light);
    ASSERT_NE(job, nullptr) << "the same point light with cube targets";
    EXPECT_TRUE(job->isCube);
    EXPECT_EQ(job->format, 14);
    ReleaseShadowMapJob(job);
}
} // namespace shadow_map_job_tests
