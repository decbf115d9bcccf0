// An animated obstacle the runner sets off.

#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "game/services/AnimatedObstacle.h"
#include "game/services/TrackProp.h"

#include <gtest/gtest.h>

namespace
{
class AnimatedObstacleTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        HazardFrameTest::SetUp();
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        runner->get_gameObject()->AddComponent<OrvexEngine::BoxCollider>();
        obstacle = Make("Gate")->AddComponent<Game::AnimatedObstacle>();
        Step();
    }

    void TouchedByRunner() { obstacle->OnTriggerEnter(runner->GetComponent<OrvexEngine::BoxCollider>()); }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<Game::AnimatedObstacle> obstacle;
};

// The runner's touch sets it off once; a second touch does nothing until a
// piece event puts it back at rest; other objects' touches never count.
TEST_F(AnimatedObstacleTest, ASecondTouchOfAnActivatedObstacleDoesNothing)
{
    obstacle->OnTriggerEnter(TrackObject(0, ""));
    EXPECT_FALSE(obstacle->get_Activated());
    TouchedByRunner();
    ASSERT_TRUE(obstacle->get_Activated());
    const float first = obstacle->activationTime;
    Step(10);
    TouchedByRunner();
    EXPECT_EQ(obstacle->activationTime, first);
    obstacle->OnPieceEntered();
    EXPECT_FALSE(obstacle->get_Activated());
    TouchedByRunner();
    EXPECT_TRUE(obstacle->get_Activated());
    EXPECT_GT(obstacle->activationTime, first);
}

// A linked prop that was hit keeps the obstacle still.
TEST_F(AnimatedObstacleTest, AHitLinkedPropKeepsItStill)
{
    obstacle->linkedProp = Make("Prop")->AddComponent<Game::TrackProp>();
    obstacle->linkedProp->Triggered = true;
    TouchedByRunner();
    EXPECT_FALSE(obstacle->get_Activated());
}
} // namespace
