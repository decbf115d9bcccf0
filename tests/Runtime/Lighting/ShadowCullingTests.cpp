/*
 * Checks the shadow record prepared from a camera, the fade values derived from it, and the cache
 * that keeps a record between calls. Shadow quality comes from a replaceable source, which the
 * fixture points at one static object, so a test changes a setting by writing to that object
 * before the next prepare call. The cache is checked by comparing its record with a freshly built
 * one after each change to an input.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/KeptShadowCullData.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
// Static because the quality source captures nothing and has to reach the settings through this
// function.
ShadowQuality& TestQuality()
{
    static ShadowQuality quality;
    return quality;
}

class ShadowCullingTest : public LightingSceneTest
{
protected:
    // The settings are reset for each test, since the static object would otherwise carry over
    // what the previous test wrote. TearDown removes the source before the base fixture is torn
    // down.
    void SetUp() override
    {
        LightingSceneTest::SetUp();
        TestQuality() = ShadowQuality();
        SetShadowQualitySource(
            [](ShadowQuality& quality)
            {
                quality = TestQuality();
                return true;
            });
    }
    void TearDown() override
    {
        SetShadowQualitySource(nullptr);
        LightingSceneTest::TearDown();
    }
};

// With a 60 degree view and distance 30 the offset is 0.4 x 2/3 = 0.267, so the sphere's centre
// lies 8 ahead of the camera and its radius is 22. It thus ends exactly at the shadow distance, 8
// + 22 = 30.
TEST_F(ShadowCullingTest, StableFitCullsWithASpherePushedForwardCloseFitWithTheFarPlane)
{
    Camera& camera = MakeCamera(); // 60 degrees: offset 0.4 x (1 - 60/180)
    TestQuality().shadowDistance = 30.0f;
    ShadowCullData data;
    PrepareShadowCullData(camera, Vector3f(0, 0, 0), 0, -1, nullptr, data);
    const float offset = 0.4f * (1.0f - 60.0f / 180.0f);
    EXPECT_FLOAT_EQ(CalculateShadowSphereOffset(camera, 60.0f), offset);
    ASSERT_TRUE(data.useSphere);
    EXPECT_NEAR(data.sphereCenter.z, offset * 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(data.sphereRadius, (1.0f - offset) * 30.0f);
    EXPECT_EQ(data.shadowDistance, 30.0f);
    EXPECT_EQ(data.viewDirection, Vector3f(0, 0, 1));
    EXPECT_NEAR(data.projectionNear, 0.3f, 1e-4f);
    EXPECT_NEAR(data.projectionFar, 100.0f, 0.05f);
    // Depth is measured along the view direction, so the point (3, 4, 12) gives 12 and not its
    // length, 13.
    EXPECT_NEAR(data.ViewDepth(Vector3f(3, 4, 12)), 12.0f, 1e-5f);
    EXPECT_TRUE(IsObjectInShadowRange(data, AABB(Vector3f(0, 0, 20), Vector3f(1, 1, 1))));
    // The box begins at z = 39, which is 31 from the sphere's centre and so outside the radius of
    // 22.
    EXPECT_FALSE(IsObjectInShadowRange(data, AABB(Vector3f(0, 0, 40), Vector3f(1, 1, 1))));

    TestQuality().shadowProjection = 0;
    // The same record is filled again, so values left from the sphere fit must be overwritten. The
    // huge radius below keeps a sphere comparison from rejecting anything.
    PrepareShadowCullData(camera, Vector3f(0, 0, 0), 0, -1, nullptr, data);
    EXPECT_FALSE(data.useSphere);
    EXPECT_EQ(data.sphereRadius, 1e15f);
    // At depth 29.5 the view is only about 17 wide either side, so a box at x = 50 is well outside
    // it and still counts as in range. The next box starts at z = 31, past the plane at 30, and
    // does not.
    EXPECT_TRUE(IsObjectInShadowRange(data, AABB(Vector3f(50, 0, 29.5f), Vector3f(1, 1, 1))))
        << "only the far shadow plane counts";
    EXPECT_FALSE(IsObjectInShadowRange(data, AABB(Vector3f(0, 0, 32), Vector3f(1, 1, 1))));
    // The camera's own far plane stays at 100 while the shadow planes end at 30.
    EXPECT_FLOAT_EQ(data.cameraCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 100)), 0.0f);
    EXPECT_FLOAT_EQ(data.shadowCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 30)), 0.0f);
}

TEST_F(ShadowCullingTest, SphereOffsetsAndFadeValuesAtTheirLimits)
{
    Camera& camera = MakeCamera();
    EXPECT_EQ(CalculateShadowSphereOffset(camera, 180.0f), 0.0f);
    // Past 180 degrees the formula would go negative, 0.4 x (1 - 200/180) = -0.044, so the result
    // is held at 0.
    EXPECT_EQ(CalculateShadowSphereOffset(camera, 200.0f), 0.0f);
    camera.SetOrthographic(true);
    // An orthographic camera has no field of view to scale by, so it gets the full 0.4 whatever
    // angle is passed.
    EXPECT_EQ(CalculateShadowSphereOffset(camera, 180.0f), 0.4f);
    camera.SetOrthographic(false);

    const Vector4f none = CalculateShadowFadeParams(camera, 0.75f, 0.0f, 0.0f);
    // The first value is one minus the strength, 1 - 0.75. With distance 0 the far clip over the
    // distance is infinite, and a slope of 0 with a constant of 1 gives the same value at every
    // depth.
    EXPECT_EQ(none, Vector4f(0.25f, std::numeric_limits<float>::infinity(), 0.0f, 1.0f));
    const Vector4f fade = CalculateShadowFadeParams(camera, 1.0f, 50.0f, 40.0f);
    // Fades over the last fifth before the radius: 1 at 30, 0 at 40.
    EXPECT_FLOAT_EQ(fade.y, 100.0f / 50.0f);
    // The two checks fix the line z = 0.1, w = -3: at 30 it gives 3 - 3 = 0 and at 40 it gives 4 -
    // 3 = 1.
    EXPECT_FLOAT_EQ(30.0f * fade.z + fade.w, 0.0f);
    EXPECT_FLOAT_EQ(40.0f * fade.z + fade.w, 1.0f);

    Vector4f centerAndType;
    float distance = 0.0f;
    float radius = 0.0f;
    TestQuality().shadowProjection = 0;
    // Close fit has no sphere to report: the call returns false, the type in w is 0 and the radius
    // equals the distance.
    EXPECT_FALSE(CalculateShadowFadeSphere(camera, centerAndType, distance, radius));
    EXPECT_EQ(centerAndType.w, 0.0f);
    EXPECT_EQ(radius, distance);
}

TEST_F(ShadowCullingTest, AnObliqueProjectionCullsWithTheStandardOne)
{
    Camera& camera = MakeCamera();
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    // In column-major order element 2 is the third row of the first column, so clip z gains 0.3
    // times view x.
    oblique.m_Data[2] = 0.3f; // depth grows with x: a tilted near plane
    camera.SetProjectionMatrix(oblique);
    ShadowCullData data;
    PrepareShadowCullData(camera, Vector3f(0, 0, 0), 0, -1, nullptr, data);
    // The expected matrix is rebuilt from the field of view, aspect and clip distances, which the
    // explicit projection leaves in place. Only shadowWorldToClip uses it; worldToClip keeps the
    // tilt, as the last check shows.
    Matrix4x4f standard;
    standard.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    const Matrix4x4f expected = standard * camera.GetWorldToCameraMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(data.shadowWorldToClip.m_Data[i], expected.m_Data[i], 1e-5f) << i;
    EXPECT_NE(data.worldToClip.m_Data[2], data.shadowWorldToClip.m_Data[2]);
}

// Bit for bit, every field a record is built with.
void ExpectSameRecord(const ShadowCullData& kept, const ShadowCullData& built, const char* change)
{
    // Taking the arguments by reference keeps arrays as arrays, so sizeof covers all their
    // elements. Comparing bytes also tells 0 from -0 and lets identical NaNs match, which == would
    // not.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    EXPECT_EQ(kept.camera, built.camera) << change;
    EXPECT_TRUE(same(kept.shadowClipToWorld, built.shadowClipToWorld)) << change;
    EXPECT_TRUE(same(kept.shadowWorldToClip, built.shadowWorldToClip)) << change;
    EXPECT_TRUE(same(kept.worldToClip, built.worldToClip)) << change;
    EXPECT_TRUE(same(kept.position, built.position)) << change;
    EXPECT_TRUE(same(kept.viewDirection, built.viewDirection)) << change;
    EXPECT_TRUE(same(kept.viewWidth, built.viewWidth) && same(kept.viewHeight, built.viewHeight)) << change;
    EXPECT_TRUE(same(kept.layerCullDistances, built.layerCullDistances)) << change;
    EXPECT_EQ(kept.layerCullSpherical, built.layerCullSpherical) << change;
    EXPECT_TRUE(same(kept.farPlaneBase, built.farPlaneBase)) << change;
    EXPECT_TRUE(same(kept.cameraCullPlanes, built.cameraCullPlanes)) << change;
    EXPECT_TRUE(same(kept.shadowCullPlanes, built.shadowCullPlanes)) << change;
    EXPECT_TRUE(same(kept.sphereCenter, built.sphereCenter)) << change;
    EXPECT_TRUE(same(kept.sphereRadius, built.sphereRadius) &&
                same(kept.sphereRadiusSq, built.sphereRadiusSq))
        << change;
    EXPECT_EQ(kept.useSphere, built.useSphere) << change;
    EXPECT_TRUE(same(kept.shadowDistance, built.shadowDistance)) << change;
    EXPECT_TRUE(same(kept.projectionNear, built.projectionNear) &&
                same(kept.projectionFar, built.projectionFar))
        << change;
    EXPECT_TRUE(same(kept.distanceRatio, built.distanceRatio)) << change;
    EXPECT_EQ(kept.userData, built.userData) << change;
    EXPECT_EQ(kept.replacementShader, built.replacementShader) << change;
    EXPECT_EQ(kept.replacementTag, built.replacementTag) << change;
}

TEST_F(ShadowCullingTest, AKeptRecordIsBuiltAgainWhenAnythingItCameFromChanges)
{
    Camera& camera = MakeCamera();
    Camera& other = MakeCamera();
    // An explicit projection: the values it would be made from then reach
    // the record only through the record's own reads of them.
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    oblique.m_Data[2] = 0.3f;
    // The lambdas below capture these locals by reference, so a change to one reaches the next
    // pair of prepare calls.
    Camera* culled = &camera;
    Vector3f position(0, 0, 0);
    int32_t replacement = 0;
    int32_t tag = -1;
    int userData = 0;
    void* passedUserData = nullptr;
    float distances[32] = {};
    // The steps add up: each is applied on top of all earlier ones, so their order matters. The
    // explicit projection, for instance, has to be set before the steps that alter values beneath
    // it, and stays until it is reset.
    const struct
    {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"nothing", [] {}},
        {"moved", [&] { camera.GetGameObject().GetTransform().SetPosition(Vector3f(1, 2, 3)); }},
        {"turned",
         [&] {
             // A turn of 45 degrees about Y: 0.3827 and 0.9239 are the sine and cosine of 22.5.
             camera.GetGameObject().GetTransform().SetRotation(
                 Quaternionf(0.0f, 0.3826834f, 0.0f, 0.9238795f));
         }},
        {"far clip", [&] { camera.SetFar(60.0f); }},
        {"field of view", [&] { camera.SetFieldOfView(90.0f); }},
        {"oblique projection", [&] { camera.SetProjectionMatrix(oblique); }},
        {"near clip under the explicit projection", [&] { camera.SetNear(0.5f); }},
        {"aspect under the explicit projection", [&] { camera.SetAspect(2.0f); }},
        {"field of view under the explicit projection", [&] { camera.SetFieldOfView(30.0f); }},
        {"orthographic under the explicit projection", [&] { camera.SetOrthographic(true); }},
        {"orthographic size under the explicit projection", [&] { camera.SetOrthographicSize(3.0f); }},
        {"implicit projection again", [&] { camera.ResetProjectionMatrix(); }},
        {"viewport",
         [&] {
             camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 0.5f});
         }},
        {"shadow distance", [&] { TestQuality().shadowDistance = 7.0f; }},
        {"close fit", [&] { TestQuality().shadowProjection = 0; }},
        {"stable fit", [&] { TestQuality().shadowProjection = 1; }},
        {"layer distances",
         [&]
         {
             distances[4] = 12.0f;
             camera.SetLayerCullDistances(distances);
         }},
        {"spherical layers", [&] { camera.SetLayerCullSpherical(true); }},
        {"position asked for", [&] { position = Vector3f(0, 1, 0); }},
        {"replacement", [&] { replacement = 5; }},
        {"tag", [&] { tag = 2; }},
        {"user data", [&] { passedUserData = &userData; }},
        {"another camera", [&] { culled = &other; }},
        {"the first camera again", [&] { culled = &camera; }},
    };
    // One cache serves all the steps, so a change it fails to notice shows up as a field left from
    // the step before. The first step, which changes nothing, also fills it.
    KeptShadowCullData kept;
    for (const auto& [change, apply] : changes)
    {
        apply();
        // Both records are new in each step, so neither can match through values written earlier.
        ShadowCullData fromKept;
        kept.Prepare(*culled, position, replacement, tag, passedUserData, fromKept);
        ShadowCullData built;
        PrepareShadowCullData(*culled, position, replacement, tag, passedUserData, built);
        ExpectSameRecord(fromKept, built, change);
    }
}

TEST_F(ShadowCullingTest, ShadowSwitchesFollowTheBuildTheDeviceAndTheQualityLevel)
{
    EXPECT_FALSE(AreShadowsEnabled(kLightPoint)) << "no build settings";
    EXPECT_FALSE(AreSoftShadowsEnabled());
    // The capabilities are global, so they are saved here and put back at the end. The checks
    // between are EXPECT and not ASSERT, so a failure does not skip the restore.
    const GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().hasRenderTextures = true;
    GetGraphicsCaps().hasRenderToCubemap = true;
    GetGraphicsCaps().npotRenderTextureSupport = 1;
    GetGraphicsCaps().shadowsCapable = true;
    EXPECT_TRUE(DeviceSupportsShadows());
    // Everything else stays as in the passing case, which makes this one flag the cause of the
    // changed answer.
    GetGraphicsCaps().shadowsCapable = false;
    EXPECT_FALSE(DeviceSupportsShadows());
    GetGraphicsCaps() = saved;
}
} // namespace
