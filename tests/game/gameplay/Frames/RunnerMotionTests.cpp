#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/services/GameplayQueries.h"
#include "scriptapi/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using OrvexEngine::Vector3;

class RunnerMotionTest : public RunnerFrameTest
{
};

// Speeds never fall below the minimum, and follow the direction's axes.
TEST_F(RunnerMotionTest, SetSpeedClampsToTheMinimumAlongTheDirection)
{
    runner->Direction = Vector3(0.0f, 0.0f, 1.0f);
    runner->minimumSpeed = 10.0f;
    runner->SetSpeed(4.0f);
    EXPECT_FLOAT_EQ(runner->ClampedSpeed, 10.0f);
    EXPECT_FLOAT_EQ(runner->GetSpeed(), 10.0f);
    runner->SetSpeed(15.0f);
    EXPECT_FLOAT_EQ(runner->Velocity.z, 15.0f);
}

// The runner follows the path: each frame it advances by speed x time and
// stays on the polyline.
TEST_F(RunnerMotionTest, FollowsTheStraightPathAtItsSpeed)
{
    FixtureTrack track(6, 10.0f, 5);
    StartOn(track[0], 12.0f);
    Step(2);
    const float startZ = runner->get_transform()->get_position().z;
    Step(30);
    const Vector3 at = runner->get_transform()->get_position();
    EXPECT_NEAR(at.z - startZ, 12.0f * 30.0f / 60.0f, 0.05f);
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_FALSE(runner->IsFalling);
}

// Crossing pieces raises the piece-change event (null before the first),
// and once more than the kept number of pieces are behind, the oldest goes
// back to its pool; a piece still in use stops the trimming.
TEST_F(RunnerMotionTest, PassedPiecesAreRecycledOldestFirstUnlessInUse)
{
    FixtureTrack track(12, 2.0f, 2);
    std::vector<std::pair<int, int>> changes;
    const int handler = Game::PlayerCharacter::AddPieceChanged(
        [&](Game::RunnerTrackPiece* previous, Game::RunnerTrackPiece* current)
        {
            const auto index = [](Game::RunnerTrackPiece* p)
            { return p == nullptr ? -1 : static_cast<FixturePiece*>(p)->index; };
            changes.emplace_back(index(previous), index(current));
        });
    run.startPiece = track[0];
    runner->Setup();
    runner->IsWaitingToStart = false;
    runner->Direction = Vector3(0.0f, 0.0f, 1.0f);
    runner->SetSpeed(20.0f);
    Step(40);
    Game::PlayerCharacter::RemovePieceChanged(handler);

    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), std::make_pair(-1, 0));
    const int current = static_cast<FixturePiece*>(runner->CurrentPiece)->index;
    ASSERT_GE(current, 5);
    for (int i = 0; i < current; ++i)
    {
        const bool kept = i >= current - 2;
        EXPECT_EQ(track[static_cast<size_t>(i)]->returns, kept ? 0 : 1) << "piece " << i;
    }

    track[static_cast<size_t>(current - 2)]->inUse = true;
    Step(20);
    EXPECT_EQ(track[static_cast<size_t>(current - 2)]->returns, 0);
    EXPECT_EQ(track[static_cast<size_t>(current - 1)]->returns, 0);
}

// Past a fork the successor the runner did not take goes back with all
// after it, whichever way it went: a fork whose two exits lead to the same
// place must not keep the untaken one.
TEST_F(RunnerMotionTest, PassingAForkRecyclesTheUntakenSuccessor)
{
    for (const bool takeBranch : {false, true})
    {
        SCOPED_TRACE(takeBranch ? "branch taken" : "main exit taken");
        FixtureTrack track(6, 2.0f, 2);
        FixturePiece branch;
        branch.points = track[1]->points;
        branch.length = 2.0f;
        branch.next = track[2];
        track[0]->branch = &branch;
        track[0]->useAlternate = takeBranch;
        track[0]->alternate = track[0]->points;
        StartOn(track[0], 12.0f);
        Step(20);
        ASSERT_NE(runner->CurrentPiece, track[0]);
        EXPECT_EQ(branch.recycledBranches, takeBranch ? 0 : 1);
        EXPECT_EQ(track[1]->recycledBranches, takeBranch ? 1 : 0);
        runner->Setup();
    }
}

// A repeated point makes a segment of length zero; the runner passes over
// it and never writes a position that is not a number.
TEST_F(RunnerMotionTest, AZeroLengthSegmentIsSkipped)
{
    FixtureTrack track(4, 10.0f, 5);
    track[0]->points.insert(track[0]->points.begin() + 1, track[0]->points[1]);
    StartOn(track[0], 15.0f);
    for (int i = 0; i < 60; ++i)
    {
        Step();
        const Vector3 at = runner->get_transform()->get_position();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "frame " << i;
    }
    EXPECT_GT(runner->get_transform()->get_position().z, 10.0f);
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

// A push past the limit leaves the speed exactly at the limit (21, or 25
// with the raised limit).
TEST_F(RunnerMotionTest, APushIsCappedAtTheSpeedLimit)
{
    struct Case
    {
        bool raised;
        float limit;
    };
    for (const Case c : {Case{false, 21.0f}, Case{true, 25.0f}})
    {
        FixtureTrack track(8, 50.0f, 10);
        StartOn(track[0], 12.0f);
        runner->raisedLimit = c.raised;
        Step();
        runner->AddPushUniform(100000.0f);
        Step();
        EXPECT_NEAR(runner->Velocity.get_magnitude(), c.limit, 1e-5f) << c.limit;
        EXPECT_FALSE(runner->pushPending);
    }
}

// Paused, or with time stopped, nothing moves and no timer runs.
TEST_F(RunnerMotionTest, NothingAdvancesWhilePausedOrAtTimeScaleZero)
{
    FixtureTrack track(4, 10.0f, 5);
    StartOn(track[0], 12.0f);
    Step(2);
    const Vector3 before = runner->get_transform()->get_position();
    const float runTime = runner->RunTime;
    run.paused = true;
    Step(10);
    run.paused = false;
    OrvexEngine::Time::set_timeScale(0.0f);
    Step(10);
    OrvexEngine::Time::set_timeScale(1.0f);
    EXPECT_EQ(runner->get_transform()->get_position(), before);
    EXPECT_FLOAT_EQ(runner->RunTime, runTime);
}

// With the ground gone the runner falls; after more than half a second of
// falling it dies with cause 0, and the death sequence ends it stopped.
TEST_F(RunnerMotionTest, AFallOfMoreThanHalfASecondKillsWithCauseZero)
{
    FixtureTrack track(20, 20.0f, 4);
    StartOn(track[0], 12.0f);
    runner->gravity = -30.0f;
    Step(3);
    runner->SnapsToGround = false;
    int frames = 0;
    while (!runner->IsStopped && frames < 120)
    {
        Step();
        ++frames;
    }
    EXPECT_TRUE(runner->IsStopped);
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 40);
    Step(3);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_EQ(runner->DeathCause, 0);
    EXPECT_EQ(runner->GetSpeed(), 0.0f);
    EXPECT_NE(std::find(run.calls.begin(), run.calls.end(), "SetRunOverCause 0"), run.calls.end());
}

// A second death while the first runs does nothing, except cause 11.
TEST_F(RunnerMotionTest, OnlyCauseElevenDiesTwice)
{
    FixtureTrack track(4, 20.0f, 4);
    StartOn(track[0], 12.0f);
    runner->Die(10, 0.0f);
    Step(3);
    ASSERT_TRUE(runner->IsDead);
    runner->Die(9, 0.0f);
    Step(3);
    EXPECT_EQ(runner->DeathCause, 10);
    runner->Die(11, 0.0f);
    Step(3);
    EXPECT_EQ(runner->DeathCause, 11);
}

// The revive speed: below the revive minimum the speed at death, above it
// 0.925 of it but at least the minimum.
TEST_F(RunnerMotionTest, ReviveResumesAtTheReviveSpeed)
{
    struct Case
    {
        float atDeath;
        float resumed;
    };
    for (const Case c : {Case{10.0f, 10.0f}, Case{20.0f, 18.5f}, Case{12.5f, 12.0f}})
    {
        runner->Direction = Vector3(0.0f, 0.0f, 1.0f);
        runner->SpeedAtDeath = c.atDeath;
        runner->IsDead = runner->IsStopped = true;
        runner->Revive();
        EXPECT_NEAR(runner->GetSpeed(), c.resumed, 1e-5f) << c.atDeath;
        EXPECT_FALSE(runner->IsDead || runner->IsStopped);
        EXPECT_FLOAT_EQ(runner->TimeSinceStumble, 7.0f);
    }
}

// The look-ahead grows with the device tier.
TEST_F(RunnerMotionTest, TheLookAheadFollowsTheDeviceTier)
{
    const std::vector<std::pair<int, float>> cases{{0, 20.0f}, {1, 30.0f}, {4, 20.0f}, {8, 25.0f},
                                                   {10, 30.0f}, {12, 40.0f}, {15, 30.0f}};
    for (const auto& [tier, lookAhead] : cases)
    {
        run.tier = tier;
        runner->ApplyDeviceTierLookAhead();
        EXPECT_FLOAT_EQ(runner->lookAhead, lookAhead) << "tier " << tier;
    }
}
// The start placement passes over pieces without a usable path and stands
// the runner between the first two points of the first one that has it.
TEST_F(RunnerMotionTest, TheStartPlacementSkipsPiecesWithoutAPath)
{
    FixtureTrack track(4, 10.0f, 5);
    track[0]->points.clear();
    track[1]->points.resize(1);
    run.startPiece = track[0];
    runner->Setup();
    runner->PlaceOnTrackStart();
    EXPECT_EQ(runner->CurrentPiece, track[2]);
    EXPECT_EQ(runner->PathPoint, Vector3(0.0f, 0.0f, 21.0f));
    EXPECT_EQ(runner->get_transform()->get_position(), Vector3(0.0f, 0.0f, 21.0f));
    EXPECT_TRUE(runner->IsGrounded && runner->SnapsToGround);
}

// The piece search stops at the id asked for or once the summed length
// passes the distance, and answers null past the track's end.
TEST_F(RunnerMotionTest, FindPieceAheadStopsAtTheIdOrTheDistance)
{
    FixtureTrack track(5, 10.0f, 2);
    track[3]->id = 70;
    EXPECT_EQ(runner->FindPieceAhead(track[0], 25.0f, 99), track[2]);
    EXPECT_EQ(runner->FindPieceAhead(track[0], 100.0f, 70), track[3]);
    EXPECT_EQ(runner->FindPieceAhead(track[0], 100.0f, 99), nullptr);
}

// The track is extended at the last piece within the look-ahead, and not
// beyond it.
TEST_F(RunnerMotionTest, TheTrackIsExtendedWithinTheLookAhead)
{
    FixtureTrack shortTrack(2, 10.0f, 2);
    StartOn(shortTrack[0], 12.0f);
    Step();
    EXPECT_GE(shortTrack[1]->extendCalls, 1) << "the look-ahead of 20 reaches past the second piece";

    FixtureTrack longTrack(8, 10.0f, 2);
    StartOn(longTrack[0], 12.0f);
    Step();
    EXPECT_EQ(longTrack[7]->extendCalls, 0);
}
// Where the track ends the runner waits at its last point on its piece;
// it is never put back on the start piece.
TEST_F(RunnerMotionTest, AtTheEndOfTheTrackTheRunnerStaysOnItsLastPiece)
{
    FixtureTrack track(2, 10.0f, 5);
    StartOn(track[0], 20.0f);
    Step(90);
    EXPECT_EQ(runner->CurrentPiece, track[1]);
    EXPECT_NEAR(runner->get_transform()->get_position().z, 20.0f, 1e-3f);
    EXPECT_EQ(track[0]->entered_, 1);
}
// The audio and the analytics find the runner and read its state by member
// name.
TEST_F(RunnerMotionTest, ItsStateIsReadByName)
{
    using namespace Game::GameplayQueries;
    runner->IsDead = true;
    runner->HasLoopEffect = true;
    runner->Score = 120;
    const brisol::Ref<OrvexEngine::MonoBehaviour> found = FindComponent(kPlayerCharacterClass);
    ASSERT_EQ(found.Get(), runner.Get());
    EXPECT_TRUE(Bool(found, "get_IsDead"));
    EXPECT_FALSE(Bool(found, "get_IsWaitingToStart"));
    EXPECT_FALSE(Bool(found, "get_IsBoosted"));
    EXPECT_TRUE(Bool(found, "get_AuxLoopFlag"));
    EXPECT_EQ(Int(found, "get_Score"), 120);
    EXPECT_EQ(Float(found, "GetBoostRemaining"), 0.0f);
}
} // namespace
