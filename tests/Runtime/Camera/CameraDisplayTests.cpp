/*
 * Checks that a camera aimed at a second display follows what the display queries answer: whether
 * the display exists, how large its surface is and whether it is active. Three free functions act
 * as the player's answers, and InstallTwoDisplays puts them in place. The active state is a global
 * flag that a test flips between two RenderCameras calls.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Two displays; display 1 is 300 x 200 and active only when told.
bool g_SecondActive = false;
int TwoDisplays()
{
    return 2;
}
// Answers for display 1 alone; for any other it returns false and leaves width and height
// untouched.
bool SecondDisplaySize(int display, int* width, int* height)
{
    if (display != 1)
        return false;
    *width = 300;
    *height = 200;
    return true;
}
bool ActiveDisplays(int display)
{
    return display == 0 || (display == 1 && g_SecondActive);
}

class CameraDisplayTest : public HierarchyTest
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
        HierarchyTest::SetUp();
        CreateRenderManager();
        g_SecondActive = false;
    }
    // The queries are global, so they are emptied here, or the next test would start with two
    // displays.
    void TearDown() override
    {
        SetDisplayQueries({});
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }
    // The display is changed while the camera is off, so switching it on again is what meets the
    // new display. If that display is missing, the camera comes back disabled.
    Camera& MakeCameraOnDisplay(int display)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        auto* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera->SetEnabled(false);
        camera->SetTargetDisplay(display);
        camera->SetEnabled(true);
        return *camera;
    }
    static void InstallTwoDisplays()
    {
        DisplayQueries queries;
        queries.displayCount = &TwoDisplays;
        queries.surfaceSize = &SecondDisplaySize;
        queries.isActive = &ActiveDisplays;
        SetDisplayQueries(queries);
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};

TEST_F(CameraDisplayTest, ACameraForAMissingDisplayTurnsItselfOff)
{
    // Without the player's answers there is one display.
    Camera& missing = MakeCameraOnDisplay(1);
    EXPECT_FALSE(missing.GetEnabled());
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty());

    InstallTwoDisplays();
    Camera& present = MakeCameraOnDisplay(1);
    EXPECT_TRUE(present.GetEnabled());
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras().size(), 1u);
    Camera& beyond = MakeCameraOnDisplay(2);
    EXPECT_FALSE(beyond.GetEnabled());
}

TEST_F(CameraDisplayTest, ASecondDisplaysCameraIsSizedByItsSurfaceAndRendersOnlyWhileItIsActive)
{
    InstallTwoDisplays();
    Camera& camera = MakeCameraOnDisplay(1);
    // The right half of a 300 x 200 surface: x = 0.5 * 300 = 150, width 150, height 200.
    camera.SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.5f, 1.0f});
    const Rectf pixels = camera.GetPixelRect();
    EXPECT_EQ(pixels.x, 150.0f);
    EXPECT_EQ(pixels.width, 150.0f);
    EXPECT_EQ(pixels.height, 200.0f);

    // Static so that the callback needs no capture and the same function can be registered and
    // unregistered. Display 0 has no camera and display 1 is inactive at first, so the list stays
    // empty until the flag is set.
    static std::vector<void*> s_Rendered;
    s_Rendered.clear();
    auto record = [](void* rendered) { s_Rendered.push_back(rendered); };
    GetGlobalCallbacks().cameraRender.Register(record);
    GetRenderManager().RenderCameras(0);
    GetRenderManager().RenderCameras(1);
    EXPECT_TRUE(s_Rendered.empty());
    g_SecondActive = true;
    GetRenderManager().RenderCameras(1);
    GetGlobalCallbacks().cameraRender.Unregister(record);
    ASSERT_EQ(s_Rendered.size(), 1u);
    EXPECT_EQ(s_Rendered[0], &camera);
}
} // namespace
