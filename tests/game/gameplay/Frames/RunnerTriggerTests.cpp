#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "scriptapi/RenderSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Game::kDeadlyLayer;
using Game::kDeadlyTags;
using Game::kGapLayerA;
using Game::kSideLayer;

class RunnerTriggerTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        HazardFrameTest::SetUp();
        runner->minimumSpeed = 1.0f;
        Restart();
    }

    void Restart()
    {
        StartOn(track[0], 12.0f);
        Step();
    }

    FixtureTrack track{10, 40.0f, 8};
};

// Each deadly tag gives its cause; the near miss and an untagged object
// differ: the first spares the runner, the second kills with -1.
TEST_F(RunnerTriggerTest, DeadlyTagsGiveTheirCauses)
{
    struct Case
    {
        std::string tag;
        bool dies;
        int32_t cause;
    };
    const Case cases[] = {{kDeadlyTags[0], true, 10}, {kDeadlyTags[1], true, 9}, {kDeadlyTags[2], true, 0},
                          {kDeadlyTags[3], true, 5},  {kDeadlyTags[4], false, 0}, {kPlainTag, true, -1},
                          {"", true, -1}};
    for (const Case& c : cases)
    {
        Restart();
        Touch(kDeadlyLayer.number, c.tag);
        Step(4);
        EXPECT_EQ(runner->IsDead, c.dies) << c.tag;
        EXPECT_EQ(runner->IsStopped, c.dies) << c.tag;
        if (c.dies)
        {
            EXPECT_EQ(runner->DeathCause, c.cause) << c.tag;
        }
        EXPECT_EQ(runner->lastTriggerLayer, kDeadlyLayer.number) << c.tag;
    }
}

// Boosted or protected, no contact does anything; the hit shield saves the
// runner on an ordinary piece, once, but not on a turn piece.
TEST_F(RunnerTriggerTest, ShieldsDecideWhetherADeadlyContactKills)
{
    runner->IsBoosted = true;
    Touch(kDeadlyLayer.number, kDeadlyTags[0]);
    Touch(kGapLayerA.number);
    runner->IsBoosted = false;
    runner->HasProtection = true;
    Touch(kDeadlyLayer.number, kDeadlyTags[0]);
    Touch(kSideLayer.number);
    runner->HasProtection = false;
    Step(3);
    EXPECT_FALSE(runner->IsStopped);
    EXPECT_TRUE(runner->SnapsToGround);
    EXPECT_FALSE(runner->IsStumbling);

    runner->StartHitShield(5.0f);
    Touch(kDeadlyLayer.number, kDeadlyTags[1]);
    Step(3);
    EXPECT_FALSE(runner->HasHitShield);
    EXPECT_FALSE(runner->IsStopped);
    EXPECT_EQ(runner->lastTriggerLayer, -1) << "an absorbed hit is not recorded";
    Touch(kDeadlyLayer.number, kDeadlyTags[1]);
    Step(3);
    EXPECT_EQ(runner->DeathCause, 9);

    Restart();
    track[0]->turn = true;
    runner->StartHitShield(5.0f);
    Touch(kDeadlyLayer.number, kDeadlyTags[1]);
    Step(3);
    EXPECT_TRUE(runner->IsDead);
}

// A gap under a rising jump is jumped over on an ordinary piece; on a turn
// piece, or when not rising, the ground gives way.
TEST_F(RunnerTriggerTest, AGapTouchedWhileRisingOverAnOrdinaryPieceIsIgnored)
{
    ASSERT_TRUE(runner->Jump(0.0f));
    Step(2);
    ASSERT_TRUE(runner->rising);
    Touch(kGapLayerA.number);
    EXPECT_TRUE(runner->SnapsToGround);

    track[0]->turn = true;
    Touch(kGapLayerA.number);
    EXPECT_FALSE(runner->SnapsToGround);
    EXPECT_EQ(runner->lastTriggerLayer, kGapLayerA.number);
}

// One death per run: a second deadly contact while the first death runs
// changes nothing; a cause-11 death always goes through.
TEST_F(RunnerTriggerTest, OnlyACause11DeathFollowsAnother)
{
    Touch(kDeadlyLayer.number, kDeadlyTags[0]);
    Step(1);
    ASSERT_TRUE(runner->IsStopped);
    Touch(kDeadlyLayer.number, kDeadlyTags[1]);
    Step(4);
    EXPECT_EQ(runner->DeathCause, 10);
    runner->Die(11, 0.0f);
    Step(4);
    EXPECT_EQ(runner->DeathCause, 11);
}

// Two deadly contacts of one frame are one death, that of the first, and
// the run-over panel is given its cause alone: the runner is stopped only
// when its death sequence resumes, which must not let a second sequence
// start and overwrite the first cause. A cause-11 death still goes through
// and is the one that stands.
TEST_F(RunnerTriggerTest, DeadlyContactsOfOneFrameAreOneDeath)
{
    run.calls.clear();
    Touch(kDeadlyLayer.number, kDeadlyTags[0]);
    Touch(kDeadlyLayer.number, kDeadlyTags[1]);
    Step(4);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_EQ(runner->DeathCause, 10);
    EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), "SetRunOverCause 10"), 1);
    EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), "SetRunOverCause 9"), 0) << "the run-over panel names the death";

    Restart();
    runner->Die(0, 0.0f);
    runner->Die(9, 0.0f);
    runner->Die(11, 0.0f);
    Step(4);
    EXPECT_EQ(runner->DeathCause, 11) << "a cause-11 death still goes through";
}

// A death asked of a switched-off runner never starts its sequence, so it
// does not stand in the way of the next one once the runner is back on.
TEST_F(RunnerTriggerTest, ADeathThatCouldNotStartLeavesTheNextOneFree)
{
    runner->get_gameObject()->SetActive(false);
    runner->Die(10, 0.0f);
    runner->get_gameObject()->SetActive(true);
    Step(2);
    ASSERT_FALSE(runner->IsStopped);
    runner->Die(9, 0.0f);
    Step(4);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_EQ(runner->DeathCause, 9);
}

// A side obstacle is a stumble, or ends the hit shield instead; the zone
// tags set and clear the zone flag whatever the layer.
TEST_F(RunnerTriggerTest, SideObstaclesStumbleAndZoneTagsSwitchTheFlag)
{
    runner->StartHitShield(5.0f);
    Touch(kSideLayer.number);
    EXPECT_FALSE(runner->HasHitShield);
    EXPECT_FALSE(runner->IsStumbling);
    // Long after any earlier stumble, so this one is a first.
    runner->TimeSinceStumble = 100.0f;
    Touch(kSideLayer.number);
    EXPECT_TRUE(runner->IsStumbling);

    Touch(0, Game::kZoneEnterTag);
    EXPECT_TRUE(runner->ZoneFlag);
    Touch(Game::kNoOpLayer.number, Game::kZoneLeaveTag);
    EXPECT_FALSE(runner->ZoneFlag);
}

// A fog box's haze is the runner's own fog: a runner set up again after
// dying inside a zone starts in clear air, while a scene's own fog, which
// no box set, stays.
TEST_F(RunnerTriggerTest, TheHazeOfAFogBoxIsClearedAtTheNextSetUp)
{
    Touch(0, Game::kFogTags[0]);
    EXPECT_FLOAT_EQ(OrvexEngine::RenderSettings::get_fogDensity(), 0.015f);
    runner->ClearTimedStates();
    EXPECT_EQ(OrvexEngine::RenderSettings::get_fogDensity(), 0.0f);

    OrvexEngine::RenderSettings::set_fogDensity(0.02f);
    runner->ClearTimedStates();
    EXPECT_FLOAT_EQ(OrvexEngine::RenderSettings::get_fogDensity(), 0.02f);
}

// No collider is no contact.
TEST_F(RunnerTriggerTest, ANullContactIsIgnored)
{
    runner->HandleTrigger(nullptr);
    Step(3);
    EXPECT_FALSE(runner->IsStopped);
    EXPECT_EQ(runner->lastTriggerLayer, -1);
}
} // namespace
