#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "game/gameplay/RunnerSteps.h"
#include "scriptapi/RenderSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using Game::kSectionHazardLayer;
using Game::kSectionLayer;
using OrvexEngine::RenderSettings;

class RunnerSectionTest : public HazardFrameTest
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

// The target lateral speed is 5.5 times the root of the tilt, the tilt held
// to ±4: full tilt gives 11 either way.
TEST_F(RunnerSectionTest, TiltSetsTheLateralSpeedUpTo11)
{
    struct Case
    {
        float tilt;
        float velocity;
    };
    for (const Case c : {Case{4.0f, 11.0f}, Case{16.0f, 11.0f}, Case{-9.0f, -11.0f}, Case{1.0f, 5.5f}, Case{0.0f, 0.0f}})
    {
        runner->lateralOffset = runner->lateralVelocity = 0.0f;
        runner->SteerInSection(c.tilt, 0.1f);
        EXPECT_FLOAT_EQ(runner->lateralVelocity, c.velocity) << c.tilt;
    }
}

// A tilt that is not a number steers nowhere and keeps the offset a number.
TEST_F(RunnerSectionTest, ABrokenTiltKeepsTheOffset)
{
    runner->lateralOffset = 2.0f;
    for (float tilt : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        runner->SteerInSection(tilt, 1.0f / 60.0f);
        EXPECT_TRUE(std::isfinite(runner->lateralOffset));
        EXPECT_TRUE(std::isfinite(runner->lateralVelocity));
    }
}

// However long the runner leans, the offset stays inside ±5.5 and at the
// edge the lateral speed can only lead back.
TEST_F(RunnerSectionTest, TheOffsetNeverLeavesTheCorridor)
{
    for (float tilt : {4.0f, -4.0f})
    {
        for (int i = 0; i < 600; ++i)
        {
            runner->SteerInSection(tilt, 1.0f / 60.0f);
            ASSERT_LE(std::fabs(runner->lateralOffset), 5.5f) << i;
        }
        EXPECT_NEAR(std::fabs(runner->lateralOffset), 5.5f, 1e-3f);
        EXPECT_LE(runner->lateralVelocity * tilt, 1e-4f);
    }
}

// Hits closer than 0.5 s count once; the second counted hit fails the
// section, whose exit then pays nothing. A clean section pays 1000.
TEST_F(RunnerSectionTest, AFailedSectionPaysNothingAndHitsCountOncePerHalfSecond)
{
    struct Case
    {
        bool secondHit;
        int32_t score;
        int32_t sections;
    };
    for (const Case c : {Case{false, 1000, 1}, Case{true, 0, 0}})
    {
        StartOn(track[0], 12.0f);
        Step();
        Touch(kSectionLayer.number);
        ASSERT_TRUE(runner->IsFixedSpeed);
        Touch(kSectionHazardLayer.number);
        Touch(kSectionHazardLayer.number);
        EXPECT_EQ(runner->sectionHits, 1);
        if (c.secondHit)
        {
            Step(40);
            Touch(kSectionHazardLayer.number);
            EXPECT_EQ(runner->sectionHits, 2);
            EXPECT_TRUE(runner->SectionFailed);
        }
        const int32_t sectionsBefore = runner->sectionCounter;
        Touch(kSectionLayer.number);
        EXPECT_FALSE(runner->IsFixedSpeed);
        EXPECT_FALSE(runner->SectionFailed);
        EXPECT_EQ(runner->Score, c.score) << c.secondHit;
        EXPECT_EQ(runner->sectionCounter - sectionsBefore, c.sections) << c.secondHit;
    }
}

// A section hazard outside a section does nothing.
TEST_F(RunnerSectionTest, SectionHazardsOutsideASectionAreIgnored)
{
    Touch(kSectionHazardLayer.number);
    EXPECT_EQ(runner->sectionHits, 0);
    EXPECT_FALSE(runner->SectionFailed);
}

// The tunnel piece fades the fog in once; it does not start again while
// active, and a running white-out holds its fade.
TEST_F(RunnerSectionTest, TheTunnelFogFadesInOnceAndWaitsForAWhiteOut)
{
    track[1]->id = 281;
    Step(250);
    ASSERT_EQ(runner->CurrentPiece, track[1]);
    EXPECT_TRUE(runner->fogActive);
    EXPECT_EQ(runner->fogDirection, 0);
    EXPECT_NEAR(RenderSettings::get_fogDensity(), 0.06f, 0.002f);

    RenderSettings::set_fogDensity(0.03f);
    Step(10);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.03f) << "no restart while active";

    track[1]->id = 1;
    runner->StartTunnelFogFadeOut();
    runner->whiteOutActive = true;
    Step(10);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.03f) << "held by the white-out";
    runner->whiteOutActive = false;
    Step(60);
    EXPECT_FALSE(runner->fogActive);
    EXPECT_EQ(RenderSettings::get_fogDensity(), 0.0f);
}

// A white-out with a hold fills the fog only after its hold, and only while
// the tunnel fog is not fading; its fade-out leaves the tunnel's density.
TEST_F(RunnerSectionTest, AWhiteOutFillsTheFogAfterItsHold)
{
    RenderSettings::set_fogDensity(0.0f);
    runner->StartWhiteOut(0.2f, 1.0f);
    Step(55);
    EXPECT_EQ(RenderSettings::get_fogDensity(), 0.0f);
    EXPECT_FALSE(runner->IsWhiteOutFull());
    runner->fogDirection = 1;
    Step(30);
    EXPECT_EQ(RenderSettings::get_fogDensity(), 0.0f) << "the tunnel fog fades first";
    runner->fogDirection = 0;
    Step(13);
    EXPECT_TRUE(runner->IsWhiteOutFull());
    EXPECT_EQ(runner->whiteOutDirection, 0);

    runner->StartWhiteOutFadeOut(0.5f);
    Step(40);
    EXPECT_FALSE(runner->whiteOutActive);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), runner->fogDensityTarget);
}

// A white-out started while the tunnel fog fades lets the fog finish first
// and then fills: neither waits on the other for good. During a hold the
// fog stays where it is.
TEST_F(RunnerSectionTest, AWhiteOutDuringTheTunnelFogsFadeStillFills)
{
    struct Case
    {
        int32_t fogDirection;
        float hold;
        bool fogActiveAfter;
    };
    for (const Case c : {Case{1, 0.0f, true}, Case{-1, 0.0f, false}, Case{1, 0.3f, true}})
    {
        runner->ResetFog();
        runner->fogActive = true;
        runner->fogDirection = c.fogDirection;
        RenderSettings::set_fogDensity(0.03f);
        runner->StartWhiteOut(0.2f, c.hold);
        if (c.hold > 0.0f)
        {
            Step(6);
            EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.03f) << "held: " << c.fogDirection;
        }
        Step(120);
        EXPECT_EQ(runner->fogDirection, 0) << c.fogDirection << " " << c.hold;
        EXPECT_EQ(runner->fogActive, c.fogActiveAfter) << c.fogDirection << " " << c.hold;
        EXPECT_TRUE(runner->IsWhiteOutFull()) << c.fogDirection << " " << c.hold;
        EXPECT_EQ(runner->whiteOutDirection, 0) << c.fogDirection << " " << c.hold;
    }
}

// The environment switch reaches the white-out by name. A reset at any stage
// of it thins the fog back to the tunnel's density and ends it; a hold cut
// short does not fill the fog again when its time would have run out.
TEST_F(RunnerSectionTest, AResetAtAnyStageOfAWhiteOutFadesBackToTheTunnelFog)
{
    struct Case
    {
        const char* stage;
        int framesBeforeReset; // at 60 a second: the hold is 60, the fill 12
    };
    for (const Case c : {Case{"holding", 20}, Case{"filling", 64}, Case{"full", 80}})
    {
        runner->ResetFog();
        runner->fogActive = true;
        RenderSettings::set_fogDensity(runner->fogDensityTarget);
        ASSERT_TRUE(Game::AskRunnerStep("StartWhiteOut", {0.2f, 1.0f}));
        Step(c.framesBeforeReset);
        EXPECT_EQ(runner->IsWhiteOutFull(), std::string(c.stage) == "full") << c.stage;
        ASSERT_TRUE(Game::AskRunnerStep("ResetWhiteOut"));
        Step(90);
        EXPECT_FALSE(runner->whiteOutActive) << c.stage;
        EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), runner->fogDensityTarget) << c.stage;
        Step(90);
        EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), runner->fogDensityTarget) << c.stage << ": filled again";
    }
}

// A reset or a fade-out asked for while no white-out runs leaves nothing
// behind: the next white-out still holds and then fills the fog.
TEST_F(RunnerSectionTest, AWhiteOutAfterAnIdleResetStillFills)
{
    for (const char* idle : {"ResetWhiteOut", "StartWhiteOutFadeOut"})
    {
        runner->ResetFog();
        RenderSettings::set_fogDensity(0.0f);
        if (std::string(idle) == "ResetWhiteOut")
            runner->ResetWhiteOut();
        else
            runner->StartWhiteOutFadeOut(0.5f);
        Step(10);
        EXPECT_EQ(RenderSettings::get_fogDensity(), 0.0f) << idle;
        runner->StartWhiteOut(0.2f, 1.0f);
        Step(30);
        EXPECT_TRUE(runner->whiteOutActive) << idle << ": ended during its hold";
        Step(50);
        EXPECT_TRUE(runner->IsWhiteOutFull()) << idle;
    }
}
} // namespace
