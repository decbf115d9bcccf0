#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class CameraRenderTextureTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        SetGfxDevice(&device);
        caps->hasRenderTextures = true;
        caps->maxRenderTextureSize = 1024;
        HierarchyTest::SetUp();
        CreateRenderManager();
    }
    void TearDown() override
    {
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *camera;
    }
    RenderTexture& MakeTarget()
    {
        RenderTexture& texture = Produce<RenderTexture>();
        texture.SetWidth(64);
        texture.SetHeight(64);
        EXPECT_TRUE(texture.Create());
        return texture;
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};

TEST_F(CameraRenderTextureTest, AReleasedTargetIsDroppedByItsCameras)
{
    Camera& camera = MakeCamera();
    Camera& other = MakeCamera();
    RenderTexture& texture = MakeTarget();
    camera.SetTargetTexture(texture.GetInstanceID());
    other.SetTargetTexture(texture.GetInstanceID() + 2);
    LogCapture log;
    texture.Release();
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Releasing render texture that is set as Camera.targetTexture!"));
    EXPECT_EQ(camera.GetTargetTexture(), 0);
    EXPECT_EQ(other.GetTargetTexture(), texture.GetInstanceID() + 2);
    EXPECT_THAT(GetRenderManager().GetOnscreenCameras(), ElementsAre(camera.GetInstanceID()));

    // A texture kept by its file stays the target, quietly; only the
    // surfaces that are going away are forgotten.
    ASSERT_TRUE(texture.Create());
    Object::SetIsPersistent(&texture, true);
    camera.SetTargetTexture(texture.GetInstanceID());
    EXPECT_EQ(camera.GetTargetColorBuffer(0), texture.GetColorSurface());
    texture.Release();
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(camera.GetTargetTexture(), texture.GetInstanceID());
    EXPECT_EQ(camera.GetTargetColorBuffer(0), nullptr);
    EXPECT_EQ(camera.GetTargetDepthBuffer(), nullptr);
    EXPECT_EQ(camera.GetTargetColorBufferCount(), 1);
    Object::SetIsPersistent(&texture, false);
}

TEST_F(CameraRenderTextureTest, ExplicitSurfacesOfAReleasedTextureAreDroppedFromOnScreenCameras)
{
    // A camera drawing into explicit surfaces has no target texture, so it is
    // on-screen; it still must not keep a surface that is destroyed.
    Camera& camera = MakeCamera();
    RenderTexture& first = MakeTarget();
    RenderTexture& second = MakeTarget();
    RenderSurfaceBase* colors[2] = {first.GetColorSurface(), second.GetColorSurface()};
    RenderTexture* textures[2] = {&first, &second};
    camera.SetTargetBuffers(0, 2, colors, first.GetDepthSurface(), textures);
    ASSERT_EQ(camera.GetTargetColorBufferCount(), 2);
    EXPECT_THAT(GetRenderManager().GetOnscreenCameras(), ElementsAre(camera.GetInstanceID()));

    LogCapture log;
    second.Release();
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Releasing render texture that is set as Camera.targetTexture!"));
    EXPECT_EQ(camera.GetTargetColorBufferCount(), 1);
    EXPECT_EQ(camera.GetTargetColorBuffer(0), nullptr);
    EXPECT_EQ(camera.GetTargetColorBuffer(1), nullptr);
    EXPECT_EQ(camera.GetTargetDepthBuffer(), nullptr);
}

TEST_F(CameraRenderTextureTest, TargetBuffersMoveTheCameraAndKeepItCurrentWhileItHasATarget)
{
    Camera& onScreen = MakeCamera();
    Camera& camera = MakeCamera();
    RenderTexture& texture = MakeTarget();
    camera.SetTargetTexture(texture.GetInstanceID());
    EXPECT_THAT(GetRenderManager().GetOffscreenCameras(), ElementsAre(camera.GetInstanceID()));
    // Sized by its texture, not by a screen.
    EXPECT_EQ(camera.GetPixelRect().width, 64.0f);

    // Explicit surfaces of a texture: the camera stays current although
    // re-registering made the first on-screen camera current.
    GetRenderManager().SetCurrentCamera(&camera);
    RenderSurfaceBase* color = texture.GetColorSurface();
    RenderTexture* textures[1] = {&texture};
    camera.SetTargetBuffers(0, 1, &color, texture.GetDepthSurface(), textures);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &camera);
    EXPECT_THAT(GetRenderManager().GetOnscreenCameras(),
                ElementsAre(onScreen.GetInstanceID(), camera.GetInstanceID()));
    EXPECT_EQ(camera.GetPixelRect().width, 64.0f);

    // Back to the back buffer: nothing to render into any more, so the
    // manager's choice stands.
    camera.SetTargetTexture(0);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &onScreen);

    // The same surfaces again change nothing; a count above 8 is cut to 8.
    camera.SetTargetBuffers(0, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &onScreen);
    RenderSurfaceBase* many[12] = {};
    std::fill(many, many + 12, color);
    camera.SetTargetBuffers(0, 12, many, nullptr, nullptr);
    EXPECT_EQ(camera.GetTargetColorBufferCount(), Camera::kMaxTargetBuffers);
}

TEST_F(CameraRenderTextureTest, ADestroyedCameraFreesItsTargetUnlessAnotherStillRendersIntoIt)
{
    // Freeing a texture another camera draws into would drop that camera's
    // target with an error: the last camera to go frees it.
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    RenderTexture& texture = MakeTarget();
    first.SetTargetTexture(texture.GetInstanceID());
    second.SetTargetTexture(texture.GetInstanceID());
    LogCapture log;
    DestroyObjectWithChecks(&first);
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(second.GetTargetTexture(), texture.GetInstanceID());
    DestroyObjectWithChecks(&second);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(CameraRenderTextureTest, TheTargetTextureFoundIsTheOneTheTargetNamesWhileItLives)
{
    // Renders ask for the target many times; what was found last must follow
    // target changes and never outlive the texture.
    Camera& camera = MakeCamera();
    RenderTexture& first = MakeTarget();
    RenderTexture& second = Produce<RenderTexture>();
    second.SetWidth(32);
    second.SetHeight(16);
    ASSERT_TRUE(second.Create());
    camera.SetTargetTexture(first.GetInstanceID());
    EXPECT_EQ(camera.GetPixelRect().width, 64.0f);
    EXPECT_EQ(camera.FindTargetTexture(), &first);
    camera.SetTargetTexture(second.GetInstanceID());
    EXPECT_EQ(camera.FindTargetTexture(), &second);
    EXPECT_EQ(camera.GetPixelRect().height, 16.0f);

    // A disabled camera hears of no release: it keeps the id of a texture
    // that is gone and measures by the size it was told.
    const int32_t secondID = second.GetInstanceID();
    camera.SetEnabled(false);
    camera.SetTargetTextureSize(8, 4);
    DestroyObjectWithChecks(&second);
    ASSERT_EQ(camera.GetTargetTexture(), secondID);
    EXPECT_EQ(camera.FindTargetTexture(), nullptr);
    EXPECT_EQ(camera.GetPixelRect().width, 8.0f);
    EXPECT_EQ(camera.GetPixelRect().height, 4.0f);
}

TEST_F(CameraRenderTextureTest, ADisabledCameraNeverReachesTheSurfacesOfADestroyedTexture)
{
    // A disabled camera is in no list, so no release reaches it: what it
    // stored must be checked against the texture before use.
    Camera& camera = MakeCamera();
    RenderTexture& texture = MakeTarget();
    RenderSurfaceBase* color = texture.GetColorSurface();
    RenderTexture* textures[1] = {&texture};
    camera.SetTargetBuffers(0, 1, &color, texture.GetDepthSurface(), textures);
    EXPECT_EQ(camera.GetPixelRect().width, 64.0f);
    camera.SetEnabled(false);
    DestroyObjectWithChecks(&texture);

    EXPECT_EQ(camera.GetPixelRect().width, 0.0f) << "no screen here: nothing to measure";
    camera.SetCurrentTargetTexture(nullptr);
    EXPECT_TRUE(camera.SetActiveTargets());
    EXPECT_EQ(camera.GetCurrentTargetTexture(), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), device.GetBackBufferColorSurface());
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), device.GetBackBufferDepthSurface());
}

TEST_F(CameraRenderTextureTest, ExplicitSurfacesAreActivatedTogether)
{
    Camera& camera = MakeCamera();
    RenderTexture& first = MakeTarget();
    RenderTexture& second = MakeTarget();
    RenderSurfaceBase* colors[2] = {first.GetColorSurface(), second.GetColorSurface()};
    RenderTexture* textures[2] = {&first, &second};
    camera.SetTargetBuffers(0, 2, colors, second.GetDepthSurface(), textures);
    camera.SetCurrentTargetTexture(nullptr);
    EXPECT_FALSE(camera.SetActiveTargets());
    EXPECT_EQ(device.GetActiveRenderTargetCount(), 2);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), first.GetColorSurface());
    EXPECT_EQ(device.GetActiveRenderColorSurface(1), second.GetColorSurface());
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), second.GetDepthSurface());
    EXPECT_EQ(camera.GetCurrentTargetTexture(), &first);
}

TEST_F(CameraRenderTextureTest, TheBackBufferViewportIsTheRenderingCamerasRectangle)
{
    static Camera* s_Camera = nullptr;
    static std::vector<int> s_Viewport;
    s_Camera = &MakeCamera();
    s_Camera->SetNormalizedViewportRect(Rectf{0.25f, 0.0f, 0.5f, 1.0f});
    // Sized by a target: there is no screen here.
    s_Camera->SetTargetTexture(12345);
    s_Camera->SetTargetTextureSize(200, 100);
    auto record = [](void* camera)
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        const int* viewport = GetGfxDevice().GetViewport();
        s_Viewport.assign(viewport, viewport + 4);
        EXPECT_EQ(camera, s_Camera);
    };
    GetGlobalCallbacks().cameraRender.Register(record);
    GetRenderManager().RenderOffscreenCameras();
    GetGlobalCallbacks().cameraRender.Unregister(record);
    const RectInt expected = s_Camera->GetScreenViewportRect();
    EXPECT_THAT(s_Viewport, ElementsAre(expected.x, expected.y, expected.width, expected.height));
    EXPECT_EQ(expected.x, 50);
    EXPECT_EQ(expected.width, 100);
}
} // namespace
