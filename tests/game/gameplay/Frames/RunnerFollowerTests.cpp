// A follower of the runner on the player loop.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerFollower.h"

#include <gtest/gtest.h>

namespace
{
class RunnerFollowerTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        Make("GameController")->AddComponent<Game::GameController>();
        Step();
        runner->run = &run;
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 5.0f);
        follower = Make("Companion")->AddComponent<Game::RunnerFollower>();
        Step();
    }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<Game::RunnerFollower> follower;
};

// Detached at speed 5 the follower brakes by 10 a second: it stands still
// after half a second, having glided 1.25 units.
TEST_F(RunnerFollowerTest, ADetachedFollowerGlidesToAStopInHalfASecond)
{
    follower->Detach();
    EXPECT_FLOAT_EQ(follower->glideSpeed, 5.0f);
    const Vector3 from = follower->get_transform()->get_position();
    Step(30);
    EXPECT_NEAR(follower->glideSpeed, 0.0f, 1e-4f);
    const Vector3 stopped = follower->get_transform()->get_position();
    EXPECT_NEAR((stopped - from).get_magnitude(), 1.25f, 0.1f);
    Step(10);
    EXPECT_EQ(follower->get_transform()->get_position(), stopped);
}

// Attached, it sits one unit under the runner's path point; without a
// current piece it stays where it is.
TEST_F(RunnerFollowerTest, AnAttachedFollowerKeepsToThePathPoint)
{
    Step(5);
    const Vector3 target = runner->PathPoint + Vector3(0.0f, -1.0f, 0.0f);
    EXPECT_LT((follower->get_transform()->get_position() - target).get_magnitude(), 0.2f);
    runner->CurrentPiece = nullptr;
    const Vector3 held = follower->get_transform()->get_position();
    follower->Update();
    EXPECT_EQ(follower->get_transform()->get_position(), held);
}
} // namespace
