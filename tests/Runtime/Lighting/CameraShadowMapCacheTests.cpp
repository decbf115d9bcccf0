#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/LightingHooks.h"
#include "Runtime/Lighting/ShadowMapCache.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Lighting/LightingSceneFixture.h"
#include "tests/support/CameraRenderDoubles.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
// A camera's shadow maps as its render loop sees them across renders.
class CameraShadowMapCacheTest : public LightingSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        LightingSceneTest::RegisterExtraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        caps->hasRenderTextures = true;
        caps->maxRenderTextureSize = 1024;
        SetGfxDevice(&device);
        LightingSceneTest::SetUp();
        CreateRendererScene();
        CreateTemporaryRenderTexturePool();
        InstallLightingHooks();
    }
    void TearDown() override
    {
        RemoveLightingHooks();
        LightingSceneTest::TearDown();
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        DestroyRendererScene();
        SetGfxDevice(nullptr);
    }

    static void CullAndRender(Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), nullptr, kRenderSetTargetAndViewport);
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    RenderLoopRecorder loops;
};

TEST_F(CameraShadowMapCacheTest, EachCameraKeepsOneCacheThatGivesItsMapsBackAfterEveryRender)
{
    Camera& camera = MakeCamera();
    Camera& other = MakeCamera();
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    // The loop draws one light's map into the cache of the camera it renders.
    loops.onRender = [&]
    {
        ShadowMapRecord record;
        record.texture = pool.GetTempBuffer(256, 256, 1, 0, 0, 0, 1);
        ASSERT_NE(loops.lastShadowMaps, nullptr);
        ASSERT_EQ(loops.lastShadowMaps->Find(7), nullptr); // nothing left from the last render
        loops.lastShadowMaps->Insert(7, record);
    };

    CullAndRender(camera);
    ShadowMapCache* first = loops.lastShadowMaps;
    EXPECT_EQ(pool.GetInUseCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 1u);

    CullAndRender(camera);
    EXPECT_EQ(loops.lastShadowMaps, first);
    CullAndRender(other);
    EXPECT_NE(loops.lastShadowMaps, first);
    // Every render took the same pooled map and gave it back.
    EXPECT_EQ(pool.GetInUseCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 1u);

    // A camera destroyed while it still holds a map gives it back too.
    ShadowMapRecord held;
    held.texture = pool.GetTempBuffer(256, 256, 1, 0, 0, 0, 1);
    first->Insert(8, held);
    EXPECT_EQ(pool.GetInUseCount(), 1u);
    DestroyObjectWithChecks(&camera);
    EXPECT_EQ(pool.GetInUseCount(), 0u);
}
} // namespace
