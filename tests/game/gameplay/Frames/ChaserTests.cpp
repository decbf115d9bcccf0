// The chaser behind the runner on a fixture track: it follows at the gap,
// leaps, and catches the runner after a second stumble.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "game/gameplay/Chaser.h"
#include "scriptapi/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
using Game::Chaser;

class ChaserTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAnimationClasses();
        RunnerFrameTest::SetUp();
        RegisterAnimationInternalCalls();
        brisol::Ref<OrvexEngine::GameObject> body = Make("Chaser");
        brisol::Ref<OrvexEngine::GameObject> grabber = Make("Grabber");
        grabber->get_transform()->set_parent(body->get_transform());
        chaser = body->AddComponent<Chaser>();
        chaser->partB = grabber->AddComponent<OrvexEngine::Animation>();
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        Step();
    }

    // Frames with the chaser following, as the run controller has it.
    void Follow(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step();
            chaser->FollowRunner();
        }
    }

    void ExpectQuietAfterTheRunnerIsDestroyed()
    {
        m_Log.Take();
        OrvexEngine::Object::DestroyImmediate(runner->get_gameObject());
        EXPECT_NO_THROW(Follow(150));
        EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
    }

    float Behind() { return runner->PathPoint.z - chaser->get_transform()->get_position().z; }

    FixtureTrack track{40, 40.0f, 8};
    brisol::Ref<Chaser> chaser;
};

// It keeps the start gap behind the runner's path point.
TEST_F(ChaserTest, ItFollowsAtTheGap)
{
    Follow(30);
    EXPECT_NEAR(Behind(), 7.5f, 1e-3f);
    EXPECT_TRUE(chaser->moved);
}

// A leap starts at once, ignores a second start, lasts one second and lifts
// the chaser up to 2 units at its middle.
TEST_F(ChaserTest, ALeapLastsASecondAndLiftsUpToTwo)
{
    chaser->StartLeap(0.0f);
    chaser->StartLeap(0.5f);
    EXPECT_TRUE(chaser->leaping);
    EXPECT_FALSE(chaser->leapArmed);
    float highest = 0.0f;
    int frames = 0;
    while (chaser->leaping && frames < 120)
    {
        Follow(1);
        ++frames;
        if (chaser->leaping)
            highest = std::max(highest, chaser->get_transform()->get_position().y - runner->PathPoint.y);
    }
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_NEAR(highest, 2.0f, 0.01f);
}

// A runner dead of cause 6 is no longer followed; of cause 5 it still is.
TEST_F(ChaserTest, DeathCauseSixStopsTheFollowingAndFiveDoesNot)
{
    for (const int32_t cause : {6, 5})
    {
        Follow(1);
        const float before = chaser->get_transform()->get_position().z;
        runner->IsDead = true;
        runner->DeathCause = cause;
        runner->PathPoint.z += 10.0f;
        chaser->FollowRunner();
        const float moved = chaser->get_transform()->get_position().z - before;
        EXPECT_NEAR(moved, cause == 6 ? 0.0f : 10.0f, 1e-3f) << cause;
        runner->IsDead = false;
    }
}

// Two stumbles 4 s apart: the chaser grabs the runner, who dies of cause 11
// a second after the grabbing part reached him. 11 s apart nothing happens;
// a stumble in the first 3 s after set-up counts as a second.
TEST_F(ChaserTest, ASecondStumbleWithinTheWindowEndsInTheCatch)
{
    struct Case
    {
        float sinceSetup;
        bool firstStumble;
        float apart;
        bool caught;
    };
    for (const Case c : {Case{0.0f, true, 4.0f, true}, Case{0.0f, true, 11.0f, false}, Case{2.0f, false, 0.0f, true}})
    {
        chaser->Prepare();
        StartOn(track[0], 12.0f);
        Follow(static_cast<int>(c.sinceSetup * 60.0f) + 1);
        if (c.firstStumble)
        {
            runner->TimeSinceStumble = 100.0f;
            runner->Stumble(0.0f, false);
            ASSERT_TRUE(runner->IsStumbling);
            Follow(static_cast<int>(c.apart * 60.0f));
        }
        runner->Stumble(0.0f, false);
        EXPECT_EQ(chaser->catching, c.caught) << c.apart;
        if (!c.caught)
            continue;
        Follow(1);
        EXPECT_TRUE(chaser->grabbing);
        EXPECT_TRUE(runner->IsStopped);
        int reach = 0;
        while ((chaser->partB->get_transform()->get_position() - runner->get_transform()->get_position())
                       .get_sqrMagnitude() > 1e-6f &&
               reach < 120)
        {
            Follow(1);
            ++reach;
        }
        ASSERT_LT(reach, 120);
        Follow(55);
        EXPECT_FALSE(runner->IsDead) << "held a second first";
        Follow(10);
        EXPECT_TRUE(runner->IsDead);
        EXPECT_EQ(runner->DeathCause, 11);
        EXPECT_TRUE(chaser->released);
    }
}

// A runner destroyed while the chaser leaps or grabs: the chase ends without
// an exception, since one escaping the frame ends the game.
TEST_F(ChaserTest, ARunnerDestroyedMidLeapEndsTheChaseQuietly)
{
    Follow(5);
    chaser->StartLeap(0.0f);
    Follow(10);
    ASSERT_TRUE(chaser->leaping);
    ExpectQuietAfterTheRunnerIsDestroyed();
}

TEST_F(ChaserTest, ARunnerDestroyedMidCatchEndsTheChaseQuietly)
{
    Follow(5);
    chaser->catching = true;
    Follow(3);
    ASSERT_TRUE(chaser->grabbing);
    ExpectQuietAfterTheRunnerIsDestroyed();
    EXPECT_TRUE(chaser->released) << "the catch still ends";
}

// A runner whose position is no number when the grab starts is still caught:
// the grabbing part cannot reach such a point, and waiting for it would keep
// the stopped runner alive for good.
TEST_F(ChaserTest, ACatchOfARunnerAtNoPositionStillEnds)
{
    Follow(5);
    chaser->catching = true;
    Step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    runner->get_transform()->set_position(OrvexEngine::Vector3(nan, nan, nan));
    chaser->FollowRunner();
    ASSERT_TRUE(chaser->grabbing);
    Follow(90);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_EQ(runner->DeathCause, 11);
}

// The loop fades with the distance to its anchor and is silent from 8.33
// units on.
TEST_F(ChaserTest, TheLoopIsSilentFrom8Point33Units)
{
    EXPECT_FLOAT_EQ(Chaser::LoopVolumeAt(0.6f, 0.0f, 1.0f), 0.6f);
    EXPECT_NEAR(Chaser::LoopVolumeAt(0.6f, 5.0f, 0.5f), 0.6f * 0.4f * 0.5f, 1e-6f);
    EXPECT_GT(Chaser::LoopVolumeAt(0.6f, 8.3f, 1.0f), 0.0f);
    EXPECT_EQ(Chaser::LoopVolumeAt(0.6f, 8.34f, 1.0f), 0.0f);
    EXPECT_EQ(Chaser::LoopVolumeAt(0.6f, 9.0f, 1.0f), 0.0f);
}

// A second catch while grabbing changes nothing.
TEST_F(ChaserTest, ASecondCatchWhileGrabbingChangesNothing)
{
    Follow(1);
    chaser->Catch();
    chaser->partB->get_transform()->set_localPosition(OrvexEngine::Vector3(0.0f, 3.0f, 0.0f));
    chaser->Catch();
    EXPECT_FLOAT_EQ(chaser->partB->get_transform()->get_localPosition().y, 3.0f);
}
} // namespace
