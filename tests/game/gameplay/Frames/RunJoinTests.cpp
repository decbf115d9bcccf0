// The run controller and the runner together on the player loop: the
// controller finds the runner and the schemes when it starts and each asks
// the other through its link, over a fixture track of straight pieces.

#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/FixtureStartController.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/gameplay/Frames/FixtureStartController.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

namespace
{
using Game::GameController;
using Game::PlayerCharacter;

constexpr double kFrame = 1.0 / 60.0;

class RunJoinTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<FixtureStartController>();
        GameFrameTest::SetUp();
        runner = Make("Runner")->AddComponent<PlayerCharacter>();
        otherScheme = Make("KeyInput")->AddComponent<Game::SteeringInput>();
        scheme = Make("Input")->AddComponent<Game::SteeringInput>();
        rig = Make("CameraRig")->AddComponent<Game::CameraRig>();
        rig->pivot = Make("Pivot")->get_transform();
        controller = Make("GameController")->AddComponent<FixtureStartController>();
        controller->inputA = otherScheme;
        controller->inputB = scheme;
        controller->links.hud = &hud;
        controller->links.ui = &ui;
        controller->links.records = &records;
        Frame(kFrame);
    }

    // A started run on the fixture track's first piece at `speed`.
    void StartRunOn(FixturePiece* first, float speed)
    {
        controller->PrepareRun();
        controller->StartRun();
        controller->start = first;
        runner->SetSpeed(speed);
        Frame(kFrame);
    }

    float RunnerZ() { return runner->get_transform()->get_position().z; }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(kFrame);
    }

    FixtureTrack track{40, 10.0f, 5};
    brisol::Ref<PlayerCharacter> runner;
    brisol::Ref<Game::SteeringInput> otherScheme;
    brisol::Ref<Game::SteeringInput> scheme;
    brisol::Ref<Game::CameraRig> rig;
    brisol::Ref<FixtureStartController> controller;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

TEST_F(RunJoinTest, StartLinksTheRunnerAndTheActiveSchemeWithTheController)
{
    EXPECT_EQ(controller->links.runner, &controller->runnerLink);
    EXPECT_EQ(controller->runnerLink.Runner(), runner.Get());
    EXPECT_EQ(runner->run, static_cast<Game::RunnerRunLink*>(controller.Get()));
    EXPECT_EQ(scheme->target, static_cast<Game::SteeringTarget*>(controller.Get()));
    EXPECT_EQ(rig->run, static_cast<Game::RunnerRunLink*>(controller.Get()));
    EXPECT_EQ(controller->links.camera, static_cast<Game::RunCameraLink*>(rig.Get()));
    // The rig follows only as the scene's setting says.
    EXPECT_FALSE(rig->run->get_cameraFollow());
    controller->cameraFollowFlag = true;
    EXPECT_TRUE(rig->run->get_cameraFollow());
}

// The touch scheme steers; the other one is switched off with its object and
// never hears of the run, even when a new run links the parts again.
TEST_F(RunJoinTest, TheSecondSchemeSteersAndTheFirstIsSwitchedOffWithItsObject)
{
    EXPECT_EQ(controller->activeInput.Get(), scheme.Get());
    EXPECT_TRUE(scheme->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(otherScheme->get_enabled());
    EXPECT_FALSE(otherScheme->get_gameObject()->get_activeSelf());
    controller->PrepareRun();
    EXPECT_EQ(otherScheme->target, nullptr);
    EXPECT_EQ(scheme->target, static_cast<Game::SteeringTarget*>(controller.Get()));
}

// The resume puts the rig behind the runner at the same distance and height
// from its pivot.
TEST_F(RunJoinTest, TheResumePutsTheRigBehindTheRunner)
{
    using OrvexEngine::Vector3;
    StartRunOn(track[0], 12.0f);
    Step(5);
    controller->Pause();
    const Vector3 centre(0.0f, 2.0f, 30.0f);
    rig->pivot->set_position(centre);
    rig->get_transform()->set_position(centre + Vector3(4.0f, 3.0f, 3.0f));
    const Vector3 forward = runner->get_transform()->get_forward();
    controller->Resume();
    const Vector3 at = rig->get_transform()->get_position();
    const Vector3 expected = centre - forward * 5.0f + Vector3(0.0f, 3.0f, 0.0f);
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
}

// The runner leaves the start piece and crosses pieces, and the controller
// counts the ground it covered as distance and score.
TEST_F(RunJoinTest, TheRunnerMovesAlongThePiecesAndTheDistanceGrows)
{
    StartRunOn(track[0], 12.0f);
    EXPECT_FALSE(runner->IsWaitingToStart);
    Step(2);
    const float startZ = RunnerZ();
    const float startDistance = controller->distance;
    Step(120);
    EXPECT_GT(RunnerZ() - startZ, 20.0f);
    ASSERT_NE(runner->CurrentPiece, nullptr);
    EXPECT_GE(static_cast<FixturePiece*>(runner->CurrentPiece)->index, 2);
    EXPECT_GT(controller->distance, startDistance + 20.0f);
    EXPECT_GT(runner->Score, 0);
    EXPECT_GE(controller->links.runner->CurrentPieceId(), 0);
    EXPECT_TRUE(controller->HasCurrentPiece());
}

TEST_F(RunJoinTest, APauseStopsTheRunnerAndTheDistance)
{
    StartRunOn(track[0], 12.0f);
    Step(10);
    controller->Pause();
    const float z = RunnerZ();
    const float distance = controller->distance;
    const int32_t score = runner->Score;
    Step(30);
    EXPECT_EQ(RunnerZ(), z);
    EXPECT_EQ(controller->distance, distance);
    EXPECT_EQ(runner->Score, score);
    EXPECT_TRUE(controller->IsPaused());
    EXPECT_TRUE(runner->run->get_paused());
}

// The runner's death reaches the controller through its link; the
// controller ends the run and shows the run-over prompt once.
TEST_F(RunJoinTest, ADeathEndsTheRunThroughTheController)
{
    StartRunOn(track[0], 12.0f);
    Step(10);
    EXPECT_FALSE(controller->IsOutOfRun());
    // Off the ground the runner falls and dies of the fall (cause 0).
    runner->gravity = -30.0f;
    runner->SnapsToGround = false;
    for (int frames = 0; frames < 240 && !controller->runOverHandled; ++frames)
        Frame(kFrame);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_EQ(runner->DeathCause, 0);
    EXPECT_EQ(controller->runState, 2);
    EXPECT_EQ(ui.revivePrompts, std::vector<int32_t>{1});
    EXPECT_EQ(records.runCounter, 1);
    // An ended run is still on screen; back in the menu no run goes on.
    EXPECT_FALSE(controller->IsOutOfRun());
    controller->ReturnToMenu();
    EXPECT_TRUE(controller->IsOutOfRun());
}
// A runner destroyed mid-run is absent to the controller: its frames, the
// chaser's following included, go on without an error and the link
// answers as for no runner.
TEST_F(RunJoinTest, ADestroyedRunnerIsAbsentToTheController)
{
    Make("Chaser")->AddComponent<Game::Chaser>();
    StartRunOn(track[0], 12.0f);
    Step(10);
    OrvexEngine::Object::DestroyImmediate(runner->get_gameObject());
    m_Log.Take();
    Step(10);
    for (const LogCapture::Entry& entry : m_Log.Take())
        EXPECT_TRUE(entry.type != kLogTypeError && entry.type != kLogTypeException) << entry.message;
    EXPECT_EQ(controller->runnerLink.Runner(), nullptr);
    EXPECT_EQ(controller->links.runner->CurrentPieceId(), -1);
    EXPECT_FALSE(controller->HasCurrentPiece());
}

// What the services and the track read by name off the scene's controller
// and runner answers their own state.
TEST_F(RunJoinTest, MembersReadByNameAnswerTheRunState)
{
    namespace Q = Game::GameplayQueries;
    const auto found = Q::FindComponent(Q::kGameControllerClass);
    ASSERT_EQ(found.Get(), static_cast<OrvexEngine::MonoBehaviour*>(controller.Get()));
    controller->reviveBaseCost = 4;
    EXPECT_EQ(Q::IntField(found, Q::kBaseReviveCostField), 4);
    EXPECT_EQ(Q::Int(found, "GetDeviceTier"), controller->GetDeviceTier());
    EXPECT_TRUE(Q::Bool(found, "IsOutOfRun"));
    StartRunOn(track[0], 12.0f);
    EXPECT_FALSE(Q::Bool(found, "IsOutOfRun"));

    const auto player = Q::FindComponent(Q::kPlayerCharacterClass);
    ASSERT_EQ(player.Get(), static_cast<OrvexEngine::MonoBehaviour*>(runner.Get()));
    EXPECT_FALSE(Q::Bool(player, "get_HasDistanceMultiplier"));
    runner->HasDistanceMultiplier = true;
    EXPECT_TRUE(Q::Bool(player, "get_HasDistanceMultiplier"));
}

// The schemes' target answers from the run: the runner's piece once it runs
// on one, the pause, the run's end, and debug gems go to the runner.
TEST_F(RunJoinTest, TheSchemesTargetFollowsTheRun)
{
    Game::SteeringTarget& target = *controller;
    EXPECT_FALSE(target.HasCurrentPiece());
    StartRunOn(track[0], 12.0f);
    Step(2);
    EXPECT_TRUE(target.HasCurrentPiece());
    EXPECT_FALSE(target.IsRunOver());
    EXPECT_FALSE(target.IsPaused());
    target.AddGems(3);
    EXPECT_EQ(runner->RunGems, 3);
    controller->Pause();
    EXPECT_TRUE(target.IsPaused());
}
} // namespace
