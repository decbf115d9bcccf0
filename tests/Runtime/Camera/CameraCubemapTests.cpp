/*
 * Runs Camera::RenderToCubemap on a recording graphics device and checks what it refuses, what it
 * draws and what it leaves behind. The fixture switches on the device capabilities, then builds
 * the managers. m_Loops stands in for the render loop: it notes draws and their targets and calls
 * onRender during a draw, where a test can read the camera's matrices or destroy the cubemap.
 * Afterwards the tests look for a restored camera and an empty temporary pool.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr int kTextureFormatRGB24 = 3;
constexpr int kTextureFormatRGBA32 = 4;

class CameraCubemapTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    // The device and its capabilities are set first, so that whatever the base SetUp and the
    // managers create finds them in place.
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Caps->hasRenderTextures = true;
        m_Caps->hasRenderToCubemap = true;
        m_Caps->maxRenderTextureSize = 4096;
        m_Caps->npotRenderTextureSupport = 2;
        m_Caps->supportsRenderTextureFormat[kRTFormatARGB32] = true;
        m_Caps->supportsRenderTextureFormat[kRTFormatDepth] = true;
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateRendererScene();
        CreateTemporaryRenderTexturePool();
    }
    // The pool drops its textures before it is destroyed, and the scene's objects go while the
    // renderer scene and render manager they may be registered with still exist. The device is
    // unset last.
    void TearDown() override
    {
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        HierarchyTest::TearDown();
        DestroyRendererScene();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // The camera stands at (1, 2, 3), off the origin, so that a face rendered from the wrong
    // position shows up.
    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        gameObject.GetTransform().SetPosition(Vector3f(1, 2, 3));
        Camera& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return camera;
    }

    Cubemap& MakeCubemap(int format, bool readable)
    {
        Cubemap& cubemap = Produce<Cubemap>();
        cubemap.InitTexture(16, 16, format, 0, 6, 1);
        cubemap.SetReadable(readable);
        return cubemap;
    }

    ScopedGraphicsCaps m_Caps;
    RecordingGfxDevice m_Device;
    RenderLoopRecorder m_Loops;
};

// Null, a plain 2D texture, a flat render texture, an unreadable cubemap and a readable one in a
// refused format must each return false, log exactly one message and cause no draw.
TEST_F(CameraCubemapTest, TexturesThatAreNotReadableRGBOrCubeTargetsAreRefused)
{
    Camera& camera = MakeCamera();
    RenderTexture& flat = Produce<RenderTexture>();
    flat.SetWidth(16);
    flat.SetHeight(16);
    Texture2D& plain = Produce<Texture2D>();
    plain.InitTexture(16, 16, kTextureFormatRGB24, 0, 1, 1);
    const struct
    {
        Texture* texture;
        const char* message;
    } cases[] = {
        {nullptr, "A valid Cubemap texture or render texture must be provided"},
        {&plain, "A valid Cubemap texture or render texture must be provided"},
        {&flat, "Render texture must be a cubemap"},
        {&MakeCubemap(kTextureFormatRGB24, false),
         "Unable to render to cubemap, make sure it's marked as'Readable'"},
        {&MakeCubemap(kTextureFormatRGBA32, true),
         "Unsupported cubemap format - needs to be ARGB32 or RGB24"},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        EXPECT_FALSE(camera.RenderToCubemap(c.texture, 63)) << c.message;
        EXPECT_THAT(log.TakeMessages(), ElementsAre(c.message));
    }
    EXPECT_THAT(m_Loops.draws, IsEmpty());
}

TEST_F(CameraCubemapTest, EachMaskedFaceIsRenderedFromTheCameraPositionAndTheCameraIsPutBack)
{
    Camera& camera = MakeCamera();
    Cubemap& cubemap = MakeCubemap(kTextureFormatRGB24, true);
    std::vector<Vector3f> forward;
    m_Loops.onRender = [&]
    {
        const Matrix4x4f& view = camera.GetWorldToCameraMatrix();
        // The third row of the view matrix is the camera's backward axis in world space, because
        // the camera looks down its negative z. A face towards +x has the row (-1, 0, 0), which
        // negated gives (1, 0, 0).
        forward.push_back(-Vector3f(view.Get(2, 0), view.Get(2, 1), view.Get(2, 2)));
        const Vector3f origin = view.MultiplyPoint3(Vector3f(1, 2, 3));
        EXPECT_NEAR(Magnitude(origin), 0.0f, 1e-5f) << "seen from the camera's position";
        // Elements 0 and 5 are the x and y scales of the projection. A 90 degree field of view
        // gives 1 / tan(45) = 1, and a square aspect keeps x equal to y.
        EXPECT_NEAR(camera.GetProjectionMatrix().m_Data[0], 1.0f, 1e-5f) << "90 degrees, square";
        EXPECT_NEAR(camera.GetProjectionMatrix().m_Data[5], 1.0f, 1e-5f);
        EXPECT_TRUE(m_Device.GetUserBackfaceMode()) << "the faces are mirrored";
    };
    EXPECT_TRUE(camera.RenderToCubemap(&cubemap, 0));
    EXPECT_THAT(m_Loops.draws, IsEmpty()) << "no face asked for";

    // Bits 0, 2 and 5 make the mask 37 and select +x, +y and -z, drawn in rising bit order.
    ASSERT_TRUE(camera.RenderToCubemap(&cubemap, (1 << 0) | (1 << 2) | (1 << 5)));
    EXPECT_EQ(m_Loops.draws.size(), 3u);
    EXPECT_EQ(forward, (std::vector<Vector3f>{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}));
    EXPECT_EQ(m_Loops.drawTargets[0], m_Loops.drawTargets[2]) << "one temporary for every face";
    EXPECT_NE(m_Loops.drawTargets[0], "back buffer");

    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
    EXPECT_FALSE(m_Device.GetUserBackfaceMode());
    EXPECT_EQ(camera.GetFieldOfView(), 60.0f);
    EXPECT_EQ(camera.GetTargetTexture(), 0);
    EXPECT_EQ(cubemap.GetStoredColorSpace(), 1);
    EXPECT_TRUE(cubemap.IsUploaded());
    camera.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, 10));
    EXPECT_NEAR(camera.GetCameraToWorldMatrix().GetPosition().z, 10.0f, 1e-5f)
        << "the view follows the transform again";
}

TEST_F(CameraCubemapTest, AViewSetByAScriptSurvivesTheFaces)
{
    Camera& camera = MakeCamera();
    // This view disagrees with the transform at (1, 2, 3), so a view rebuilt from the transform
    // after the faces would fail the check.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    camera.SetWorldToCameraMatrix(view);
    camera.SetAspect(2.0f);
    ASSERT_TRUE(camera.RenderToCubemap(&MakeCubemap(kTextureFormatRGB24, true), 1));
    EXPECT_EQ(camera.GetWorldToCameraMatrix().GetPosition(), Vector3f(0, 0, -5));
    EXPECT_EQ(camera.GetAspect(), 2.0f);
}
} // namespace

namespace
{
// The first of six faces (mask 63) deletes the cubemap from inside the render. The call still
// returns true, the other five faces are skipped, and the temporary and the field of view are put
// back.
TEST_F(CameraCubemapTest, ACubeDestroyedByAFacesScriptEndsTheRenderSafely)
{
    Camera& camera = MakeCamera();
    Cubemap* cubemap = &MakeCubemap(kTextureFormatRGB24, true);
    m_Loops.onRender = [&]
    {
        if (cubemap != nullptr)
            DeleteObjectUnderLock(cubemap);
        cubemap = nullptr;
    };
    EXPECT_TRUE(camera.RenderToCubemap(cubemap, 63));
    EXPECT_EQ(m_Loops.draws.size(), 1u) << "no face after the cube went";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
    EXPECT_EQ(camera.GetFieldOfView(), 60.0f);
}
} // namespace
