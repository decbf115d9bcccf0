#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "platform/brisol/New.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using OrvexEngine::Vector3;

class CameraRigTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        rig = Make("Camera")->AddComponent<Game::CameraRig>();
        rig->run = &run;
        rig->target = runner;
        rig->pivot = Make("Pivot")->get_transform();
        rig->defaultProfile = Game::CameraProfile(2.0f, 6.0f, 1.0f, 8.0f);
        rig->profileA = Game::CameraProfile(3.0f, 7.0f, 1.5f, 8.0f);
        StartOn(track[0], 12.0f);
    }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<Game::CameraRig> rig;
};

// The boost view's height factor rises to 2 at node 6, falls to 0.5 at 20
// and to 0.25 from 34 on.
TEST_F(CameraRigTest, BoostHeightFactorFollowsThePathNode)
{
    const std::vector<std::pair<int, float>> cases{{0, 1.0f}, {3, 1.5f}, {6, 2.0f}, {13, 1.25f},
                                                   {20, 0.5f}, {27, 0.375f}, {34, 0.25f}, {60, 0.25f}};
    for (const auto& [node, factor] : cases)
        EXPECT_FLOAT_EQ(Game::CameraRig::BoostHeightFactor(node), factor) << node;
}

// From two seconds of run time on, the intro puts the rig exactly at its
// follow start; once the run is 50 units long the rig sits at pivot plus
// offset.
TEST_F(CameraRigTest, IntroGlidesToTheFollowStartThenFollows)
{
    run.runTime = 2.5f;
    run.distance = 10.0f;
    Step();
    const Vector3 at = rig->get_transform()->get_position();
    EXPECT_EQ(at.x, 1.75f);
    EXPECT_EQ(at.y, 4.79f);
    EXPECT_EQ(at.z, -10.0f);

    run.distance = 50.0f;
    Step();
    const Vector3 expected = rig->pivot->get_position() + rig->offset;
    EXPECT_TRUE(rig->get_transform()->get_position() == expected);
}

// The profile follows the runner's state: jumping takes profile A.
TEST_F(CameraRigTest, JumpingTakesItsOwnProfile)
{
    rig->ChooseProfile();
    EXPECT_FLOAT_EQ(rig->targetDistance, std::sqrt(2.0f * 2.0f + 6.0f * 6.0f));
    runner->IsJumping = true;
    rig->ChooseProfile();
    EXPECT_FLOAT_EQ(rig->pivotHeight, 1.5f);
    EXPECT_FLOAT_EQ(rig->targetDistance, std::sqrt(3.0f * 3.0f + 7.0f * 7.0f));
}

// Yaw turns the short way round: from 179 towards -179 it passes 180.
TEST_F(CameraRigTest, YawTakesTheShortWayRound)
{
    // On a turn piece the runner keeps its facing: almost back along -z, so
    // that the view behind it lies at -179 degrees.
    track[0]->turn = true;
    run.distance = 100.0f;
    runner->get_transform()->set_forward(Vector3(-std::sin(0.0174533f), 0.0f, -std::cos(0.0174533f)));
    rig->yaw = 179.0f;
    rig->yawSpeed = 3.0f;
    Step();
    EXPECT_NEAR(rig->targetYaw, -179.0f, 0.05f);
    EXPECT_GT(std::fabs(rig->yaw), 179.0f);
}

// A shake needs an amplitude and a duration; one with both runs for its
// duration and then stops.
TEST_F(CameraRigTest, AShakeRunsForItsDuration)
{
    Step(); // the rig's start resets any shake
    rig->Shake(0.0f, 1.0f, 1.0f, 0.0f);
    rig->Shake(1.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_FALSE(rig->shaking);
    rig->Shake(1.0f, 0.5f, 1.0f, 0.25f);
    EXPECT_FALSE(rig->shaking);
    EXPECT_TRUE(rig->shakePending);
    rig->Shake(1.0f, 0.5f, 1.0f, 0.0f);
    EXPECT_TRUE(rig->shaking);
    Step(20);
    EXPECT_TRUE(rig->shaking);
    Step(20);
    EXPECT_FALSE(rig->shaking);
}

// A dead runner freezes the follow.
TEST_F(CameraRigTest, ADeadRunnerFreezesTheFollow)
{
    run.distance = 100.0f;
    Step(3);
    runner->IsDead = true;
    const Vector3 before = rig->get_transform()->get_position();
    const float yaw = rig->yaw;
    Step(5);
    EXPECT_EQ(rig->get_transform()->get_position(), before);
    EXPECT_EQ(rig->yaw, yaw);
}
// Without an animation of its own the intro puts the rig at the intro
// start and hands it back to the follow.
TEST_F(CameraRigTest, WithoutAnAnimationTheIntroStandsAtTheIntroStart)
{
    rig->animating = true;
    rig->introStart = Vector3(3.0f, 9.0f, 40.0f);
    rig->PlayIntro(false);
    EXPECT_FALSE(rig->get_Animating());
    EXPECT_EQ(rig->get_transform()->get_position(), Vector3(3.0f, 9.0f, 40.0f));
    rig->get_transform()->set_position(Vector3::zero);
    rig->animating = true;
    rig->PlayIntro(true);
    EXPECT_FALSE(rig->get_Animating());
    EXPECT_EQ(rig->get_transform()->get_position(), Vector3(3.0f, 9.0f, 40.0f));
}
} // namespace
