// The held power-up of the run controller and the power-up types acting on
// the runner, over a fixture track.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/PowerUpTypes.h"
#include "game/gameplay/RunController.h"
#include "game/objects/TouchControlScheme.h"
#include "platform/brisol/New.h"
#include "scriptapi/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
using Game::GameController;
using OrvexEngine::Time;

// A piece whose definition blocks actions (and restricts power-ups).
class BlockingPiece : public FixturePiece
{
public:
    bool IsActionBlocking() const override { return true; }
};

class PowerUpTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        controller = Make("GameController")->AddComponent<GameController>();
        runner->minimumSpeed = 1.0f;
        // The controller links itself with the scene's runner when it
        // starts; the runner keeps answering to the recording link.
        Step();
        runner->run = &run;
        StartOn(track[0], 12.0f);
        Step();
    }

    void TearDown() override
    {
        Time::set_timeScale(1.0f);
        RunnerFrameTest::TearDown();
    }

    template <typename T>
    brisol::Ref<T> Held(int32_t kind)
    {
        brisol::Ref<T> powerUp = brisol::New<T>();
        powerUp->Kind = kind;
        controller->heldPowerUp = powerUp;
        runner->powerMeter = static_cast<float>(runner->powerMeterMaximum);
        return powerUp;
    }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<GameController> controller;
};

// A running power-up is kept; without a power-up to ready the meter starts
// again instead of staying full.
TEST_F(PowerUpTest, ReadyPowerUpKeepsARunningOneAndEmptiesTheMeterWithoutOne)
{
    brisol::Ref<Game::MagnetPowerUp> running = Held<Game::MagnetPowerUp>(0);
    running->Active = true;
    controller->ReadyPowerUp();
    EXPECT_EQ(controller->heldPowerUp, running);
    EXPECT_EQ(runner->powerMeter, static_cast<float>(runner->powerMeterMaximum));

    controller->heldPowerUp = nullptr;
    controller->ReadyPowerUp();
    EXPECT_TRUE(controller->heldPowerUp.IsNull());
    EXPECT_EQ(runner->powerMeter, 0.0f);
}

// While boosted kind 3 is refused; on a piece that restricts power-ups
// kind 0 still goes; nothing goes before the meter is full.
TEST_F(PowerUpTest, TheRunDecidesWhichKindsActivate)
{
    brisol::Ref<Game::ScorePowerUp> score = Held<Game::ScorePowerUp>(3);
    runner->IsBoosted = true;
    controller->TryActivatePowerUp();
    EXPECT_FALSE(score->Active);
    EXPECT_EQ(runner->Score, 0);
    runner->IsBoosted = false;

    BlockingPiece blocking;
    blocking.points = track[0]->points;
    runner->CurrentPiece = &blocking;
    brisol::Ref<Game::MagnetPowerUp> magnet = Held<Game::MagnetPowerUp>(0);
    runner->powerMeter = 10.0f;
    controller->TryActivatePowerUp();
    EXPECT_FALSE(magnet->Active) << "the meter is not full";
    runner->powerMeter = static_cast<float>(runner->powerMeterMaximum);
    controller->TryActivatePowerUp();
    EXPECT_TRUE(magnet->Active);
    EXPECT_TRUE(runner->IsPowerUpActive(3));
    EXPECT_TRUE(controller->tutorialPowerUpUsed);
    runner->CurrentPiece = track[0];
}

// In a fixed-speed section the boost power-up does nothing at all and stays
// ready; outside one it boosts and ends with the boost.
TEST_F(PowerUpTest, TheBoostPowerUpWaitsOutAFixedSpeedSection)
{
    brisol::Ref<Game::BoostPowerUp> boost = Held<Game::BoostPowerUp>(2);
    runner->IsFixedSpeed = true;
    boost->Activate();
    EXPECT_FALSE(boost->Active);
    EXPECT_FALSE(runner->IsBoosted);
    EXPECT_EQ(controller->heldPowerUp, boost);

    runner->IsFixedSpeed = false;
    boost->Activate();
    EXPECT_TRUE(boost->Active);
    EXPECT_TRUE(runner->IsBoosted);
    EXPECT_TRUE(boost->KeepRunning());
    runner->EndPowerUp(4);
    controller->EndHeldPowerUp();
    EXPECT_FALSE(boost->Active);
    EXPECT_TRUE(controller->heldPowerUp.IsNull());
    EXPECT_EQ(runner->powerMeter, 0.0f);
}

// The clearing walk stops once the pieces passed reach 35 units: with
// pieces of 20 it reaches two, one a frame.
TEST_F(PowerUpTest, ClearAheadReachesPiecesUntil35Units)
{
    FixtureTrack short_{5, 20.0f, 2};
    std::vector<Game::RunnerTrackPiece*> reached;
    runner->StartCoroutine(Game::ClearAheadPowerUp::ClearPieces(
        short_[0], 35.0f, [&](Game::RunnerTrackPiece* piece) { reached.push_back(piece); }));
    EXPECT_EQ(reached.size(), 1u);
    Step(5);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[1], short_[1]);
}

// A track looping on one empty piece never adds up to the depth: the walk
// still ends instead of going round for ever.
TEST_F(PowerUpTest, ClearingALoopOfEmptyPiecesEnds)
{
    FixturePiece loop;
    loop.length = 0.0f;
    loop.next = &loop;
    int visits = 0;
    runner->StartCoroutine(
        Game::ClearAheadPowerUp::ClearPieces(&loop, 35.0f, [&](Game::RunnerTrackPiece*) { ++visits; }));
    Step(4200);
    const int ended = visits;
    Step(10);
    EXPECT_EQ(visits, ended);
    EXPECT_LE(visits, 4096);
}

// Slow time of 15 s runs at half speed: the meter rests for 7.5 game
// seconds, and time speeds up again after them.
TEST_F(PowerUpTest, SlowTimeOf15RestsTheMeterFor7AndAHalfSeconds)
{
    brisol::Ref<Game::SlowTimePowerUp> slow = Held<Game::SlowTimePowerUp>(5);
    slow->Value = 15.0;
    const float now = Time::get_time();
    slow->Activate();
    EXPECT_EQ(Time::get_timeScale(), 0.5f);
    EXPECT_NEAR(runner->powerMeterCooldownEnd - now, 7.5f, 1e-4f);
    EXPECT_TRUE(slow->KeepRunning());
    Step(60 * 15 + 5);
    EXPECT_EQ(Time::get_timeScale(), 1.0f);
    EXPECT_FALSE(slow->KeepRunning());
    EXPECT_FALSE(slow->Active);
}

// Slow time of no time, less or no number ends at once instead of leaving
// the rest of the run at half speed with the power-up running for good.
TEST_F(PowerUpTest, SlowTimeWithoutADurationLeavesTheGameAtFullSpeed)
{
    for (const double value : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        brisol::Ref<Game::SlowTimePowerUp> slow = Held<Game::SlowTimePowerUp>(5);
        slow->Value = value;
        slow->Activate();
        Step(3);
        EXPECT_EQ(Time::get_timeScale(), 1.0f) << value;
        EXPECT_FALSE(slow->KeepRunning()) << value;
        Time::set_timeScale(1.0f);
    }
}

// A full meter readies the power-up once and pays 500 points; during the
// cooldown charging does nothing.
TEST_F(PowerUpTest, AFullMeterReadiesOnceAndTheCooldownHoldsIt)
{
    runner->powerMeter = 45.0f;
    runner->ChargePowerMeter(10.0f);
    runner->ChargePowerMeter(10.0f);
    EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), "ReadyPowerUp"), 1);
    EXPECT_EQ(runner->Score, 500);
    EXPECT_EQ(runner->powerMeter, 65.0f);

    runner->ResetPowerMeter();
    runner->SetPowerMeterCooldown(1.0f);
    runner->ChargePowerMeter(10.0f);
    EXPECT_EQ(runner->powerMeter, 0.0f);
}

// The touch scheme the controller takes at its start is the one a double
// tap reaches: two touch-begins 0.15 s apart use the ready power-up, one
// alone does not (the controller's frame ticks the scheme's tap timers).
TEST_F(PowerUpTest, ADoubleTapOnTheControllersTouchSchemeUsesTheReadyPowerUp)
{
    const brisol::Ref<Game::TouchControlScheme> scheme = Make("Touch")->AddComponent<Game::TouchControlScheme>();
    controller->inputB = scheme;
    controller->ChooseActiveInput();
    brisol::Ref<Game::MagnetPowerUp> magnet = Held<Game::MagnetPowerUp>(0);

    scheme->OnTouchBegan(100.0f, 100.0f);
    Step(30);
    EXPECT_FALSE(magnet->Active) << "a single tap";

    scheme->OnTouchBegan(100.0f, 100.0f);
    Step(9);
    scheme->OnTouchBegan(100.0f, 100.0f);
    EXPECT_TRUE(magnet->Active);
    EXPECT_TRUE(controller->tutorialPowerUpUsed);
}
} // namespace
