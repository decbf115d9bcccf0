#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
ShadowQuality& TestQuality()
{
    static ShadowQuality quality;
    return quality;
}

class ShadowCullingTest : public LightingSceneTest
{
protected:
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
    EXPECT_NEAR(data.ViewDepth(Vector3f(3, 4, 12)), 12.0f, 1e-5f);
    EXPECT_TRUE(IsObjectInShadowRange(data, AABB(Vector3f(0, 0, 20), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IsObjectInShadowRange(data, AABB(Vector3f(0, 0, 40), Vector3f(1, 1, 1))));

    TestQuality().shadowProjection = 0;
    PrepareShadowCullData(camera, Vector3f(0, 0, 0), 0, -1, nullptr, data);
    EXPECT_FALSE(data.useSphere);
    EXPECT_EQ(data.sphereRadius, 1e15f);
    EXPECT_TRUE(IsObjectInShadowRange(data, AABB(Vector3f(50, 0, 29.5f), Vector3f(1, 1, 1))))
        << "only the far shadow plane counts";
    EXPECT_FALSE(IsObjectInShadowRange(data, AABB(Vector3f(0, 0, 32), Vector3f(1, 1, 1))));
    EXPECT_FLOAT_EQ(data.cameraCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 100)), 0.0f);
    EXPECT_FLOAT_EQ(data.shadowCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 30)), 0.0f);
}

TEST_F(ShadowCullingTest, SphereOffsetsAndFadeValuesAtTheirLimits)
{
    Camera& camera = MakeCamera();
    EXPECT_EQ(CalculateShadowSphereOffset(camera, 180.0f), 0.0f);
    EXPECT_EQ(CalculateShadowSphereOffset(camera, 200.0f), 0.0f);
    camera.SetOrthographic(true);
    EXPECT_EQ(CalculateShadowSphereOffset(camera, 180.0f), 0.4f);
    camera.SetOrthographic(false);

    const Vector4f none = CalculateShadowFadeParams(camera, 0.75f, 0.0f, 0.0f);
    EXPECT_EQ(none, Vector4f(0.25f, std::numeric_limits<float>::infinity(), 0.0f, 1.0f));
    const Vector4f fade = CalculateShadowFadeParams(camera, 1.0f, 50.0f, 40.0f);
    // Fades over the last fifth before the radius: 1 at 30, 0 at 40.
    EXPECT_FLOAT_EQ(fade.y, 100.0f / 50.0f);
    EXPECT_FLOAT_EQ(30.0f * fade.z + fade.w, 0.0f);
    EXPECT_FLOAT_EQ(40.0f * fade.z + fade.w, 1.0f);

    Vector4f centerAndType;
    float distance = 0.0f;
    float radius = 0.0f;
    TestQuality().shadowProjection = 0;
    EXPECT_FALSE(CalculateShadowFadeSphere(camera, centerAndType, distance, radius));
    EXPECT_EQ(centerAndType.w, 0.0f);
    EXPECT_EQ(radius, distance);
}

TEST_F(ShadowCullingTest, AnObliqueProjectionCullsWithTheStandardOne)
{
    Camera& camera = MakeCamera();
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    oblique.m_Data[2] = 0.3f; // depth grows with x: a tilted near plane
    camera.SetProjectionMatrix(oblique);
    ShadowCullData data;
    PrepareShadowCullData(camera, Vector3f(0, 0, 0), 0, -1, nullptr, data);
    Matrix4x4f standard;
    standard.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    const Matrix4x4f expected = standard * camera.GetWorldToCameraMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(data.shadowWorldToClip.m_Data[i], expected.m_Data[i], 1e-5f) << i;
    EXPECT_NE(data.worldToClip.m_Data[2], data.shadowWorldToClip.m_Data[2]);
}

TEST_F(ShadowCullingTest, ShadowSwitchesFollowTheBuildTheDeviceAndTheQualityLevel)
{
    EXPECT_FALSE(AreShadowsEnabled(kLightPoint)) << "no build settings";
    EXPECT_FALSE(AreSoftShadowsEnabled());
    const GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().hasRenderTextures = true;
    GetGraphicsCaps().hasRenderToCubemap = true;
    GetGraphicsCaps().npotRenderTextureSupport = 1;
    GetGraphicsCaps().shadowsCapable = true;
    EXPECT_TRUE(DeviceSupportsShadows());
    GetGraphicsCaps().shadowsCapable = false;
    EXPECT_FALSE(DeviceSupportsShadows());
    GetGraphicsCaps() = saved;
}
} // namespace
