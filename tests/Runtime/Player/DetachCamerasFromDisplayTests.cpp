// A display whose drawable came without a texture: the cameras rendering into
// its surfaces lose them and fall back to the default targets; the others
// keep theirs.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace
{
class DetachCamerasFromDisplayTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        // The device is in place before the base fixture and the render manager start, and is
        // removed last.
        SetGfxDevice(&device);
        HierarchyTest::SetUp();
        CreateRenderManager();
    }
    void TearDown() override
    {
        // The base fixture is torn down while the render manager still exists, and the manager
        // goes only after it.
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // Gives the camera explicit surfaces in place of a render texture. SetTargetBuffers takes an
    // array of colour surfaces with its count; the address of the `color` parameter serves as an
    // array of one.
    Camera& MakeCamera(RenderSurfaceBase* color, RenderSurfaceBase* depth)
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        auto* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        camera->SetTargetBuffers(0, 1, &color, depth, nullptr);
        return *camera;
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    // Plain zeroed surfaces, never drawn to: the test needs them only as four distinct addresses
    // to compare.
    RenderSurfaceBase displayColor{};
    RenderSurfaceBase displayDepth{};
    RenderSurfaceBase otherColor{};
    RenderSurfaceBase otherDepth{};
};

TEST_F(DetachCamerasFromDisplayTest, CamerasOnEitherSurfaceLoseTheirTargetsAndTheOthersKeepThem)
{
    struct Case
    {
        const char* name;
        RenderSurfaceBase* color;
        RenderSurfaceBase* depth;
        bool detached;
    };
    // One matching surface is enough to detach a camera. The second and third cases pair a display
    // surface with a foreign one, and the camera must lose both, not just the one that matched.
    const Case cases[] = {
        {"both display surfaces", &displayColor, &displayDepth, true},
        {"the display's colour only", &displayColor, &otherDepth, true},
        {"the display's depth only", &otherColor, &displayDepth, true},
        {"other surfaces", &otherColor, &otherDepth, false},
    };
    // Filled in the order of `cases`, so index i names a camera and its expectation.
    std::vector<Camera*> cameras;
    for (const Case& c : cases)
        cameras.push_back(&MakeCamera(c.color, c.depth));

    // A single call with all four cameras alive, so removing three of them must not disturb the
    // fourth.
    DetachCamerasFromDisplay(&displayColor, &displayDepth);

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Camera& camera = *cameras[i];
        // Zero in every case, as no camera here was given a render texture; the buffers below tell
        // the cases apart.
        EXPECT_EQ(camera.GetTargetTexture(), 0);
        if (cases[i].detached)
        {
            EXPECT_EQ(camera.GetTargetColorBuffer(0), nullptr);
            EXPECT_EQ(camera.GetTargetDepthBuffer(), nullptr);
        }
        else
        {
            // The untouched camera must return the very pointers it was given.
            EXPECT_EQ(camera.GetTargetColorBuffer(0), cases[i].color);
            EXPECT_EQ(camera.GetTargetDepthBuffer(), cases[i].depth);
        }
    }
}
} // namespace
