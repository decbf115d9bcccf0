/*
 * Feeds key events to a keyboard control scheme and checks its steering value, its request flags
 * and the calls it makes on the run. SetUp wires the scheme to the run and to the ticker that
 * drives it; a test then changes keys on the driver and lets frames pass. A key stays down across
 * frames until its KeyUp.
 */
#include "game/objects/KeyboardControlScheme.h"
#include "tests/game/objects/InputFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::KeyboardControlScheme;

// The letter codes equal the lower-case ASCII values, such as 120 for x; the arrow lies outside
// that range.
constexpr int32_t kX = 120;
constexpr int32_t kZ = 122;
constexpr int32_t kRightArrow = 275;
constexpr int32_t kKeyW = 119;
constexpr int32_t kKeyE = 101;

class KeyboardSchemeTest : public InputFrameTest
{
protected:
    void SetUp() override
    {
        InputFrameTest::SetUp();
        scheme = Make("Keys")->AddComponent<KeyboardControlScheme>();
        // Target and ticker are wired before the first Step, so no tick finds the scheme without
        // its run.
        scheme->target = &run;
        ticker->scheme = scheme;
        // The engine's first frames report a start-up frame time.
        Step(0.1);
        Step(0.1);
    }

    // Frames of 0.1 s, the scheme ticked in each.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Step(0.1);
    }

    Ref<KeyboardControlScheme> scheme;
};

TEST_F(KeyboardSchemeTest, WakingMakesItCurrentAndDisabled)
{
    EXPECT_EQ(KeyboardControlScheme::GetCurrent().Get(), scheme.Get());
    EXPECT_FALSE(scheme->get_enabled());
}

TEST_F(KeyboardSchemeTest, HeldXSteersAtOneUnitPerSecondAndReleasedReturnsWithinAFrame)
{
    driver->KeyDown(kX);
    Run(5);
    // Five frames of 0.1 s at one unit a second give 0.5, and X steers to the negative side.
    EXPECT_NEAR(scheme->Steering, -0.5f, 1e-5f);
    EXPECT_NEAR(scheme->ReadAxis(), -0.5f, 1e-5f);
    driver->KeyUp(kX);
    Run(1);
    EXPECT_EQ(scheme->Steering, 0.0f);
}

TEST_F(KeyboardSchemeTest, XAndZTogetherCancelWithoutReturningTowardsZero)
{
    driver->KeyDown(kX);
    Run(3);
    driver->KeyDown(kZ);
    Run(2);
    // Three frames of X reach -0.3 and the two with both keys keep it. Treated as no key at all,
    // the pair would bring it back to 0.
    EXPECT_NEAR(scheme->Steering, -0.3f, 1e-5f);
}

TEST_F(KeyboardSchemeTest, ArrowsSteerOnlyOnASteeringSection)
{
    driver->KeyDown(kRightArrow);
    Run(3);
    EXPECT_EQ(scheme->Steering, 0.0f);
    // The arrow is still held from before, so steering starts without a new press and reaches -0.3
    // in three frames.
    run.steeringSection = true;
    Run(3);
    EXPECT_NEAR(scheme->Steering, -0.3f, 1e-5f);
}

TEST_F(KeyboardSchemeTest, DuringTheIntroOnlyTheDebugKeysAct)
{
    ticker->intro = true;
    driver->KeyDown(kKeyW);
    driver->KeyDown(kKeyE);
    Run(1);
    EXPECT_FALSE(scheme->jumpRequest);
    EXPECT_EQ(run.CountOf("AddGems 3"), 1);
    // W must go up and down again, because a request comes from the press and not from a key that
    // is merely held.
    driver->KeyUp(kKeyW);
    Run(1);
    ticker->intro = false;
    driver->KeyDown(kKeyW);
    Run(1);
    EXPECT_TRUE(scheme->jumpRequest);
    EXPECT_EQ(run.CountOf("AddGems 3"), 1) << "a held key is pressed once";
}

// Requests the run does not take in time are dropped: up and down after
// 0.5 s, the steps after 1 s.
TEST_F(KeyboardSchemeTest, UntakenRequestsExpire)
{
    scheme->jumpRequest = true;
    scheme->StepRight(false);
    Run(4);
    // Checked at 0.4 s and 0.6 s around the 0.5 s limit, then at 1.1 s for the step, so that
    // rounding at the exact limit cannot matter.
    EXPECT_TRUE(scheme->jumpRequest);
    Run(2);
    EXPECT_FALSE(scheme->jumpRequest);
    EXPECT_TRUE(scheme->turnRightRequest);
    Run(5);
    EXPECT_FALSE(scheme->turnRightRequest);
    EXPECT_EQ(run.CountOf("StartStep 1"), 0) << "without start the runner does not step";
}
} // namespace
