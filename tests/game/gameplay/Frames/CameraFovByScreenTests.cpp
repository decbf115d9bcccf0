/*
 * Checks that the camera's field of view is picked from the screen's pixel height as frames are
 * stepped. The fixture puts a camera and the component under test on one object. Each check then
 * reports a new surface size, steps one frame and reads the view back from the camera.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "game/gameplay/CameraFovByScreen.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

class CameraFovByScreenTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterCameraClasses();
        GameFrameTest::SetUp();
        RegisterCameraInternalCalls();
        CreateScreenManager();
        Ref<OrvexEngine::GameObject> holder = Make("GameCamera");
        camera = holder->AddComponent<OrvexEngine::Camera>();
        camera->set_fieldOfView(60.0f);
        fov = holder->AddComponent<Game::CameraFovByScreen>();
    }
    void TearDown() override
    {
        // Goes before the base tear-down, the reverse of the set-up order.
        ReleaseScreenManager();
        GameFrameTest::TearDown();
    }

    float FovAtHeight(int32_t height)
    {
        // The width stays at 640, so only the height can change the result.
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(640, height, 1);
        Frame(0.02);
        return camera->get_fieldOfView();
    }

    Ref<OrvexEngine::Camera> camera;
    Ref<Game::CameraFovByScreen> fov;
};

// Only the exact tall height widens the view; taller and shorter screens
// keep the normal one, and the camera follows the screen when it changes.
TEST_F(CameraFovByScreenTest, TheFieldOfViewFollowsTheScreenHeight)
{
    struct Case
    {
        int32_t height;
        float expected;
    };
    // The repeated 1136 comes after heights that gave 75, so it shows the view widening again;
    // 1135 misses by one pixel.
    for (const Case c : {Case{1136, 86.0f}, {960, 75.0f}, {1334, 75.0f}, {1135, 75.0f}, {1136, 86.0f}})
        EXPECT_EQ(FovAtHeight(c.height), c.expected) << c.height;
    EXPECT_EQ(fov->camera.Get(), camera.Get()) << "found on its own object at wake";
}

TEST_F(CameraFovByScreenTest, ClearingApplyOrLosingTheCameraLeavesTheViewAlone)
{
    fov->apply = false;
    EXPECT_EQ(FovAtHeight(1136), 60.0f);
    fov->apply = true;
    fov->tallScreenFov = 90.0f;
    EXPECT_EQ(FovAtHeight(1136), 90.0f) << "the scene's values, not fixed ones";
    fov->camera = nullptr;
    // With the camera still linked, 960 would have moved the view away from 90.
    EXPECT_EQ(FovAtHeight(960), 90.0f);
}
} // namespace
