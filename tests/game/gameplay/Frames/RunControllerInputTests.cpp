// The run controller and the runner with the active control scheme: the
// steering handed to the runner, the jump and slide requests and the turns
// taken at junctions, over a fixture track of straight pieces.

#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "game/track/PieceTraits.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/FixtureStartController.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A scheme whose tilt the test sets.
class TiltedSteering : public Game::SteeringInput
{
    BRISOL_CLASS(TiltedSteering, Game::SteeringInput)

public:
    float ReadAxis() override { return axis; }
    float axis = 0.0f;
};
} // namespace

BRISOL_REGISTER(TiltedSteering, "Bilm", "Tests")
void TiltedSteering::Bind(brisol::ClassBuilder<TiltedSteering>&) {}

namespace
{
using Game::GameController;
using Game::PlayerCharacter;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 10.0f;
// The left turn piece begins 40 units down the track.
constexpr size_t kJunction = 4;

class RunControllerInputTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<TiltedSteering, FixtureStartController>();
        GameFrameTest::SetUp();
        runner = Make("Runner")->AddComponent<PlayerCharacter>();
        runner->minimumSpeed = 1.0f;
        scheme = Make("Input")->AddComponent<TiltedSteering>();
        controller = Make("GameController")->AddComponent<FixtureStartController>();
        controller->inputB = scheme;
        controller->links.hud = &hud;
        controller->links.ui = &ui;
        controller->links.records = &records;
        track[kJunction]->leftTurn = true;
        Frame(kFrame);
        controller->PrepareRun();
        controller->StartRun();
        controller->start = track[0];
        runner->SetSpeed(kSpeed);
        Frame(kFrame);
    }

    float SecondsToJunction()
    {
        return (10.0f * static_cast<float>(kJunction) - runner->get_transform()->get_position().z) / kSpeed;
    }

    // Frames until the runner stands on the junction piece.
    void RunOntoTheJunction()
    {
        for (int frames = 0; frames < 600 && runner->CurrentPiece != track[kJunction]; ++frames)
            Frame(kFrame);
        ASSERT_EQ(runner->CurrentPiece, track[kJunction]);
    }

    FixtureTrack track{12, 10.0f, 5};
    brisol::Ref<PlayerCharacter> runner;
    brisol::Ref<TiltedSteering> scheme;
    brisol::Ref<FixtureStartController> controller;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

// A turn asked for 1.1 s before the junction has lapsed when the runner
// gets there; one asked for 0.5 s before turns it there.
TEST_F(RunControllerInputTest, ATurnRequestLapsesAfterOneSecond)
{
    while (SecondsToJunction() > 1.1f)
        Frame(kFrame);
    scheme->StepLeft(false);
    RunOntoTheJunction();
    Frame(kFrame);
    EXPECT_EQ(controller->lastTurnPiece, nullptr);
    EXPECT_FALSE(scheme->turnLeftRequest || scheme->recentTurn);
}

// The turn is announced, as a left one.
TEST_F(RunControllerInputTest, ATurnRequestWithinTheSecondTurnsAtTheJunction)
{
    std::vector<bool> announced;
    GameController::TurnTaken.Add(brisol::MakeClosure<Game::TurnTakenHandler>(
        [](std::vector<bool>* seen, bool left) { seen->push_back(left); }, &announced));
    while (SecondsToJunction() > 0.5f)
        Frame(kFrame);
    scheme->StepLeft(false);
    RunOntoTheJunction();
    Frame(kFrame);
    EXPECT_EQ(controller->lastTurnPiece, track[kJunction]);
    EXPECT_FALSE(scheme->turnLeftRequest);
    EXPECT_TRUE(scheme->recentTurn);
    EXPECT_EQ(announced, std::vector<bool>{true});
}

// While boosted the runner turns by itself at a junction.
TEST_F(RunControllerInputTest, ABoostedRunnerTurnsByItself)
{
    runner->StartBoost(10.0f);
    ASSERT_TRUE(runner->IsBoosted);
    RunOntoTheJunction();
    Frame(kFrame);
    EXPECT_EQ(controller->lastTurnPiece, track[kJunction]);
    EXPECT_TRUE(runner->TurnLeftRequested);
}

// On a two-way fork the boosted runner takes either way.
TEST_F(RunControllerInputTest, ABoostedRunnerTakesEitherWayOfAFork)
{
    track[kJunction]->twoWay = true;
    std::vector<bool> announced;
    GameController::TurnTaken.Add(brisol::MakeClosure<Game::TurnTakenHandler>(
        [](std::vector<bool>* seen, bool left) { seen->push_back(left); }, &announced));
    RunOntoTheJunction();
    runner->StartBoost(10.0f);
    ASSERT_TRUE(runner->IsBoosted);
    // Each arrival at the fork draws again: the runner is held on it.
    runner->SetSpeed(0.0f);
    for (int frames = 0; frames < 30 && runner->CurrentPiece == track[kJunction]; ++frames)
    {
        controller->lastTurnPiece = nullptr;
        Frame(kFrame);
        runner->SetSpeed(0.0f);
    }
    ASSERT_GE(announced.size(), 20u);
    EXPECT_NE(std::count(announced.begin(), announced.end(), true), 0);
    EXPECT_NE(std::count(announced.begin(), announced.end(), false), 0);
}

// A jump request becomes a jump; one the runner cannot take now waits, but
// no longer than half a second.
TEST_F(RunControllerInputTest, JumpRequestsWaitHalfASecondAtMost)
{
    scheme->jumpRequest = true;
    Frame(kFrame);
    EXPECT_TRUE(runner->IsJumping);
    EXPECT_FALSE(scheme->jumpRequest);

    // The default pull lifts the runner for good: it never lands to jump
    // again.
    scheme->jumpRequest = true;
    for (int frames = 0; frames < 24; ++frames)
        Frame(kFrame);
    EXPECT_TRUE(scheme->jumpRequest);
    for (int frames = 0; frames < 12; ++frames)
        Frame(kFrame);
    EXPECT_FALSE(scheme->jumpRequest);
}

// The chaser stands 6 across, 8 up and 40 back from the runner's path: 10
// units away across x and y, which the leap's wait is measured over.
class ChaserLeapTest : public RunControllerInputTest
{
protected:
    void SetUp() override
    {
        RunControllerInputTest::SetUp();
        chaser = Make("Chaser")->AddComponent<Game::Chaser>();
        Frame(kFrame);
        ASSERT_EQ(runner->CurrentPiece, track[0]);
        const OrvexEngine::Vector3 path = runner->PathPoint;
        chaser->get_transform()->set_position(OrvexEngine::Vector3(path.x + 6.0f, path.y + 8.0f, path.z - 40.0f));
    }

    void Jump()
    {
        scheme->jumpRequest = true;
        Frame(kFrame);
        ASSERT_TRUE(runner->IsJumping);
        ASSERT_FALSE(scheme->jumpRequest);
    }

    brisol::Ref<Game::Chaser> chaser;
};

struct GapCase
{
    const char* where;
    size_t gapPiece;
    bool armsTheLeap;
};

void PrintTo(const GapCase& gapCase, std::ostream* out)
{
    *out << gapCase.where;
}

class ChaserLeapOverGapTest : public ChaserLeapTest, public testing::WithParamInterface<GapCase>
{
};

// A gap on the runner's piece or the next one arms the leap for when the
// chaser has come the 10 units at the runner's speed; a gap further on
// leaves the chaser running.
TEST_P(ChaserLeapOverGapTest, AJumpArmsTheLeapOnlyOverAGap)
{
    track[GetParam().gapPiece]->traits = {Game::kTraitJumpGap};
    Jump();
    EXPECT_FALSE(chaser->leaping);
    EXPECT_EQ(chaser->leapArmed, GetParam().armsTheLeap);
    if (GetParam().armsTheLeap)
    {
        EXPECT_NEAR(chaser->leapDelay, 10.0f / runner->Velocity.get_magnitude(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, ChaserLeapOverGapTest,
                         testing::Values(GapCase{"OnThePiece", 0, true}, GapCase{"OnTheNextPiece", 1, true},
                                         GapCase{"TwoPiecesOn", 2, false}),
                         [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.where); });

// A runner without speed gives no wait to measure: the chaser leaps at once
// instead of being armed for ever.
TEST_F(ChaserLeapTest, AStandingRunnersJumpOverAGapHasTheChaserLeapAtOnce)
{
    track[0]->traits = {Game::kTraitJumpGap};
    runner->minimumSpeed = 0.0f;
    runner->SetSpeed(0.0f);
    Jump();
    EXPECT_EQ(runner->Velocity.get_magnitude(), 0.0f);
    EXPECT_TRUE(chaser->leaping);
    EXPECT_FALSE(chaser->leapArmed);
}

// The tilt reaches the runner smoothed: after the warm-up its lateral input
// closes in on the scheme's steering value.
TEST_F(RunControllerInputTest, TheSteeringReachesTheRunnerSmoothed)
{
    scheme->sensitivity = 0.5f;
    scheme->axis = 0.2f;
    for (int frames = 0; frames < 10; ++frames)
        Frame(kFrame);
    const float early = runner->LateralInput;
    EXPECT_LT(early, 0.0f);
    EXPECT_GT(early, -0.8f);
    for (int frames = 0; frames < 90; ++frames)
        Frame(kFrame);
    EXPECT_NEAR(runner->LateralInput, -0.8f, 0.02f);
    EXPECT_NEAR(runner->PreviousLateralInput, runner->LateralInput, 0.02f);
}
} // namespace
