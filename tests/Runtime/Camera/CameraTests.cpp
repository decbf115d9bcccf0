/*
 * Checks how cameras are ordered, listed and rendered by the render manager, and how a camera
 * derives its pixel rectangle, planes, matrices and culling distances. A callback registered for
 * camera rendering notes the name of the camera's object, so a test can compare the order of
 * rendering with a list of names. The same callback then runs an optional hook, through which
 * tests change cameras or start another pass in the middle of a pass. Names and hook live in
 * static storage shared by the tests, so SetUp resets both.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace
{
class CameraTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterCameraClasses(); }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        HierarchyTest::SetUp();
        CreateRenderManager();
        GetGlobalCallbacks().cameraRender.Register(&RecordRender);
        Rendered().clear();
        OnRender() = nullptr;
    }
    // The callback is unregistered first, so nothing rendered later can reach a hook that refers
    // to locals of a finished test. The hierarchy then goes before the render manager, and the
    // device last.
    void TearDown() override
    {
        GetGlobalCallbacks().cameraRender.Unregister(&RecordRender);
        HierarchyTest::TearDown();
        DestroyRenderManager();
        SetGfxDevice(nullptr);
    }

    // The depth is set before the camera wakes, so it is already in place by then. The name goes
    // to the game object, which is where the recorder reads it.
    Camera& MakeCamera(const char* name, float depth)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        Camera* camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera->SetDepth(depth);
        camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *camera;
    }

    static std::vector<std::string>& Rendered()
    {
        static std::vector<std::string> names;
        return names;
    }
    // Empty unless a test sets it. The callback is a plain function with no fixture pointer, so it
    // can reach the hook and the names only through statics.
    static std::function<void(Camera&)>& OnRender()
    {
        static std::function<void(Camera&)> hook;
        return hook;
    }
    // Every camera that renders calls the before-camera-render callbacks.
    static void RecordRender(void* rendered)
    {
        Camera& camera = *static_cast<Camera*>(rendered);
        Rendered().push_back(camera.GetGameObject().GetName());
        if (OnRender())
            OnRender()(camera);
    }

    RecordingGfxDevice m_Device;
};

// Depth -1 goes first although it was added second; the two cameras of depth 1 keep their order of
// addition.
TEST_F(CameraTest, CamerasRenderByDepthThenByTheOrderTheyWereAdded)
{
    MakeCamera("first 1", 1);
    MakeCamera("minus 1", -1);
    MakeCamera("second 1", 1);
    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"minus 1", "first 1", "second 1"}));
}

TEST_F(CameraTest, ATargetTextureMovesACameraOffScreen)
{
    Camera& onScreen = MakeCamera("screen", -5);
    Camera& offScreen = MakeCamera("texture", 10);
    offScreen.SetTargetTexture(1234);
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras(), (std::vector<int32_t>{onScreen.GetInstanceID()}));
    EXPECT_EQ(GetRenderManager().GetOffscreenCameras(), (std::vector<int32_t>{offScreen.GetInstanceID()}));
    // Off-screen cameras have a pass of their own, so "texture" comes first here in spite of its
    // depth of 10 against -5.
    GetRenderManager().RenderOffscreenCameras();
    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"texture", "screen"}));
}

TEST_F(CameraTest, CamerasChangedWhileRenderingWaitForTheNextPass)
{
    Camera& first = MakeCamera("first", 0);
    Camera& second = MakeCamera("second", 1);
    Camera* late = nullptr;
    OnRender() = [&](Camera& camera)
    {
        // Without this test, any other camera that rendered would run the changes below a second
        // time.
        if (&camera != &first)
            return;
        second.SetEnabled(false); // still visited, not rendered
        late = &MakeCamera("late", 2);
    };
    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"first"}));
    // Once the pass is over, the disabled camera has left the list and the late one has joined it.
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras(),
              (std::vector<int32_t>{first.GetInstanceID(), late->GetInstanceID()}));

    // The current camera is the one being disabled, so the manager has to choose another.
    GetRenderManager().SetCurrentCamera(late);
    late->SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &first) << "the first on-screen camera becomes current";
}

TEST_F(CameraTest, OnlyTheTargetDisplaysCamerasRender)
{
    // A second display that is connected and active.
    DisplayQueries twoDisplays;
    twoDisplays.displayCount = [] { return 2; };
    twoDisplays.isActive = [](int display) { return display < 2; };
    SetDisplayQueries(twoDisplays);
    MakeCamera("main display", 0);
    MakeCamera("second display", 0).SetTargetDisplay(1);
    GetRenderManager().RenderCameras(1);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"second display"}));
    // The queries are not part of the fixture, so the test puts empty ones back itself. The check
    // above is an EXPECT, which does not leave the test on failure, so this line is still reached.
    SetDisplayQueries({});
}

TEST_F(CameraTest, PixelRectanglesAreClippedToTheTarget)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct
    {
        // Edges are scaled and clipped, and the size is what lies between them. For x = 0.5 and
        // width 1 on 1000 pixels, the edges 500 and 1500 become 500 and 1000, so the width is 500.
        // With x = 2 the left edge stays at 2000, beyond the target, and the width is 0 rather
        // than negative. For -infinity plus infinity the right edge is not a number, so it counts
        // as 0 and the width is 0.
        Rectf normalized, expected;
    } cases[] = {
        {{0.5f, 0.5f, 1, 1}, {500, 400, 500, 400}},
        {{-0.25f, 0, 0.5f, 1}, {0, 0, 250, 800}},
        {{0, 0, 1, 1}, {0, 0, 1000, 800}},
        {{2, 0, 1, 1}, {2000, 0, 0, 800}},
        // Edges that are not numbers are 0.
        {{0, 0, kNaN, 1}, {0, 0, 0, 800}},
        {{kNaN, 0.5f, 1, kNaN}, {0, 400, 0, 0}},
        {{-kInfinity, 0, kInfinity, 1}, {0, 0, 0, 800}},
        {{0, -1e30f, 1e30f, 2e30f}, {0, 0, 1000, 800}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeCameraPixelRect(c.normalized, 1000, 800), c.expected)
            << c.normalized.x << "," << c.normalized.y << "," << c.normalized.width << "," << c.normalized.height;
}

TEST_F(CameraTest, ConsistencyClampsPathAndPlanes)
{
    Camera& camera = MakeCamera("C", 0);
    const struct
    {
        // The setting is held within -1 to 3: 7 becomes 3, -5 becomes -1, and 2 stays.
        int32_t stored, checked;
    } paths[] = {{7, 3}, {-5, -1}, {2, 2}};
    for (const auto& path : paths)
    {
        camera.SetRenderingPathSetting(path.stored);
        camera.CheckConsistency();
        EXPECT_EQ(camera.GetRenderingPathSetting(), path.checked);
    }
    camera.SetNear(0.001f);
    camera.CheckConsistency();
    // A perspective near plane is raised to at least 0.01; the orthographic case below keeps
    // 0.001.
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.01f);
    camera.SetOrthographic(true);
    camera.SetNear(0.001f);
    camera.CheckConsistency();
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.001f) << "orthographic cameras may come closer";
    camera.SetNear(0.3f);
    camera.SetFar(0.2f);
    camera.CheckConsistency();
    // A far plane in front of the near one is moved to 0.01 behind it: 0.3 + 0.01 = 0.31.
    EXPECT_FLOAT_EQ(camera.GetFar(), 0.31f);
}

TEST_F(CameraTest, TinyViewportsAndViewportsWithoutANumberAreNotValidToRender)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // A width of 0.00001 is still too small and 0.00002 is enough. A NaN makes the rectangle
    // invalid in any of its four places, even in x or y where the size itself is fine.
    const struct
    {
        Rectf rect;
        bool valid;
    } cases[] = {
        {{0, 0, 0.00001f, 1}, false},
        {{0, 0, 0.00002f, 1}, true},
        {{0, 0, kNaN, 1}, false},
        {{0, 0, 1, kNaN}, false},
        {{kNaN, 0, 1, 1}, false},
        {{0, kNaN, 1, 1}, false},
    };
    Camera& camera = MakeCamera("C", 0);
    for (const auto& c : cases)
    {
        camera.SetNormalizedViewportRect(c.rect);
        EXPECT_EQ(camera.IsValidToRender(), c.valid)
            << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height;
    }
}

TEST_F(CameraTest, TheCameraLooksDownMinusZFromItsTransform)
{
    Camera& camera = MakeCamera("C", 0);
    camera.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, 10));
    const Vector3f inFront = camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(0, 0, 15));
    // The point lies 5 in front of the camera, 15 - 10, and view space has its front along
    // negative z.
    EXPECT_FLOAT_EQ(inFront.z, -5.0f);
    camera.SetAspect(2.0f);
    // Elements 0 and 5 scale x and y. An aspect of 2 halves the x scale, so twice element 0 equals
    // element 5.
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix().m_Data[0] * 2.0f, camera.GetProjectionMatrix().m_Data[5]);
}

// Planar layer distances become plane offsets along the view: a layer with
// no distance of its own (0 or -0) culls at the far plane; any other value,
// however small or odd, is the layer's own.
TEST_F(CameraTest, PlanarLayerCullDistancesAreOffsetsFromTheCameraAlongItsView)
{
    Camera& camera = MakeCamera("main", 0);
    // Looking down -z from z = 5, every plane lies 5 further than its distance.
    camera.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0, 5));
    camera.SetFar(80.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With the offset of 5, distance 3 gives 8, and -2 gives 3 because a negative distance counts
    // as the layer's own. The smallest denormal vanishes in the sum and gives 5, which shows it
    // was not taken for 0; that would have given 85. Layers 0 and 31 cover both ends of the array.
    const struct
    {
        int layer;
        float distance;
        float plane;
    } layers[] = {
        {0, 3.0f, 8.0f}, {1, -2.0f, 3.0f},   {2, -0.0f, 85.0f},
        {5, inf, inf},   {6, -inf, -inf},    {7, std::numeric_limits<float>::denorm_min(), 5.0f},
        {9, nan, nan},   {30, 10.0f, 15.0f}, {31, 0.5f, 5.5f},
    };
    float distances[32] = {};
    float planes[32];
    // Layers missing from the table keep distance 0 and so expect the far plane, 80 + 5 = 85.
    std::fill_n(planes, 32, 85.0f);
    for (const auto& entry : layers)
    {
        distances[entry.layer] = entry.distance;
        planes[entry.layer] = entry.plane;
    }
    camera.SetLayerCullDistances(distances);
    CameraCullingParameters parameters;
    camera.CalculateCullingParameters(parameters);
    // The distances are read as plane offsets below, which has meaning only in planar mode, so the
    // test stops here otherwise.
    ASSERT_EQ(parameters.scene.layerCullMode, kLayerCullPlanar);
    for (int layer = 0; layer < 32; ++layer)
    {
        const float got = parameters.scene.layerCullDistances[layer];
        // A NaN never compares equal, so it needs a check of its own; the other values must match
        // exactly.
        EXPECT_TRUE(std::isnan(planes[layer]) ? std::isnan(got) : got == planes[layer])
            << "layer " << layer << ": " << got;
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera)
{
    constexpr uint16_t kMainCameraTag = 5;
    EXPECT_EQ(FindMainCamera(), nullptr);
    // The objects made before "Main" each lack one condition: this camera has no tag, the next is
    // tagged but disabled, and the third is tagged but has no camera.
    MakeCamera("Plain", 0);
    Camera& disabled = MakeCamera("Disabled", 0);
    disabled.SetEnabled(false);
    disabled.GetGameObject().SetTag(kMainCameraTag);
    MakeObject("NoCamera", Listener::kNone).SetTag(kMainCameraTag);
    Camera& main = MakeCamera("Main", 0);
    main.GetGameObject().SetTag(kMainCameraTag);
    EXPECT_EQ(FindMainCamera(), &main);
}
} // namespace

namespace
{
TEST_F(CameraTest, APassStartedFromACameraKeepsTheOuterPassesListsIntact)
{
    Camera& first = MakeCamera("first", 0);
    MakeCamera("second", 1);
    int nested = 0;
    OnRender() = [&](Camera& camera)
    {
        // The counter goes up only when "first" renders, and it lets the nested pass start once,
        // so a repeated render of "first" could not recurse without end.
        if (&camera != &first || nested++ > 0)
            return;
        MakeCamera("added inside", 0.5f);
        GetRenderManager().RenderCameras(0); // a camera rendered from a callback
    };
    GetRenderManager().RenderCameras(0);
    // The nested pass visits "first" again, which refuses a render while it renders.
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_FALSE(GetRenderManager().IsRendering());
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras().size(), 3u) << "the addition waited for the outer pass";
}
} // namespace
