#include "Runtime/BaseClasses/AddComponent.h"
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

    // A texture kept by its file is dropped quietly.
    ASSERT_TRUE(texture.Create());
    Object::SetIsPersistent(&texture, true);
    camera.SetTargetTexture(texture.GetInstanceID());
    texture.Release();
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(camera.GetTargetTexture(), 0);
    Object::SetIsPersistent(&texture, false);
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
