/*
 * Captures single probes with CaptureProbe on a recording graphics device and checks the state
 * left behind. The captures share one probe camera, so a test reads its projection, mask, position
 * and background once the call has returned. The shadow distance and the capture depth are global
 * and must be back at their old values by then.
 */
#include "LightingSceneFixture.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/ReflectionProbeCapture.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
class ReflectionProbeCaptureTest : public LightingSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        LightingSceneTest::RegisterExtraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        // The device is in place before the scene and the probe manager are created, and is
        // withdrawn after both are gone.
        SetGfxDevice(&m_Device);
        LightingSceneTest::SetUp();
        CreateReflectionProbes();
    }
    void TearDown() override
    {
        DestroyReflectionProbes();
        LightingSceneTest::TearDown();
        SetGfxDevice(nullptr);
    }
    // The probe is returned by value and only points at the transform, which belongs to the scene
    // object made here. It must not be used once the scene is torn down.
    ReflectionProbe PlanarProbe(const Vector3f& position, const Vector3f& scale)
    {
        GameObject& gameObject = MakeObject("probe", Listener::kNone);
        Transform& transform = gameObject.GetTransform();
        transform.SetPosition(position);
        transform.SetLocalScale(scale);
        ReflectionProbe probe;
        probe.type = kReflectionProbePlanar;
        probe.transform = &transform;
        probe.nearClip = 0.5f;
        probe.farClip = 50.0f;
        probe.cullingMask = 0x5;
        probe.backgroundColor = ColorRGBAf(0.2f, 0.4f, 0.6f, 0.1f);
        return probe;
    }

    RecordingGfxDevice m_Device;
    ProbeCaptureSlot m_Slot;
};

TEST_F(ReflectionProbeCaptureTest, APlanarProbeIsSeenOrthographicallyOverItsScale)
{
    // The y scale of 2 becomes the orthographic size. The x scale of 0 does not give an aspect of
    // zero: the expected 0.005 matches a width of 0.01 over a height of 2.
    ReflectionProbe probe = PlanarProbe(Vector3f(1, 2, 3), Vector3f(0, 2, 1));
    CaptureProbe(&probe, m_Slot, kAllCubeFaces, true);

    Camera& camera = *GetReflectionProbesCamera();
    EXPECT_TRUE(camera.GetOrthographic());
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 2.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 0.005f);
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.5f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 50.0f);
    EXPECT_EQ(camera.GetCullingMask(), 0x5u);
    // Placed the near plane in front of the probe, looking back along its forward axis.
    const Transform& transform = camera.GetGameObject().GetTransform();
    // The probe sits at z = 3 with a near plane of 0.5, which gives 3.5.
    EXPECT_NEAR(transform.GetPosition().z, 3.5f, 1e-5f);
    const Vector3f forward = transform.GetLocalToWorldMatrixNoScale().GetAxisZ();
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    // The background as the 8-bit colour it becomes, opaque.
    const ColorRGBAf& background = camera.GetBackgroundColor();
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, and the alpha of 0.1 is replaced by 1.
    EXPECT_FLOAT_EQ(background.r, 51.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.g, 102.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.b, 153.0f / 255.0f);
    EXPECT_EQ(background.a, 1.0f);
}

TEST_F(ReflectionProbeCaptureTest, ACaptureHoldsTheProbesShadowDistanceOnlyWhileItRenders)
{
    const float before = GetShadowQuality().shadowDistance;
    {
        ScopedShadowDistance outer(-4.0f);
        EXPECT_EQ(GetShadowQuality().shadowDistance, 0.0f) << "negative distances count as none";
        {
            ScopedShadowDistance inner(30.0f);
            EXPECT_EQ(GetShadowQuality().shadowDistance, 30.0f);
        }
        // Leaving the inner scope brings back the outer scope's 0, not the distance from before
        // both. Each scope restores what it found, so they must end in reverse order.
        EXPECT_EQ(GetShadowQuality().shadowDistance, 0.0f);
    }
    EXPECT_EQ(GetShadowQuality().shadowDistance, before);

    ReflectionProbe probe = PlanarProbe(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    probe.shadowDistance = 7.0f;
    CaptureProbe(&probe, m_Slot, kAllCubeFaces, true);
    EXPECT_EQ(GetShadowQuality().shadowDistance, before);
    EXPECT_EQ(GetProbeCaptureDepth(), 0);
}

TEST_F(ReflectionProbeCaptureTest, TheDefaultReflectionSeesOnlyTheSkyFromTheOrigin)
{
    // The planar capture first leaves the shared camera orthographic, with mask 0x5 and x at 4.
    // The default capture has to reset all of these, which a fresh camera would not show.
    ReflectionProbe planar = PlanarProbe(Vector3f(4, 5, 6), Vector3f(1, 1, 1));
    CaptureProbe(&planar, m_Slot, kAllCubeFaces, true);
    CaptureProbe(nullptr, m_Slot, kAllCubeFaces, true);
    Camera& camera = *GetReflectionProbesCamera();
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_EQ(camera.GetCullingMask(), 0u);
    EXPECT_EQ(camera.GetClearFlags(), 1u);
    EXPECT_EQ(camera.GetGameObject().GetTransform().GetPosition().x, 0.0f);
    EXPECT_EQ(GetProbeCaptureDepth(), 0);

    // A probe of another type is not rendered: the camera stays as it was.
    planar.type = 5;
    CaptureProbe(&planar, m_Slot, kAllCubeFaces, true);
    EXPECT_FALSE(camera.GetOrthographic());
}
} // namespace
