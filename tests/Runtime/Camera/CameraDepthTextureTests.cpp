#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class CameraDepthTextureTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Caps->hasRenderTextures = true;
        m_Caps->maxRenderTextureSize = 4096;
        m_Caps->npotRenderTextureSupport = 2;
        m_Caps->supportsRenderTextureFormat[kRTFormatARGB32] = true;
        m_Caps->supportsRenderTextureFormat[kRTFormatDepth] = true;
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateRendererScene();
        CreateTemporaryRenderTexturePool();
    }
    void TearDown() override
    {
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        HierarchyTest::TearDown();
        DestroyRendererScene();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // Sized by a target of 64 x 32 (there is no screen), so it renders off-screen.
    Camera& MakeCamera(uint32_t depthTextureMode)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera.SetTargetTexture(12345);
        camera.SetTargetTextureSize(64, 32);
        camera.SetDepthTextureMode(depthTextureMode);
        return camera;
    }

    static TextureID GlobalTexture(const char* name)
    {
        const ShaderPropertySheet& sheet = *GetGlobalShaderState().properties;
        const int offset = sheet.FindPropertyOffset(FastPropertyName(name), ShaderPropertySheet::kTexture);
        return offset < 0 ? 0 : sheet.GetTextureValue(offset).texture.textureID;
    }

    ScopedGraphicsCaps m_Caps;
    RecordingGfxDevice m_Device;
    RenderLoopRecorder m_Loops;
};

TEST_F(CameraDepthTextureTest, ModeOneOnAForwardCameraRendersCameraDepthTextureIntoTheGlobalTexture)
{
    MakeCamera(kDepthTextureDepth);
    GetRenderManager().RenderOffscreenCameras();
    ASSERT_THAT(m_Loops.depthPasses, ElementsAre("depth into Camera DepthTexture 64x32 0"));
    ASSERT_EQ(m_Loops.depthTargets.size(), 1u);
    RenderTexture& texture = *m_Loops.depthTargets[0];
    EXPECT_EQ(texture.GetColorFormat(), kRTFormatDepth);
    EXPECT_EQ(texture.GetSettings().m_FilterMode, 0) << "point filtered";
    EXPECT_EQ(GlobalTexture("_CameraDepthTexture"), MakeTexturePropertySource(texture).textureID);
    EXPECT_EQ(GlobalTexture("_LastCameraDepthTexture"), MakeTexturePropertySource(texture).textureID);
    EXPECT_THAT(m_Loops.draws, ElementsAre("camera 1 0")) << "then the main pass";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u) << "given back after the render";

    GetRenderManager().RenderOffscreenCameras();
    EXPECT_EQ(m_Loops.depthTargets[1], &texture) << "the next frame reuses it";
}

void NoFilter(Component*, RenderTexture*, RenderTexture*) {}

TEST_F(CameraDepthTextureTest, ACameraWithImageFiltersDrawsIntoTheChainsTarget)
{
    Camera& camera = MakeCamera(0);
    camera.SetClearFlags(kClearSolidColor);
    GetRenderManager().RenderOffscreenCameras();
    camera.GetImageFilters().AddImageFilter(ImageFilter{&camera, &NoFilter, false, false});
    GetRenderManager().RenderOffscreenCameras();
    EXPECT_THAT(m_Loops.draws, ElementsAre("camera 1 0", "camera 1 0"));
    EXPECT_THAT(m_Loops.drawTargets, ElementsAre("back buffer", "ImageEffects Temp"))
        << "without filters straight into the (here missing) target texture, with them into the chain";
    camera.GetImageFilters().RemoveImageFilter(&camera, &NoFilter);
}

TEST_F(CameraDepthTextureTest, WhatEachPathAndDeviceRequests)
{
    struct Case
    {
        uint32_t mode;
        int32_t path;
        bool renderTextures;
        bool depthFormat;
        const char* expected; // the passes run, in order
    };
    const Case cases[] = {
        {0, kRenderingPathForward, true, true, ""},
        {kDepthTextureDepth, kRenderingPathForward, false, true, ""},
        {kDepthTextureDepth, kRenderingPathForward, true, false, ""},
        {kDepthTextureDepthNormals, kRenderingPathDeferredShading, true, true, "depth "},
        {0, kRenderingPathDeferredLighting, true, true, "depth "},
    };
    Camera& camera = MakeCamera(0);
    GetRenderManager().SetCurrentCamera(&camera);
    for (const Case& c : cases)
    {
        m_Caps->hasRenderTextures = c.renderTextures;
        m_Caps->supportsRenderTextureFormat[kRTFormatDepth] = c.depthFormat;
        camera.SetDepthTextureMode(c.mode);
        m_Loops.depthPasses.clear();
        CullResults results;
        results.isValid = true;
        results.renderingPath = c.path;
        camera.RequestDepthTextures(results, GetGlobalShaderState());
        std::string passes;
        for (const std::string& pass : m_Loops.depthPasses)
            passes += pass.substr(0, pass.find(' ')) + " ";
        EXPECT_EQ(passes, c.expected) << c.mode << " " << c.path;
        camera.ReleaseTemporaries(&results);
    }
}
} // namespace
