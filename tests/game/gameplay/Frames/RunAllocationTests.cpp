// The runner's frames in the normal case, along a straight piece with
// nothing to start, play or place, take no memory.

#include "tests/game/gameplay/Frames/AllocationProbe.h"
#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "scriptapi/Time.h"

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
} // namespace
