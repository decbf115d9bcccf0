// The chaser's leap against what a run throws at it: a chaser gone while
// its leap is armed or under way, a second jump before the first leap.

#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "game/track/PieceTraits.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/FixtureStartController.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::PlayerCharacter;

constexpr double kFrame = 1.0 / 60.0;

class ChaserLeapHostileTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<FixtureStartController>();
        GameFrameTest::SetUp();
        runner = Make("Runner")->AddComponent<PlayerCharacter>();
        runner->minimumSpeed = 1.0f;
        scheme = Make("Input")->AddComponent<Game::SteeringInput>();
        controller = Make("GameController")->AddComponent<FixtureStartController>();
        controller->inputB = scheme;
        controller->links.hud = &hud;
        controller->links.ui = &ui;
        controller->links.records = &records;
        for (size_t piece = 0; piece < 12; ++piece)
            track[piece]->traits = {Game::kTraitJumpGap};
        Frame(kFrame);
        controller->PrepareRun();
        controller->StartRun();
        controller->start = track[0];
        runner->SetSpeed(10.0f);
        Frame(kFrame);
        // 10 away across x and y: the leap waits a second at the runner's speed.
        chaser = Make("Chaser")->AddComponent<Game::Chaser>();
        Frame(kFrame);
        const OrvexEngine::Vector3 path = runner->PathPoint;
        chaser->get_transform()->set_position(OrvexEngine::Vector3(path.x + 6.0f, path.y + 8.0f, path.z - 40.0f));
    }

    void Frames(double seconds)
    {
        for (double done = 0.0; done < seconds - 1e-9; done += kFrame)
            Frame(kFrame);
    }

    FixtureTrack track{12, 10.0f, 5};
    Ref<PlayerCharacter> runner;
    Ref<Game::SteeringInput> scheme;
    Ref<FixtureStartController> controller;
    Ref<Game::Chaser> chaser;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

// The chaser goes (its scene part unloaded) with its leap armed or in the
// air: the run goes on, and the runner's next jump over a gap asks
// nothing of it.
class ChaserGoneTest : public ChaserLeapHostileTest, public testing::WithParamInterface<double>
{
};

TEST_P(ChaserGoneTest, AChaserDestroyedAroundItsLeapLeavesTheRunGoing)
{
    scheme->jumpRequest = true;
    Frame(kFrame);
    ASSERT_TRUE(runner->IsJumping);
    ASSERT_TRUE(chaser->leapArmed);
    Frames(GetParam());
    ASSERT_TRUE(chaser->leapArmed || chaser->leaping);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(chaser->get_gameObject().Get()));
    Frames(0.5);
    runner->IsJumping = false;
    scheme->jumpRequest = true;
    Frames(0.5);
    EXPECT_FALSE(scheme->jumpRequest);
    const std::vector<std::string> errors = MessagesOfType(kLogTypeException);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Moments, ChaserGoneTest, testing::Values(0.0, 1.2),
                         [](const testing::TestParamInfo<double>& info)
                         { return std::string(info.param == 0.0 ? "Armed" : "InTheAir"); });
} // namespace
