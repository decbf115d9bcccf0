/*
 * Steps the run camera rig frame by frame and compares the camera's place, direction and smoothing
 * state with values worked out by hand. The runner and the controller are disabled, so the rig
 * reads the state a test wrote into them. Tests cover the follow behind the runner, rails of
 * linked path nodes, offsets per waypoint, the intro sweep and the boost drive. Rails and offsets
 * reach the rig through the layout of the runner's current piece, which a helper builds and puts
 * under the runner.
 */
#include "game/objects/PathNode.h"
#include "game/objects/RunCameraRig.h"
#include "game/track/PieceLayout.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::PathNode;
using Game::RunCameraRig;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The run camera behind a runner at the origin facing +z, on a run past its
// intro unless the test says otherwise. The runner and the controller stand
// still: the test sets their state.
class RunCameraRigTest : public PickupFrameTest
{
protected:
    void SetUp() override
    {
        PickupFrameTest::SetUp();
        // Disabled so that its own updates can't overwrite what the tests set; the controller
        // below is disabled for the same reason.
        m_Runner->set_enabled(false);
        m_Runner->IsWaitingToStart = false;
        m_Runner->get_transform()->set_rotation(Quaternion::identity);
        m_Controller->set_enabled(false);
        // Past the intro; the sweep tests lower this value to 0.5 or less to get into it.
        m_Controller->runTime = 10.0f;
        Ref<OrvexEngine::GameObject> holder = Make("RunCamera");
        rig = holder->AddComponent<RunCameraRig>();
        rig->pivot = Make("LookTarget")->get_transform();
        rig->target = m_Runner;
        // Height 3 and back distance 5 give the follow distance sqrt(9 + 25) = sqrt(34), about
        // 5.83, which several tests expect.
        rig->DefaultHeight = 3.0f;
        rig->DefaultBackDistance = 5.0f;
        rig->DefaultTargetHeight = 1.2f;
        rig->DefaultPitchBase = 9.0f;
        Frame(kFrame);
        // Set after the rig's first frame, so that whatever that frame does to the state does not
        // carry into the test.
        rig->State = RunCameraRig::kFollowing;
    }

    void TearDown() override
    {
        // The time scale is global and would otherwise stay at zero for later tests.
        OrvexEngine::Time::set_timeScale(1.0f);
        PickupFrameTest::TearDown();
    }

    Vector3 CameraPosition() { return rig->get_transform()->get_position(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(kFrame);
    }

    // A piece under the runner with main waypoints at the points.
    Ref<Game::PieceLayout> PieceWithWaypoints(std::initializer_list<Vector3> points)
    {
        // Each call makes a new piece and layout and moves the runner onto it; the earlier piece
        // stays in the scene but is no longer the current one.
        piece = Make("Piece")->AddComponent<Game::TrackPiece>();
        Ref<Game::PieceLayout> layout = piece->get_gameObject()->AddComponent<Game::PieceLayout>();
        layout->Waypoints = brisol::New<Game::PieceLayout::TransformList>();
        for (const Vector3& point : points)
        {
            Ref<OrvexEngine::GameObject> waypoint = Under(piece->get_gameObject(), "wp");
            // Set as a world position after parenting, so the points are given in world space.
            // Their order in the list is their order along the piece.
            waypoint->get_transform()->set_position(point);
            layout->Waypoints->Add(waypoint->get_transform());
        }
        piece->Layout = layout;
        m_Runner->CurrentPiece = Game::TrackPieceRunnerLink::Of(piece);
        return layout;
    }

    Ref<PathNode> NodeAt(Vector3 position)
    {
        Ref<OrvexEngine::GameObject> holder = Make("node");
        holder->get_transform()->set_position(position);
        return holder->AddComponent<PathNode>();
    }

    Ref<RunCameraRig> rig;
    Ref<Game::TrackPiece> piece;
};

TEST_F(RunCameraRigTest, TheControllersRunStartSwitchesTheRigToFollowing)
{
    rig->State = RunCameraRig::kIdle;
    Frame(kFrame);
    EXPECT_EQ(rig->State, RunCameraRig::kIdle) << "no run started";
    // The run and the follow flag are set together, and the frame after that makes the switch.
    m_Controller->runStarted = true;
    m_Controller->cameraFollowFlag = true;
    Frame(kFrame);
    EXPECT_EQ(rig->State, RunCameraRig::kFollowing);
    rig->EndFollow();
    EXPECT_EQ(rig->State, RunCameraRig::kIdle);
    // The run still counts as started here, so a flag left set would meet the same conditions that
    // began the follow.
    EXPECT_FALSE(m_Controller->cameraFollowFlag);
    EXPECT_EQ(Game::CameraRig::get_Instance().Get(), rig.Get());
}

TEST_F(RunCameraRigTest, AfterTheIntroTheCameraSitsAtTheLookTargetPlusItsOffsetLookingAtIt)
{
    Frames(3);
    const Vector3 target = rig->pivot->get_position();
    ExpectNear(target, Vector3(0.0f, 1.2f, 0.0f), "the look target above the runner");
    ExpectNear(CameraPosition(), target + rig->offset, "the camera");
    const Vector3 toTarget = (target - CameraPosition()).get_normalized();
    ExpectNear(rig->get_transform()->get_forward(), toTarget, "looking at the target");
    // The pitch comes from the height and the pitch base, atan2(3, 9) or about 18.4 degrees, and
    // not from the back distance of 5 that the distance uses.
    EXPECT_NEAR(rig->targetPitch, std::atan2(3.0f, 9.0f) * 57.29578f, 1e-3f);
    EXPECT_NEAR(rig->targetDistance, std::sqrt(34.0f), 1e-4f);
}

TEST_F(RunCameraRigTest, TheYawTurnsFrom170TowardMinus170ThroughTheBack)
{
    m_Runner->get_transform()->set_rotation(Quaternion::Euler(0.0f, -170.0f, 0.0f));
    // From 170 to -170 is 20 degrees through 180 but 340 through 0, so a correct first step makes
    // the yaw larger.
    rig->yaw = 170.0f;
    Frame(kFrame);
    EXPECT_NEAR(rig->targetYaw, -170.0f, 1e-3f);
    EXPECT_GT(rig->yaw, 170.0f) << "turned back through 0";
    float previous = rig->yaw;
    bool wrapped = false;
    for (int i = 0; i < 120; ++i)
    {
        Frame(kFrame);
        // The yaw climbs until it passes 180 and is then written as a value near -180, so a drop
        // from one frame to the next marks the wrap.
        wrapped = wrapped || rig->yaw < previous;
        EXPECT_TRUE(rig->yaw >= -180.0f && rig->yaw < 180.0f) << rig->yaw;
        previous = rig->yaw;
    }
    EXPECT_TRUE(wrapped) << "never passed 180";
    EXPECT_NEAR(rig->yaw, -170.0f, 0.01f);
}

TEST_F(RunCameraRigTest, AStillFrameSmoothsWithTwoHundredthsOfASecond)
{
    rig->distance = 0.0f;
    OrvexEngine::Time::set_timeScale(0.0f);
    Frame(kFrame);
    ASSERT_EQ(OrvexEngine::Time::get_deltaTime(), 0.0f);
    // With a delta of zero a step in proportion to time would not move at all. The rig steps by
    // 0.02 instead, at a speed of 3: 5.83 * 0.02 * 3 is about 0.35.
    EXPECT_NEAR(rig->distance, std::sqrt(34.0f) * 0.02f * 3.0f, 1e-4f);
}

TEST_F(RunCameraRigTest, AtFixedSpeedTheLookTargetTakesThePathPointAndLeavingResetsTheSideOffset)
{
    rig->FixedTargetHeight = 2.0f;
    rig->FixedPitchBase = 4.0f;
    rig->FixedBackDistance = 8.0f;
    rig->FixedHeight = 1.5f;
    rig->FixedSideOffset = 0.9f;
    rig->FixedDistanceSpeed = 6.0f;
    m_Runner->IsFixedSpeed = true;
    m_Runner->PathPoint = Vector3(4.0f, 1.0f, 10.0f);
    m_Runner->get_transform()->set_position(Vector3(0.0f, 0.0f, 10.0f));
    Frame(kFrame);
    // The path point (4, 1, 10) is raised by the fixed target height of 2 and moved one unit along
    // +x, the right of a runner facing +z. The runner's own x of 0 plays no part.
    ExpectNear(rig->pivot->get_position(), Vector3(5.0f, 3.0f, 10.0f), "path point, raised, one unit right");
    EXPECT_FLOAT_EQ(rig->distanceSpeed, 6.0f);
    // Fixed back distance 8 and height 1.5 replace the defaults: sqrt(64 + 2.25) is about 8.14.
    EXPECT_NEAR(rig->targetDistance, std::sqrt(64.0f + 2.25f), 1e-4f);

    m_Runner->IsFixedSpeed = false;
    Frame(kFrame);
    // Leaving fixed speed clears the setting itself and not just the offset in use, so 0.9 has to
    // be set again before it can apply once more.
    EXPECT_FLOAT_EQ(rig->FixedSideOffset, 0.0f);
    EXPECT_FLOAT_EQ(rig->sideOffset, 0.0f);
    ExpectNear(rig->pivot->get_position(), Vector3(0.0f, 1.2f, 10.0f), "the runner again");
}

// The expected place is given as the node that begins a segment and the share f of the way to the
// next node.
struct RailCase
{
    const char* what;
    Vector3 runner;
    int node;
    float f;
};

class RunCameraRail : public RunCameraRigTest, public testing::WithParamInterface<RailCase>
{
};

// A rail of three nodes after its start over a piece 20 long.
TEST_P(RunCameraRail, TheCameraRidesTheSegmentOfTheRunnersShare)
{
    const RailCase& c = GetParam();
    Ref<Game::PieceLayout> layout = PieceWithWaypoints({Vector3(0, 0, 0), Vector3(0, 0, 20)});
    std::vector<Ref<PathNode>> nodes;
    // Four nodes make three segments. The runner's share of the piece times 3 picks the segment:
    // at z 10 of 20 it is 0.5 * 3 = 1.5, so node 1 and f 0.5. At z 20 it is 3.0, which has to
    // become node 2 with f 1 because no segment begins at node 3.
    for (int i = 0; i < 4; ++i)
        nodes.push_back(NodeAt(Vector3(10.0f * i, 5.0f, 0.0f)));
    for (int i = 0; i < 3; ++i)
        PathNode::Link(nodes[i], nodes[i + 1]);
    layout->CameraRailStart = nodes[0];
    m_Runner->get_transform()->set_position(c.runner);
    Frame(kFrame);
    ExpectNear(CameraPosition(), PathNode::GetPoint(nodes[c.node], c.f), c.what);
    // On a rail the camera looks at the runner's own position, not at the raised look target of
    // the follow.
    ExpectNear(rig->get_transform()->get_forward(), (c.runner - CameraPosition()).get_normalized(), c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Rails, RunCameraRail,
    testing::Values(RailCase{"halfway", Vector3(0, 0, 10), 1, 0.5f}, RailCase{"at the start", Vector3(0, 0, 0), 0, 0.0f},
                    // The walk stops on the last segment instead of past the
                    // last node.
                    RailCase{"at the last waypoint", Vector3(0, 0, 20), 2, 1.0f}));

TEST_F(RunCameraRigTest, ARunnerOnBothEndsOfARailStandsAtItsStart)
{
    // Both waypoints lie in one place, so the distance covered and the total are both 0. An
    // unguarded division would give NaN, which would spread to the camera's position.
    Ref<Game::PieceLayout> layout = PieceWithWaypoints({Vector3(0, 0, 0), Vector3(0, 0, 0)});
    Ref<PathNode> start = NodeAt(Vector3(0, 5, 0));
    PathNode::Link(start, NodeAt(Vector3(10, 5, 0)));
    layout->CameraRailStart = start;
    Frame(kFrame);
    ExpectNear(CameraPosition(), Vector3(0, 5, 0), "0 over 0 taken as the start");
}

// A rail whose only node after the start is gone is a rail of one node: the
// camera stands at its start instead of reading the destroyed node, whose
// exception would end the game.
TEST_F(RunCameraRigTest, ARailWhoseNextNodeWasDestroyedStandsAtItsStart)
{
    Ref<Game::PieceLayout> layout = PieceWithWaypoints({Vector3(0, 0, 0), Vector3(0, 0, 20)});
    Ref<PathNode> start = NodeAt(Vector3(0, 5, 0));
    Ref<PathNode> gone = NodeAt(Vector3(10, 5, 0));
    PathNode::Link(start, gone);
    layout->CameraRailStart = start;
    m_Runner->get_transform()->set_position(Vector3(0, 0, 10));
    // Destroyed after linking, so the start was joined to a node that is gone by the time the rig
    // walks the rail.
    OrvexEngine::Object::DestroyImmediate(gone->get_gameObject());
    // Empties the log, so the check after the frame sees only what that frame wrote.
    m_Log.Take();
    Frame(kFrame);
    EXPECT_TRUE(m_Log.Take().empty());
    ExpectNear(CameraPosition(), Vector3(0, 5, 0), "the start of a one-node rail");
}

TEST_F(RunCameraRigTest, ALoopedRailIsCountedOnce)
{
    Ref<Game::PieceLayout> layout = PieceWithWaypoints({Vector3(0, 0, 0), Vector3(0, 0, 20)});
    Ref<PathNode> a = NodeAt(Vector3(0, 5, 0));
    Ref<PathNode> b = NodeAt(Vector3(10, 5, 0));
    PathNode::Link(a, b);
    // The chain has no end to stop at, so the walk has to notice its start. One segment with the
    // runner halfway gives f 0.5 from a; counting the way back as a second segment would give 2 *
    // 0.5 = 1 and put the camera at b.
    PathNode::Link(b, a);
    layout->CameraRailStart = a;
    m_Runner->get_transform()->set_position(Vector3(0, 0, 10));
    Frame(kFrame);
    // Only b follows the start before the chain comes round to it again.
    ExpectNear(CameraPosition(), PathNode::GetPoint(a, 0.5f), "the loop counted once");
}

// A rail that ends where the follow puts the camera behind a runner who
// turned while on it: the orbit kept turning meanwhile, so the camera
// leaves the rail's end without a jump.
TEST_F(RunCameraRigTest, LeavingARailAfterATurnTheCameraStepsOnFromTheRailsEnd)
{
    const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    m_Runner->get_transform()->set_rotation(turned);
    // Four seconds of frames let the smoothing settle, so the position read next is the follow
    // point for this heading.
    Frames(240);
    const Vector3 followPoint = CameraPosition();
    m_Runner->get_transform()->set_rotation(Quaternion::identity);
    Frames(240);
    // Without this distance the last check would prove nothing, as an orbit that had not turned
    // would also end near the follow point.
    ASSERT_GT(Vector3::Distance(CameraPosition(), followPoint), 5.0f) << "the two headings' follow points differ";

    // The runner stands at the piece's last waypoint, so the camera stands
    // at the rail's last node.
    Ref<Game::PieceLayout> layout = PieceWithWaypoints({Vector3(-20, 0, 0), Vector3(0, 0, 0)});
    Ref<PathNode> start = NodeAt(Vector3(0, 5, -8));
    Ref<PathNode> middle = NodeAt(Vector3(-6, 5, -6));
    PathNode::Link(start, middle);
    PathNode::Link(middle, NodeAt(followPoint));
    layout->CameraRailStart = start;
    m_Runner->get_transform()->set_rotation(turned);
    // The rail fixes the camera's place during these frames, while the orbit has time to reach the
    // new heading unseen.
    Frames(240);
    ExpectNear(CameraPosition(), followPoint, "the rail's end");

    // Without a current piece there is no rail, so the next frame places the camera from the
    // orbit. Had the orbit stayed at the old heading, the camera would jump by more than 5 units.
    m_Runner->CurrentPiece = nullptr;
    Frame(kFrame);
    EXPECT_LT(Vector3::Distance(CameraPosition(), followPoint), 0.05f) << "off the rail";
}

TEST_F(RunCameraRigTest, TheLayoutOffsetFollowsTheRunnerBetweenWaypointsAndHoldsWithoutASegment)
{
    Ref<Game::PieceLayout> layout = PieceWithWaypoints({Vector3(0, 0, 0), Vector3(0, 0, 20), Vector3(0, 0, 40)});
    // Two offsets for three waypoints: the first is left at zero and the third does not exist.
    // Halfway to (0, 2, 4) gives (0, 1, 2), and halfway on from it gives the same, since the
    // missing one counts as zero.
    layout->CameraOffsets = brisol::NewArray(brisol::ClassOf<Vector3>(), 2);
    layout->CameraOffsets->At<Vector3>(1) = Vector3(0, 2, 4);
    const struct
    {
        float z;
        Vector3 offset;
    } cases[] = {{10.0f, Vector3(0, 1, 2)}, {20.0f, Vector3(0, 2, 4)}, {30.0f, Vector3(0, 1, 2)}};
    for (const auto& c : cases)
    {
        m_Runner->get_transform()->set_position(Vector3(0, 0, c.z));
        rig->UpdateLayoutOffset();
        ExpectNear(rig->LayoutOffset, c.offset, "offsets interpolated, the third one missing");
    }

    // A single waypoint makes no segment to interpolate over, so the update has to leave the value
    // set by hand.
    PieceWithWaypoints({Vector3(0, 0, 0)});
    rig->LayoutOffset = Vector3(1, 2, 3);
    rig->UpdateLayoutOffset();
    ExpectNear(rig->LayoutOffset, Vector3(1, 2, 3), "one waypoint keeps the previous offset");
}

TEST_F(RunCameraRigTest, TheIntroSweepEndsSoonerWhenTheRunStartsBoosted)
{
    const struct
    {
        bool boosted;
        double seconds;
    } cases[] = {{true, 2.86}, {false, 4.76}};
    for (const auto& c : cases)
    {
        m_Controller->runTime = 0.5f;
        rig->IntroProgress = 0.0f;
        m_Runner->IsBoosted = c.boosted;
        double seconds = 0.0;
        // The limit of 10 seconds turns a sweep that never ends into a failed check instead of an
        // endless loop. The controller is disabled, so runTime stays at 0.5 and the intro is not
        // ended by the clock.
        while (rig->IntroProgress < 1.0f && seconds < 10.0)
        {
            Frame(kFrame);
            seconds += kFrame;
            EXPECT_TRUE(rig->get_IntroRunning());
        }
        // The tolerance is three frames of 1/60.
        EXPECT_NEAR(seconds, c.seconds, 0.05) << c.boosted;
        ExpectNear(CameraPosition(), rig->pivot->get_position() + rig->offset, "the sweep ends at the follow point");
    }
    m_Controller->runTime = 5.0f;
    Frame(kFrame);
    EXPECT_FALSE(rig->get_IntroRunning());
    // Once the run is past its intro the progress goes back to 0, ready for another sweep.
    EXPECT_FLOAT_EQ(rig->IntroProgress, 0.0f);
}

TEST_F(RunCameraRigTest, BeforeTheRunTheSweepsStartIsWhereTheCameraStands)
{
    // At run time 0 the sweep has not begun: the rig takes its start from the camera and does not
    // move it.
    m_Controller->runTime = 0.0f;
    rig->get_transform()->set_position(Vector3(7, 8, 9));
    Frame(kFrame);
    ExpectNear(rig->IntroStart, Vector3(7, 8, 9), "taken while the run has not begun");
    ExpectNear(CameraPosition(), Vector3(7, 8, 9), "left where it stood");
    EXPECT_TRUE(rig->get_IntroRunning());
}

// The rig begins to follow in the frame the run starts, when the run's time
// has begun already: the sweep still starts where the camera stood.
TEST_F(RunCameraRigTest, ASweepWithoutAFrameBeforeTheRunStartsWhereTheCameraStands)
{
    m_Controller->runTime = 1.0f / 60.0f;
    rig->get_transform()->set_position(Vector3(7, 8, 9));
    Frame(kFrame);
    ExpectNear(rig->IntroStart, Vector3(7, 8, 9), "the sweep's start");
    // One frame covers very little of the sweep, so a larger step would mean it had begun from
    // some other point.
    EXPECT_LT(Vector3::Distance(CameraPosition(), Vector3(7, 8, 9)), 0.01f) << "no jump toward the origin";
    EXPECT_TRUE(rig->IntroStarted);
    // Moved by hand to show that the start is not read again once IntroStarted is set.
    rig->get_transform()->set_position(Vector3(1, 2, 3));
    Frame(kFrame);
    ExpectNear(rig->IntroStart, Vector3(7, 8, 9), "taken once");
}

TEST_F(RunCameraRigTest, ABoostDriveCarriesTheCameraOnAndBrakesToAStop)
{
    m_Runner->Velocity = Vector3(0, 0, 35.0f);
    Frames(2);
    // The drive takes its speed from the runner's velocity at this moment, here 35 along +z.
    rig->StartDriving();
    EXPECT_FLOAT_EQ(rig->DriveSpeed, 35.0f);
    const Vector3 before = CameraPosition();
    const Vector3 forward = rig->get_transform()->get_forward();
    Frame(kFrame);
    // The speed drops before the move: 35 - 35/60 is about 34.42, and a sixtieth of that carries
    // the camera about 0.57 forward in this frame.
    ExpectNear(CameraPosition(), before + forward * ((35.0f - 35.0f / 60.0f) / 60.0f), "driven forward");
    rig->StopDrivingSoon();
    // Twelve frames are a fifth of a second. At the first frame's loss of about 0.58, a speed of
    // 35 would last some sixty frames, so the drive has to end much sooner once the stop is asked
    // for.
    for (int i = 0; i < 12; ++i)
        Frame(kFrame);
    EXPECT_FALSE(rig->Driving);
}
} // namespace
