// The runner's frames in the normal case, along a straight piece with
// nothing to start, play or place, take no memory.

#include "tests/game/gameplay/Frames/AllocationProbe.h"
#include "tests/game/gameplay/Frames/FixtureStartController.h"
#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/RunController.h"
#include "game/gameplay/SteeringInput.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Time.h"
#include "tests/game/gameplay/Frames/FixtureStartController.h"

#include <gtest/gtest.h>


namespace
{
class RunAllocationTest : public RunnerFrameTest
{
};

// The probe itself sees a script object that is gone again at once.
TEST_F(RunAllocationTest, TheProbeSeesMemoryGivenBack)
{
    EXPECT_TRUE(TakesMemory([] { brisol::NewStringFromUTF8("a passing text"); }));
    EXPECT_FALSE(TakesMemory([] {}));
}

TEST_F(RunAllocationTest, TheRunnersUpdateTakesNoMemory)
{
    FixtureTrack track(6, 400.0f, 40);
    StartOn(track[0], 12.0f);
    Step(5);
    if (OrvexEngine::Time::get_frameCount() % 60 == 0)
        Step();
    EXPECT_FALSE(TakesMemory(
        [&]
        {
            for (int i = 0; i < 30; ++i)
                runner->Update();
        }));
    EXPECT_GT(runner->get_transform()->get_position().z, 1.0f);
}
// With the run controller steering from its scheme and the rig following,
// the frame's three updates take no memory either.
TEST_F(RunAllocationTest, TheControllersAndTheRigsUpdatesTakeNoMemory)
{
    FixtureTrack track(6, 400.0f, 40);
    const brisol::Ref<Game::SteeringInput> scheme = Make("Input")->AddComponent<Game::SteeringInput>();
    const brisol::Ref<Game::CameraRig> rig = Make("Camera")->AddComponent<Game::CameraRig>();
    rig->pivot = Make("Pivot")->get_transform();
    rig->target = runner;
    rig->defaultProfile = Game::CameraProfile(2.0f, 6.0f, 1.0f, 8.0f);
    brisol::RegisterClasses<FixtureStartController>();
    const brisol::Ref<FixtureStartController> controller =
        Make("GameController")->AddComponent<FixtureStartController>();
    controller->inputB = scheme;
    controller->cameraFollowFlag = true;
    Step();
    controller->PrepareRun();
    controller->StartRun();
    controller->start = track[0];
    runner->SetSpeed(12.0f);
    Step(10);
    controller->distance = 60.0f;
    if (OrvexEngine::Time::get_frameCount() % 60 == 0)
        Step();
    EXPECT_FALSE(TakesMemory(
        [&]
        {
            for (int i = 0; i < 30; ++i)
            {
                controller->Update();
                runner->Update();
                rig->LateUpdate();
            }
        }));
    EXPECT_GT(controller->distance, 60.0f);
}
} // namespace
