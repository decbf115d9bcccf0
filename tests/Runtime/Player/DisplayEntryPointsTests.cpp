/*
 * Exercises entry points through which the shell asks about and changes the display: sample count,
 * surface format, detaching cameras, orientation and the first scene. Answers come from managers a
 * test puts in the manager table, or from defaults when the slot is empty, and effects are read
 * from the cameras and from the recording device's list of calls. The fixture clears the table
 * afterwards.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class DisplayEntryPoints : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterPlayerClasses();
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        SetGfxDevice(&device);
        // Set before any texture is made: MakeTarget expects Create to succeed, and its 32 x 32
        // lies well within the 1024 limit.
        caps->hasRenderTextures = true;
        caps->maxRenderTextureSize = 1024;
        HierarchyTest::SetUp();
        CreateRenderManager();
    }
    void TearDown() override
    {
        // Empties the whole table, so tests can register managers without removing them one by
        // one, and no slot points to an object of a finished test.
        for (int32_t slot = 0; slot < kManagerCount; ++slot)
            SetManagerInTable(slot, nullptr);
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // `target` is the instance ID of a render texture, or 0 for a camera that draws to the screen.
    Camera& MakeCamera(int32_t target)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        auto* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera->SetTargetTexture(target);
        return *camera;
    }
    RenderTexture& MakeTarget()
    {
        RenderTexture& texture = Produce<RenderTexture>();
        texture.SetWidth(32);
        texture.SetHeight(32);
        // Creates the texture at once, since the detach test needs its surfaces to exist.
        EXPECT_TRUE(texture.Create());
        return texture;
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};

TEST_F(DisplayEntryPoints, AntiAliasingComesFromTheQualityLevelOrTheFallbackClampedToFour)
{
    // With quality settings the level decides and the fallback is ignored: -3 gives 0 although the
    // fallback is 2. Without them the fallback is used. Both are held between 0 and 4, so 8 and 6
    // give 4, and -1 gives 0.
    const struct
    {
        bool withQuality;
        int levelSamples;
        int fallback;
        int answered;
    } cases[] = {{true, 8, 0, 4},  {true, -3, 2, 0},  {true, 2, 4, 2},
                 {false, 0, 6, 4}, {false, 0, -1, 0}, {false, 0, 2, 2}};
    for (const auto& c : cases)
    {
        // Clears the slot first, or a row without quality would find the settings of the row
        // before it.
        SetManagerInTable(kQualitySettings, nullptr);
        if (c.withQuality)
        {
            QualitySettings& quality = Produce<QualitySettings>();
            QualitySetting level;
            level.antiAliasing = c.levelSamples;
            quality.SetLevels({level});
            SetManagerInTable(kQualitySettings, &quality);
        }
        EXPECT_EQ(GetAntiAliasingSampleCount(c.fallback), c.answered)
            << "quality " << c.withQuality << " level " << c.levelSamples << " fallback " << c.fallback;
    }
}

TEST_F(DisplayEntryPoints, TheSurfaceFormatIsThePlayersDepthAndStencilChoice)
{
    // An empty slot gives the same answer as settings fresh from Reset: 0, which becomes 1 once
    // depth and stencil buffers are disabled.
    EXPECT_EQ(GetSurfaceFormatSetting(), 0) << "no player settings";
    PlayerSettings& settings = Produce<PlayerSettings>();
    settings.Reset();
    SetManagerInTable(kPlayerSettings, &settings);
    EXPECT_EQ(GetSurfaceFormatSetting(), 0);
    settings.disableDepthAndStencilBuffers = true;
    EXPECT_EQ(GetSurfaceFormatSetting(), 1);
}

TEST_F(DisplayEntryPoints, DetachingADisplayFinishesTheDeviceThenClearsOnlyTheCamerasRenderingIntoIt)
{
    RenderTexture& first = MakeTarget();
    RenderTexture& second = MakeTarget();
    Camera& intoFirst = MakeCamera(first.GetInstanceID());
    Camera& intoSecond = MakeCamera(second.GetInstanceID());
    Camera& toScreen = MakeCamera(0);
    // The second detach passes this surface; if it were null, that call would have nothing to
    // match.
    ASSERT_NE(second.GetDepthSurface(), nullptr);
    // Drops the calls made while the textures were created, so the first one recorded below
    // belongs to the detach.
    device.calls.clear();

    // A null argument stands for no surface. Only the camera with the matching colour surface
    // changes; the other keeps its texture.
    DetachCamerasFromDisplay(first.GetColorSurface(), nullptr);
    EXPECT_EQ(intoFirst.GetTargetTexture(), 0);
    EXPECT_EQ(intoSecond.GetTargetTexture(), second.GetInstanceID());
    EXPECT_EQ(toScreen.GetTargetTexture(), 0);
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls.front(), "FinishRendering") << "the device is done with the surfaces first";

    // Matched by its depth surface alone; the camera moves to the on-screen list.
    DetachCamerasFromDisplay(nullptr, second.GetDepthSurface());
    EXPECT_EQ(intoSecond.GetTargetTexture(), 0);
    // Losing the texture isn't enough: the render manager must also list the camera as on-screen,
    // or nothing would draw it there.
    const std::vector<int32_t>& onscreen = GetRenderManager().GetOnscreenCameras();
    EXPECT_NE(std::find(onscreen.begin(), onscreen.end(), intoSecond.GetInstanceID()), onscreen.end());
}
TEST_F(DisplayEntryPoints, TheShellsTurnsAndTheFirstSceneReachTheDeviceOnlyWhenThereIsOne)
{
    device.calls.clear();
    NotifyOrientationChanged();
    LoadApplicationFirstScene();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"InterfaceOrientationChanged", "FinishedLoading"}));

    // Both calls must also cope with having no device at all.
    SetGfxDevice(nullptr);
    NotifyOrientationChanged();
    LoadApplicationFirstScene();
    SetGfxDevice(&device);
    // Still the two calls from before: nothing was recorded while the device was out.
    EXPECT_EQ(device.calls.size(), 2u);
}
} // namespace
