/*
 * Drives the fog burst frame by frame and reads the global fog density back, then checks how the
 * aspect layout places its transforms. A burst goes from waiting to rising to falling, and it
 * moves the density during a frame, not when Begin is called. Trigger and the runner's white-out
 * are the two other ways in, and both depend on the runner's fog state. The density and the time
 * scale are shared by everything in a test, so the fixture and the tests set them explicitly.
 */
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "game/track/AspectLayout.h"
#include "game/track/FogBurst.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/Time.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using OrvexEngine::RenderSettings;
using OrvexEngine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

// Provides a burst with the fog on and the density at its base, which is where each test starts
// counting.
class FogBurstTest : public TrackTest
{
protected:
    // The lighting classes are registered before the base set-up and their internal calls after
    // it. The settings object has to be in the manager table before the density is first set.
    void SetUp() override
    {
        RegisterLightingClasses();
        TrackTest::SetUp();
        RegisterLightingInternalCalls();
        ::RenderSettings* settings = FrameFixture::Make<::RenderSettings>();
        SetManagerInTable(kRenderSettings, settings);
        // With the runner disabled, its own update cannot change the fog during a frame; the
        // white-out test calls UpdateWhiteOut by hand instead.
        m_Runner->set_enabled(false);
        burst = brisol::New<OrvexEngine::GameObject>(Text("Burst"))->AddComponent<Game::FogBurst>();
        // The fog state is set after this first frame, so whatever runs in it cannot disturb the
        // starting values.
        Frame(kFrame);
        m_Runner->fogActive = true;
        RenderSettings::set_fogDensity(Game::FogBurst::kBaseDensity);
    }

    Ref<Game::FogBurst> burst;
};

// Begin takes the delay, the rise time and the peak density. With 0.4 and 0.2 the density climbs
// by 2 a second, so one frame of 1/60 second takes it from 0.06 to about 0.093.
TEST_F(FogBurstTest, ABurstRisesOnTheNextUpdateHoldsWhileTheFogIsOffAndFallsBackToTheBase)
{
    burst->Begin(0.0f, 0.4f, 0.2f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.06f) << "Begin itself moves nothing";
    Frame(kFrame);
    // The peak is reached in a quarter of the rise time: 0.2 / 0.1 a second.
    EXPECT_NEAR(RenderSettings::get_fogDensity(), 0.06f + 2.0f * OrvexEngine::Time::get_deltaTime(), 1e-5f);

    // Fog off pauses the burst without cancelling it: the density stays put and Rising stays set,
    // so the burst carries on once the fog is back.
    m_Runner->fogActive = false;
    const float held = RenderSettings::get_fogDensity();
    Frame(kFrame);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), held);
    EXPECT_TRUE(burst->Rising);

    m_Runner->fogActive = true;
    int frames = 0;
    // The cap of 600 frames, ten seconds, keeps a burst that never finishes from hanging the run;
    // the check after the loop then fails.
    while ((burst->Rising || burst->Falling) && frames++ < 600)
        Frame(kFrame);
    EXPECT_FALSE(burst->Falling);
    EXPECT_EQ(RenderSettings::get_fogDensity(), 0.06f) << "the fall ends exactly at the base";
}

TEST_F(FogBurstTest, ADelayedBurstWaitsAndARiseDuringAFallEndsTheFall)
{
    // A delay of 0.05 seconds lasts three frames of 1/60, so after two frames, about 0.033, the
    // burst is still waiting.
    burst->Begin(0.05f, 0.4f, 0.2f);
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_TRUE(burst->Waiting);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.06f);
    int frames = 0;
    while (!burst->Falling && frames++ < 600)
        Frame(kFrame);
    ASSERT_TRUE(burst->Falling);
    const float falling = RenderSettings::get_fogDensity();
    // Begin clears Falling at once, before any frame runs; otherwise the fall would work against
    // the new rise.
    burst->Begin(0.0f, 0.4f, 0.3f);
    EXPECT_FALSE(burst->Falling);
    Frame(kFrame);
    EXPECT_GT(RenderSettings::get_fogDensity(), falling) << "the new rise moves the density again";
}

// Each case blocks the trigger by one condition of the runner's: the lock, a nonzero direction, or
// the fog being off.
TEST_F(FogBurstTest, ATriggerWithTheRunnersFogLockedOverriddenOrOffDoesNothing)
{
    const struct
    {
        const char* what;
        bool lock;
        int32_t overrideDirection;
        bool active;
    } cases[] = {{"white-out running", true, 0, true}, {"white-out fading", false, 1, true},
                 {"no fog", false, 0, false}};
    for (const auto& c : cases)
    {
        m_Runner->whiteOutActive = c.lock;
        m_Runner->whiteOutDirection = c.overrideDirection;
        m_Runner->fogActive = c.active;
        // No particle systems: a trigger that went on would fail on them.
        EXPECT_NO_THROW(burst->Trigger()) << c.what;
        EXPECT_FALSE(burst->Rising || burst->Waiting) << c.what;
    }
    m_Runner->whiteOutActive = false;
    m_Runner->whiteOutDirection = 0;
    m_Runner->fogActive = true;
    // With all three conditions cleared, the same call gets as far as the absent particle systems
    // and throws. This proves the cases above returned early, and that the particle work comes
    // before any change of state.
    EXPECT_THROW(burst->Trigger(), brisol::ScriptException);
    EXPECT_FALSE(burst->Rising || burst->Waiting) << "state changed before the failure";
}

// A rise time of 0 would make the rate infinite if divided by directly. The burst must instead
// reach its peak and return to the base within one frame.
TEST_F(FogBurstTest, ABurstWithoutARiseTimeJumpsToThePeakAndBackInsteadOfBreakingTheFog)
{
    burst->Begin(0.0f, 0.0f, 0.0f);
    Frame(kFrame);
    EXPECT_EQ(RenderSettings::get_fogDensity(), 0.06f);
    EXPECT_FALSE(burst->Rising || burst->Falling);
    burst->Begin(0.0f, 0.0f, 0.2f);
    // At time scale 0 the frame's delta is 0, and 0 times an infinite rate is NaN, which would
    // fail the comparison below. The scale is global, so it is restored right after the frame.
    OrvexEngine::Time::set_timeScale(0.0f);
    Frame(kFrame);
    OrvexEngine::Time::set_timeScale(1.0f);
    EXPECT_EQ(RenderSettings::get_fogDensity(), 0.06f) << "a still frame too";
}

// The white-out's hold starts the burst of the transition piece the runner
// is on once half a second of the hold is left, and on those pieces only.
TEST_F(FogBurstTest, TheWhiteOutsHoldStartsTheTransitionPiecesBurst)
{
    const struct
    {
        int32_t piece;
        bool starts;
    } cases[] = {{283, true}, {284, true}, {281, false}, {9, false}};
    for (const auto& c : cases)
    {
        Ref<Game::TrackPiece> piece =
            brisol::New<OrvexEngine::GameObject>(Text("Piece"))->AddComponent<Game::TrackPiece>();
        piece->PieceId = c.piece;
        // Parenting is the one link between burst and piece here; the runner is handed the piece
        // alone.
        burst->get_transform()->set_parent(piece->get_transform());
        // The same burst serves all cases, so values left by the previous one are cleared first.
        burst->Rising = burst->Falling = false;
        burst->RiseTime = burst->PeakDensity = 0.0f;
        m_Runner->SetCurrentPiece(piece);
        m_Runner->StartWhiteOut(0.2f, 1.0f);
        // Of the 1.0 second hold, 0.6 is left after this step and 0.4 after the next, which
        // crosses the half second mark.
        m_Runner->UpdateWhiteOut(0.4f);
        EXPECT_FALSE(burst->Rising) << c.piece << ": not before the hold's last half second";
        m_Runner->UpdateWhiteOut(0.2f);
        EXPECT_EQ(burst->Rising, c.starts) << c.piece;
        EXPECT_FLOAT_EQ(burst->PeakDensity, c.starts ? 0.2f : 0.0f) << c.piece;
        EXPECT_FLOAT_EQ(burst->RiseTime, c.starts ? 0.4f : 0.0f) << c.piece;
        // Cleared by hand so that a second start within the same hold would show.
        burst->Rising = false;
        m_Runner->UpdateWhiteOut(0.2f);
        EXPECT_FALSE(burst->Rising) << c.piece << ": once a hold";
        m_Runner->whiteOutActive = false;
    }
}

// The blend is linear between aspects of about 0.5634 and 0.75 and clamped outside them: (0.6567 -
// 0.5634) / 0.1866 is 0.5.
TEST(AspectLayoutBlend, RunsFromTheNarrowToTheWideScreen)
{
    const struct
    {
        float aspect;
        float t;
    } cases[] = {{0.5f, 0.0f}, {0.5633803f, 0.0f}, {0.6567f, 0.5f}, {0.75f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Game::AspectLayout::Blend(c.aspect), c.t, 1e-3f) << c.aspect;
}

class AspectLayoutTest : public TrackTest
{
};

// Apply works through A, B and C in that order and throws at the first one missing, leaving
// earlier ones placed.
TEST_F(AspectLayoutTest, ItPlacesItsTransformsFlatAndStopsAtAMissingOne)
{
    Ref<OrvexEngine::GameObject> holder = brisol::New<OrvexEngine::GameObject>(Text("Layout"));
    Ref<Game::AspectLayout> layout = holder->AddComponent<Game::AspectLayout>();
    const auto part = [&](const char* name) { return brisol::New<OrvexEngine::GameObject>(Text(name))->get_transform(); };
    layout->TransformA = part("A");
    // Equal values at both ends make the result independent of the test screen's aspect. The z of
    // 7 is dropped: scales get z 1 and positions z 0.
    layout->ScaleA0 = layout->ScaleA1 = Vector3(2, 3, 7);
    layout->TransformC = part("C");
    layout->TransformC->set_localScale(Vector3(9, 9, 9));
    EXPECT_THROW(layout->Apply(), brisol::ScriptException) << "B is missing";
    EXPECT_EQ(layout->TransformA->get_localScale(), Vector3(2, 3, 1)) << "A is placed before B fails";
    EXPECT_EQ(layout->TransformC->get_localScale(), Vector3(9, 9, 9)) << "C is never reached";

    layout->TransformB = part("B");
    layout->ScaleB0 = layout->ScaleB1 = Vector3(4, 5, 6);
    layout->PositionB0 = layout->PositionB1 = Vector3(1, 2, 3);
    layout->ScaleC0 = layout->ScaleC1 = Vector3(1, 1, 1);
    layout->PositionC0 = layout->PositionC1 = Vector3(-1, -2, -3);
    layout->Apply();
    EXPECT_EQ(layout->TransformB->get_localScale(), Vector3(4, 5, 1));
    EXPECT_EQ(layout->TransformB->get_localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(layout->TransformC->get_localPosition(), Vector3(-1, -2, 0));
}
} // namespace
