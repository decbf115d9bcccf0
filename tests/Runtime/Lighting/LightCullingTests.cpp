/*
 * Builds small scenes of lights around a camera, culls them and checks which lights get an entry,
 * in what order, and with what fade, screen rectangle and shared record. Most tests pass the
 * camera's planes straight to CullLights through a fixture helper, while one goes through the
 * culling hook that cameras use. The parameterized tests run once per job system setting, since
 * the outcome must not depend on it. The plain fixture tests at the end cover the active light
 * list, the choice of sun and the reflection probe camera, none of which needs a cull.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/LightCulling.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
// The parameter is the value handed to StartJobs, so every TEST_P here runs under each setting
// listed at the instantiation.
class LightCullingTest : public LightingSceneTest, public ::testing::WithParamInterface<int32_t>
{
protected:
    void SetUp() override
    {
        LightingSceneTest::SetUp();
        StartJobs(GetParam());
    }

    // Culls with the six planes of the camera's own projection and its culling mask. Tests pass
    // the same results object in again, and each cull replaces the earlier entries rather than
    // adding to them.
    void Cull(Camera& camera, LightCullResults& results)
    {
        Plane planes[6];
        ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
        CullLights(camera, planes, 6, camera.GetCullingMask(), results);
    }
};

TEST_P(LightCullingTest, NoLightsLeaveTheListEmpty)
{
    Camera& camera = MakeCamera();
    LightCullResults results;
    Cull(camera, results);
    EXPECT_TRUE(results.visibleLights.lights.empty());
    EXPECT_FALSE(results.visibleLights.hasMainLight);
    EXPECT_TRUE(results.localLightSpheres.empty());
}

TEST_P(LightCullingTest, TheMainDirectionalLightIsTheBrightestWithShadowsCountingSixteenTimes)
{
    Camera& camera = MakeCamera();
    Light& first = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    Light& second = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    LightCullResults results;
    // Both lights score the same here, so a later light has to be strictly brighter to take the
    // lead.
    Cull(camera, results);
    ASSERT_EQ(results.visibleLights.directionalCount, 2);
    EXPECT_TRUE(results.visibleLights.hasMainLight);
    EXPECT_EQ(results.visibleLights.lights[0].lightData, &first.GetSharedLightData()) << "equal: the first added";

    // 0.1 x 16 = 1.6 beats 1.5.
    first.SetIntensity(1.5f);
    second.SetIntensity(0.1f);
    ShadowSettings shadows;
    shadows.m_Type = 1;
    second.SetShadows(shadows);
    Cull(camera, results);
    EXPECT_EQ(results.visibleLights.lights[0].lightData, &second.GetSharedLightData());
    EXPECT_TRUE(results.visibleLights.anyDirectionalShadows);

    // Forced per-vertex lights never lead, even alone.
    second.SetRenderMode(2);
    first.SetEnabled(false);
    Cull(camera, results);
    ASSERT_EQ(results.visibleLights.lights.size(), 1u);
    // The list still has an entry at index 0, so a reader must check hasMainLight before treating
    // that entry as the main light.
    EXPECT_FALSE(results.visibleLights.hasMainLight);
    EXPECT_EQ(results.visibleLights.lights[0].lightData, &second.GetSharedLightData());
    EXPECT_EQ(FindMainLight(false), nullptr);
}

TEST_P(LightCullingTest, LightsJustOutsideTheViewFadeAndFartherOnesAreCulled)
{
    Camera& camera = MakeCamera();
    // Radius 2 beyond the far plane at 100: 1.5 radii out, then 2 radii out.
    Light& near = MakeLight(kLightPoint, Vector3f(0, 0, 103));
    near.SetRange(2.0f);
    Light& far = MakeLight(kLightPoint, Vector3f(0, 0, 104));
    far.SetRange(2.0f);
    Light& inside = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    LightCullResults results;
    Cull(camera, results);
    const VisibleLightList& list = results.visibleLights;
    ASSERT_EQ(list.lights.size(), 2u);
    // The nearer light's centre is 3 units past the far plane, 3 / 2 = 1.5 radii, which leaves a
    // fade of 2 - 1.5 = 0.5. The farther one is 4 units out, exactly 2 radii, where the fade
    // reaches zero and the light gets no entry.
    EXPECT_EQ(list.onScreenPointCount, 1);
    EXPECT_EQ(list.offScreenPointCount, 1);
    // The on-screen light was made last but comes first: among lights of one type, on-screen
    // entries precede off-screen ones.
    EXPECT_EQ(list.lights[0].lightData, &inside.GetSharedLightData());
    EXPECT_TRUE(list.lights[0].onScreen);
    EXPECT_EQ(list.lights[1].lightData, &near.GetSharedLightData());
    EXPECT_TRUE(list.lights[1].offScreen);
    // The far plane comes out of the projection matrix to about 0.002.
    EXPECT_NEAR(list.lights[1].fade, 0.5f, 2e-3f);
    // An off-screen light covers no part of the view, so its rectangle stays at the default.
    EXPECT_EQ(list.lights[1].screenRect, Rectf());
}

TEST_P(LightCullingTest, UnusableLightsGetNoEntry)
{
    Camera& camera = MakeCamera();
    // All four lights sit at depth 10, well inside the view, so their position cannot be what
    // removes them. Each one fails for a different reason.
    MakeLight(kLightPoint, Vector3f(0, 0, 10), 0.0005f);
    Light& narrow = MakeLight(kLightSpot, Vector3f(0, 0, 10));
    narrow.SetRange(0.0005f);
    Light& baked = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    baked.SetActuallyLightmapped(true);
    baked.SetLightmapping(2);
    Light& otherLayers = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    // An empty mask shares no bit with any camera mask.
    otherLayers.SetCullingMask(0);
    LightCullResults results;
    Cull(camera, results);
    EXPECT_TRUE(results.visibleLights.lights.empty());
}

TEST_P(LightCullingTest, AnUnsupportedTypeIsReportedOncePerLight)
{
    Camera& camera = MakeCamera();
    LogCapture log;
    Light& odd = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    Light& other = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    odd.SetType(7);
    other.SetType(9);
    LightCullResults results;
    // Two lights over three frames make six chances to report. The expected count of 2 shows that
    // a light is remembered as reported between culls, even into the same results.
    for (int frame = 0; frame < 3; ++frame)
        Cull(camera, results);
    int reports = 0;
    for (const LogCapture::Entry& entry : log.Take())
        reports += entry.message == "Unsupported light type";
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(results.visibleLights.lights.empty());
}

TEST_P(LightCullingTest, EntriesHoldTheRecordTheLightHadWhenCulled)
{
    Camera& camera = MakeCamera();
    Light& light = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    LightCullResults results;
    Cull(camera, results);
    const SharedLightData* held = results.visibleLights.lights.at(0).lightData;
    // One reference belongs to the light and one to the visible entry.
    EXPECT_EQ(held->GetRefCount(), 2);
    // The record is shared at this point, so the setter gives the light a new record instead of
    // writing to the one the frame holds. The old record drops to the frame's single reference and
    // keeps its red of 1.
    light.SetColor(ColorRGBAf(0, 1, 0, 1));
    EXPECT_NE(&light.GetSharedLightData(), held);
    EXPECT_EQ(held->m_Color.r, 1.0f) << "the frame keeps the colour it culled";
    EXPECT_EQ(held->GetRefCount(), 1);
    // This releases the last reference to the old record, so held must not be read again until it
    // is assigned below.
    results.visibleLights.Clear();

    // A light destroyed while a frame holds its record leaves the record to the frame.
    Cull(camera, results);
    held = results.visibleLights.lights.at(0).lightData;
    // Destroying the light drops its reference and takes it out of the manager, but the entry's
    // reference keeps the record alive. Its green of 1 comes from the colour set above; the light
    // reference itself is dead from here on.
    DestroyObjectWithChecks(&light);
    EXPECT_TRUE(GetLightManager().IsEmpty());
    EXPECT_EQ(held->m_Color.g, 1.0f);
    results.visibleLights.Clear();
}

TEST_P(LightCullingTest, SpotAndPointLightsGetScreenRectanglesAndAreOrderedByType)
{
    Camera& camera = MakeCamera();
    // The lights are made in the reverse of the expected order, directional, spot, point, so
    // creation order cannot produce the right result by chance.
    Light& point = MakeLight(kLightPoint, Vector3f(0, 0, 20));
    point.SetRange(2.0f);
    Light& spot = MakeLight(kLightSpot, Vector3f(5, 0, 20));
    spot.SetRange(4.0f);
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    LightCullResults results;
    Cull(camera, results);
    const VisibleLightList& list = results.visibleLights;
    ASSERT_EQ(list.lights.size(), 3u);
    EXPECT_EQ(list.lights[0].lightData, &sun.GetSharedLightData());
    EXPECT_EQ(list.lights[0].screenRect, (Rectf{0, 0, 1, 1}));
    EXPECT_EQ(list.lights[1].lightData, &spot.GetSharedLightData());
    EXPECT_EQ(list.lights[2].lightData, &point.GetSharedLightData());
    // The cube of half-size 2 at depth 18..22 around the view's centre: its
    // near face spans tan(30)·18 ≈ 10.4 per half view, so 2/10.4 either way.
    const Rectf& rect = list.lights[2].screenRect;
    // Numerically 2 / 10.39 ≈ 0.192. The rectangle is in viewport units from 0 to 1, where half
    // the view is 0.5, so it reaches 0.096 to each side of the centre: x ≈ 0.404 and width ≈
    // 0.192.
    const float half = 2.0f / (18.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    EXPECT_NEAR(rect.x, 0.5f - half / 2.0f, 1e-4f);
    EXPECT_NEAR(rect.width, half, 1e-4f);
    EXPECT_NEAR(rect.height, half, 1e-4f);
    EXPECT_FALSE(list.lights[2].nearPlaneCrossing);
    EXPECT_EQ(list.lights[2].bounds, AABB(Vector3f(0, 0, 20), Vector3f(2, 2, 2)));
    EXPECT_EQ(list.onScreenSpotCount, 1);
    EXPECT_EQ(list.onScreenPointCount, 1);
}

// Many lights in and around the view: the lists are the same whatever the
// number of workers that culled them.
TEST_P(LightCullingTest, ManyLightsCullAsOneThreadDoes)
{
    Camera& camera = MakeCamera();
    for (int i = 0; i < 300; ++i)
    {
        // The remainders scatter the lights without random numbers, so every run sees the same
        // scene: x from -60 to 59, z from -10 to 119 and ranges from 1 to 7. That puts lights
        // behind the camera, beside the view and past the far plane at 100. For i = 1 the light is
        // at x = -23, z = 43 with range 2.
        const float x = static_cast<float>((i * 37) % 120) - 60.0f;
        const float z = static_cast<float>((i * 53) % 130) - 10.0f;
        Light& light = MakeLight(i % 3 == 0 ? kLightSpot : kLightPoint, Vector3f(x, 0, z));
        light.SetRange(1.0f + static_cast<float>(i % 7));
    }
    using Summary = std::vector<std::tuple<const SharedLightData*, bool, float, float, float>>;
    // The summary outlives the cull results, which are released on return. Its record pointers
    // serve only as identities to compare, and they match between runs because no light changes in
    // between.
    auto summarize = [&]
    {
        LightCullResults results;
        Cull(camera, results);
        Summary summary;
        for (const VisibleLight& light : results.visibleLights.lights)
            summary.emplace_back(light.lightData, light.onScreen, light.fade, light.screenRect.x,
                                 light.screenRect.width);
        return summary;
    };
    const Summary withWorkers = summarize();
    // The running job system has to go before another can be started with a different setting. The
    // lights stay as they are, so both culls see the same scene.
    DestroyJobSystem();
    StartJobs(0);
    const Summary inline_ = summarize();
    // The floats are compared exactly and in list order, so a merge that depended on which job
    // finished first would fail here.
    EXPECT_EQ(withWorkers, inline_);
    // The two bounds keep the comparison meaningful: some lights must survive and some must be
    // culled.
    EXPECT_GT(withWorkers.size(), 30u);
    EXPECT_LT(withWorkers.size(), 300u);
}

TEST_P(LightCullingTest, TheCamerasReachLightCullingThroughTheirHook)
{
    Camera& camera = MakeCamera();
    Light& lamp = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    Light& hidden = MakeLight(kLightPoint, Vector3f(0, 0, 10));
    hidden.SetCullingMask(2);
    // The hook is a function pointer called directly below, so the test has to stop here if it is
    // null.
    ASSERT_NE(GetCullingHooks().cullLighting, nullptr) << "installed with the lighting classes";
    CullResults results;
    // The hook takes its planes and mask from these scene parameters, so they must be filled in
    // before the call. The mask is 1 and the hidden light's is 2; 2 & 1 = 0, so only the lamp gets
    // an entry.
    SceneCullingParameters& parameters = results.parameters.scene;
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), parameters.cullingPlanes);
    parameters.cullingPlaneCount = 6;
    parameters.cullingMask = 1;
    GetCullingHooks().cullLighting(camera, results);
    ASSERT_NE(results.lighting, nullptr);
    const LightCullResults& lights = results.lighting->lights;
    ASSERT_EQ(lights.visibleLights.lights.size(), 1u);
    EXPECT_EQ(lights.visibleLights.lights[0].lightData, &lamp.GetSharedLightData());
    EXPECT_EQ(lights.shadowCullData.camera, &camera);
}

INSTANTIATE_TEST_SUITE_P(Workers, LightCullingTest, ::testing::Values(0, -1));

TEST_F(LightingSceneTest, TheActiveLightListFollowsEnabledLightsInTheOrderTheyWereAdded)
{
    Light& a = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    Light& b = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    auto order = []
    {
        std::vector<const Light*> lights;
        for (Light& light : GetLightManager())
            lights.push_back(&light);
        return lights;
    };
    EXPECT_EQ(order(), (std::vector<const Light*>{&a, &b}));
    a.SetEnabled(false);
    // Disabling unlinks the light, and enabling links it again at the tail. That is why the order
    // ends as b, a rather than going back to a, b.
    EXPECT_EQ(order(), (std::vector<const Light*>{&b}));
    // Moving a disabled light changes nothing until it is enabled again.
    a.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(4, 5, 6));
    EXPECT_EQ(a.GetSharedLightData().m_LightToWorld.GetPosition(), Vector3f(0, 0, 0));
    // Enabling also brings the record up to date with the transform, which picks up the move made
    // while the light was off.
    a.SetEnabled(true);
    EXPECT_EQ(order(), (std::vector<const Light*>{&b, &a}));
    EXPECT_EQ(a.GetSharedLightData().m_LightToWorld.GetPosition(), Vector3f(4, 5, 6));
    EXPECT_EQ(a.GetSharedLightData().m_VertexLight.position, Vector4f(4, 5, 6, 1));
}

TEST_F(LightingSceneTest, TheSunIsTheSettingsLightElseTheBrightestDirectionalOne)
{
    RenderSettings& settings = Produce<RenderSettings>();
    settings.Reset();
    EXPECT_EQ(settings.GetSun(), nullptr) << "no lights";
    Light& dim = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 0.5f);
    // The point light has the highest value of all, yet it is passed over because only directional
    // lights can be the sun.
    MakeLight(kLightPoint, Vector3f(0, 0, 0), 8.0f);
    Light& bright = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 2.0f);
    EXPECT_EQ(settings.GetSun(), &bright);
    // An assigned sun wins outright, even though it is dimmer than the other directional light.
    settings.m_Sun = &dim;
    EXPECT_EQ(settings.GetSun(), &dim);
    bright.SetEnabled(false);
    // Clearing the assignment brings the search back into play; otherwise the dim light would be
    // returned without looking at brightness at all.
    settings.m_Sun = PPtr<Light>();
    EXPECT_EQ(settings.GetSun(), &dim) << "a disabled light is not the brightest";
}

TEST_F(LightingSceneTest, ProbesCaptureWithOneHiddenDisabledCameraMadeOnFirstUse)
{
    CreateReflectionProbes();
    ASSERT_NE(GetReflectionProbesCamera(), nullptr);
    Camera& camera = *GetReflectionProbesCamera();
    EXPECT_STREQ(camera.GetGameObject().GetName(), "Reflection Probes Camera");
    EXPECT_EQ(camera.GetGameObject().GetHideFlags(), 61u);
    EXPECT_FALSE(camera.GetEnabled());
    // A second call returns the same camera instead of making another.
    EXPECT_EQ(GetReflectionProbesCamera(), &camera);
    // The camera can be destroyed from outside, for instance along with its object. The next call
    // must notice this and make a new one, not hand out the dead pointer; the camera reference
    // above is invalid from here.
    DestroyObjectWithChecks(&camera.GetGameObject());
    Camera* again = GetReflectionProbesCamera();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), 0);
    EXPECT_FALSE(again->GetEnabled());
    DestroyReflectionProbes();
}
} // namespace
