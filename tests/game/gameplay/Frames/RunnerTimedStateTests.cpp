#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "game/gameplay/RunTuning.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class RunnerTimedStateTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        HazardFrameTest::SetUp();
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 12.0f);
        Step();
    }

    FixtureTrack track{40, 40.0f, 8};
};

// A boost starts only on a running runner that is not boosted already.
TEST_F(RunnerTimedStateTest, StartBoostIsRefusedWhileBoostedStoppedOrDead)
{
    struct Case
    {
        const char* what;
        bool boosted, stopped, dead;
    };
    for (const Case c : {Case{"boosted", true, false, false}, Case{"stopped", false, true, false},
                         Case{"dead", false, false, true}})
    {
        runner->IsBoosted = c.boosted;
        runner->IsStopped = c.stopped;
        runner->IsDead = c.dead;
        runner->boostTime = 1.0f;
        runner->StartBoost(30.0f);
        EXPECT_EQ(runner->boostTime, 1.0f) << c.what;
        EXPECT_EQ(runner->IsBoosted, c.boosted) << c.what;
    }
}

// The speed ramps down from the brake threshold on, towards the speed before
// the boost but never below 14; the boost ends 2 s after its time runs out.
TEST_F(RunnerTimedStateTest, TheBoostBrakesFromTheWarningTimeToAtLeast14)
{
    brisol::Ref<Game::RunTuning> tuning = Make("Tuning")->AddComponent<Game::RunTuning>();
    tuning->boostBrakeThreshold = 3.0f;
    runner->StartBoost(10.0f);
    ASSERT_TRUE(runner->IsBoosted);
    runner->SetSpeed(20.0f);
    Step(10);
    EXPECT_FLOAT_EQ(runner->GetSpeed(), 20.0f) << "no braking before the warning time";
    runner->SetBoostTime(2.9f);
    Step(1);
    EXPECT_NEAR(runner->GetSpeed(), 20.0f - 5.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(runner->blinkRunning || runner->flashMaterial.IsNull());
    float lowest = 20.0f;
    for (int i = 0; i < 120; ++i)
    {
        Step();
        lowest = std::min(lowest, runner->GetSpeed());
    }
    EXPECT_NEAR(lowest, 14.0f, 1e-3f);
    runner->SetBoostTime(0.0f);
    Step(1);
    EXPECT_TRUE(runner->boostEnding);
    Step(125);
    EXPECT_FALSE(runner->IsBoosted);
    EXPECT_FALSE(runner->boostEnding);
    EXPECT_NEAR(runner->GetSpeed(), 14.0f, 1e-3f);
}

// In the tutorial a boost lasts 110 s whatever is asked, and the run is told.
TEST_F(RunnerTimedStateTest, ATutorialBoostLasts110Seconds)
{
    run.tutorial = true;
    runner->StartBoost(5.0f);
    EXPECT_FLOAT_EQ(runner->BoostTimeRemaining(), 110.0f);
    EXPECT_NE(std::find(run.calls.begin(), run.calls.end(), "MarkTutorialBoostUsed"), run.calls.end());
}

// The run speed doubles in a boost (2.5 times with the high factor); the
// raised limit adds nothing without the registry's bonus.
TEST_F(RunnerTimedStateTest, TheRunSpeedFollowsTheBoost)
{
    runner->baseSpeed = 10.0f;
    EXPECT_FLOAT_EQ(runner->GetRunSpeed(), 10.0f);
    runner->IsBoosted = true;
    EXPECT_FLOAT_EQ(runner->GetRunSpeed(), 20.0f);
    runner->BoostFactorHigh = true;
    EXPECT_FLOAT_EQ(runner->GetRunSpeed(), 25.0f);
}

// A magnet started while one runs only takes the new time; it ends when
// the time is up.
TEST_F(RunnerTimedStateTest, ARestartedMagnetOnlyResetsItsTime)
{
    runner->StartMagnet(1.0f);
    Step(30);
    runner->StartMagnet(1.0f);
    EXPECT_FLOAT_EQ(runner->magnetTime, 1.0f);
    Step(50);
    EXPECT_TRUE(runner->IsPowerUpActive(3));
    Step(12);
    EXPECT_FALSE(runner->IsPowerUpActive(3));
    EXPECT_FALSE(runner->MagnetFlag);
}

// The kinds answer their own states: 7 is the protection, 5 is no kind.
TEST_F(RunnerTimedStateTest, IsPowerUpActiveAnswersByKind)
{
    runner->HasProtection = true;
    runner->HasHitShield = false;
    EXPECT_TRUE(runner->IsPowerUpActive(7));
    EXPECT_FALSE(runner->IsPowerUpActive(5));
    runner->HasProtection = false;
    runner->HasHitShield = true;
    EXPECT_FALSE(runner->IsPowerUpActive(7));
    runner->StartStumbleGuard();
    EXPECT_TRUE(runner->IsPowerUpActive(8));
    runner->IsBoosted = true;
    EXPECT_TRUE(runner->IsPowerUpActive(4));
    runner->EndPowerUp(-1);
    for (int kind : {3, 4, 7, 8})
        EXPECT_FALSE(runner->IsPowerUpActive(kind)) << kind;
    EXPECT_FALSE(runner->HasHitShield);
}

// Protection blinks in its last 2 s and ends 2 s after its time is up.
TEST_F(RunnerTimedStateTest, ProtectionEndsTwoSecondsAfterItsTime)
{
    runner->StartProtection(1.0f);
    EXPECT_TRUE(runner->IsProtected());
    Step(62);
    EXPECT_TRUE(runner->protectionEnding);
    EXPECT_TRUE(runner->HasProtection);
    Step(125);
    EXPECT_FALSE(runner->HasProtection);
    EXPECT_FALSE(runner->protectionShown);
    EXPECT_FALSE(runner->protectionEnding);
}

// The flash material joins the model's, pulses at rate 2, then 9 after 3.5
// units, and leaves again with its colour back to white.
TEST_F(RunnerTimedStateTest, TheBlinkSpeedsUpAfterThreeAndAHalfUnits)
{
    auto material = [this](const char* name) {
        brisol::Ref<OrvexEngine::Material> m =
            brisol::New<OrvexEngine::Material>(Text("Shader \"Test/Plain\" { SubShader { Pass { } } }"));
        m->set_name(Text(name));
        return m;
    };
    runner->modelRenderer->set_sharedMaterial(material("body"));
    runner->flashMaterial = material("flash");
    runner->StartBlink();
    Step(1);
    ASSERT_EQ(runner->modelRenderer->get_sharedMaterials()->GetLength(), 2u);
    EXPECT_EQ(runner->blinkRate, 2.0f);
    for (int frame = 0; runner->blinkTime <= 3.5f; ++frame)
    {
        ASSERT_LT(frame, 200) << runner->blinkTime;
        EXPECT_EQ(runner->blinkRate, 2.0f);
        Step(1);
    }
    EXPECT_EQ(runner->blinkRate, 9.0f);
    EXPECT_NEAR(runner->flashMaterial->get_color().a, OrvexEngine::Mathf::PingPong(runner->blinkTime, 0.55f), 1e-5f);
    runner->StopBlink();
    Step(1);
    EXPECT_EQ(runner->modelRenderer->get_sharedMaterials()->GetLength(), 1u);
    EXPECT_FALSE(runner->blinkRunning);
}
} // namespace
