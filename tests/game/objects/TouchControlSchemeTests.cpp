/*
 * Checks the way from a finger or mouse button to the game's requests to jump, slide, turn or use
 * a power-up. The geometry tests call the scheme's static functions alone. The others either send
 * input through the driver, where the forwarder hands it to the scheme during a step, or call the
 * scheme's touch methods directly. What the scheme asks of the game is recorded in run as text,
 * and the tests count those entries. Directions depend on the way in: view y grows downwards,
 * while the scheme's own y and the mouse's grow upwards.
 */
#include "game/objects/PointerInputForwarder.h"
#include "game/objects/TouchControlScheme.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "tests/game/objects/InputFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using brisol::Ref;
using Game::SwipeSector;
using Game::TouchControlScheme;

TEST(SwipeGeometryTest, SectorsAreAnglesClockwiseFromUpTurnedByTheTilt)
{
    struct Case
    {
        float degrees;
        float tilt;
        SwipeSector sector;
    };
    // Without tilt each sector is 90 degrees wide, and 45 already belongs to the right. The tilt
    // moves the borders by more than its own value: at tilt 5, 35 degrees is right and 25 is still
    // up.
    const Case cases[] = {
        {0.0f, 0.0f, SwipeSector::Up},      {40.0f, 0.0f, SwipeSector::Up},
        {45.0f, 0.0f, SwipeSector::Right},  {90.0f, 0.0f, SwipeSector::Right},
        {180.0f, 0.0f, SwipeSector::Down},  {270.0f, 0.0f, SwipeSector::Left},
        {330.0f, 0.0f, SwipeSector::Up},    {35.0f, 5.0f, SwipeSector::Right},
        {35.0f, 0.0f, SwipeSector::Up},     {25.0f, 5.0f, SwipeSector::Up},
        {315.0f, -5.0f, SwipeSector::Left},
    };
    for (const Case& c : cases)
    {
        const float radians = c.degrees * 3.14159265f / 180.0f;
        // Clockwise from up: x grows with sin, y (up) with cos.
        EXPECT_EQ(
            TouchControlScheme::ClassifySwipe(100.0f * std::sin(radians), 100.0f * std::cos(radians), c.tilt),
            c.sector)
            << c.degrees << " degrees at tilt " << c.tilt;
    }
    // A move of no length has no angle, so it needs an answer of its own.
    EXPECT_EQ(TouchControlScheme::ClassifySwipe(0.0f, 0.0f, 0.0f), SwipeSector::None);
}

TEST(SwipeGeometryTest, TheThresholdScalesWithDensityAndAZeroDensityCountsAsOne)
{
    EXPECT_FLOAT_EQ(TouchControlScheme::SwipeThreshold(0.0f), 25.0f);
    EXPECT_FLOAT_EQ(TouchControlScheme::SwipeThreshold(160.0f), 25.0f);
    // The threshold is 25 points at a density of 160 and grows in proportion: 25 * 326 / 160 =
    // 50.94.
    EXPECT_NEAR(TouchControlScheme::SwipeThreshold(326.0f), 50.94f, 0.01f);
}

class TouchSchemeTest : public InputFrameTest
{
protected:
    void SetUp() override
    {
        InputFrameTest::SetUp();
        Ref<OrvexEngine::GameObject> holder = Make("Controls");
        scheme = holder->AddComponent<TouchControlScheme>();
        scheme->Activate(&run);
        forwarder = holder->AddComponent<Game::PointerInputForwarder>();
        forwarder->swipeDetector = scheme;
        ticker->scheme = scheme;
        // One step is run before any input, so that the components have started when a test sends
        // its first touch.
        Step();
    }

    // Touch-begins `seconds` apart, with the scheme ticked every 0.05 s.
    void TwoTaps(int frames)
    {
        scheme->OnTouchBegan(10.0f, 10.0f);
        // Three passes put 0.15 s between the two begins. No touch end is sent, as taps are
        // counted from begins.
        for (int i = 0; i < frames; ++i)
            Step(0.05);
        scheme->OnTouchBegan(10.0f, 10.0f);
    }

    Ref<TouchControlScheme> scheme;
    Ref<Game::PointerInputForwarder> forwarder;
};

// Fingers arrive through the platform's touch entry points; positions are
// view points from the top-left, so an up swipe lowers the view y.
TEST_F(TouchSchemeTest, SwipesThroughTheTouchEntryPointsRaiseTheRequests)
{
    // The distances below rely on this density: the threshold is about 51 points, so 40 must fail
    // and 60 must pass.
    ASSERT_FLOAT_EQ(OrvexEngine::Screen::get_dpi(), 326.0f) << "the default phone's density";

    driver->TouchDown(0, 160.0f, 400.0f);
    Step();
    driver->TouchMove(0, 160.0f, 360.0f);
    Step();
    EXPECT_FALSE(scheme->jumpRequest) << "40 points stay below the threshold";
    driver->TouchMove(0, 160.0f, 340.0f);
    Step();
    EXPECT_TRUE(scheme->jumpRequest) << "60 points pass it";
    // The touch is given up as soon as its swipe is recognised, before the finger lifts, so the
    // rest of the drag cannot raise a second request.
    EXPECT_FALSE(scheme->Touching);
    driver->TouchUp(0, 160.0f, 340.0f);
    Step();

    driver->TouchDown(0, 160.0f, 200.0f);
    Step();
    driver->TouchMove(0, 160.0f, 300.0f);
    Step();
    EXPECT_TRUE(scheme->slideRequest);

    driver->TouchUp(0, 160.0f, 300.0f);
    Step();
    driver->TouchDown(0, 100.0f, 200.0f);
    Step();
    // Away from a turn a sideways swipe needs twice the threshold, about 102 points; these 110
    // pass it.
    driver->TouchMove(0, 210.0f, 200.0f);
    Step();
    EXPECT_TRUE(scheme->turnRightRequest);
    EXPECT_EQ(run.CountOf("StartStep 1"), 1);
    EXPECT_EQ(run.CountOf("StepFollowUp"), 1);
}

TEST_F(TouchSchemeTest, AShortSidewaysSwipeStepsOnlyNearATurn)
{
    const float threshold = TouchControlScheme::SwipeThreshold(OrvexEngine::Screen::get_dpi());
    scheme->OnTouchBegan(100.0f, 100.0f);
    scheme->OnTouchMoved(100.0f - 1.5f * threshold, 100.0f);
    EXPECT_FALSE(scheme->turnLeftRequest) << "between T and 2T away from a turn: keep following";
    EXPECT_TRUE(scheme->Touching);

    run.nearTurn = true;
    // The same position is sent again. The start point was kept, so the offset is still 1.5
    // thresholds, and only the nearby turn changes the outcome.
    scheme->OnTouchMoved(100.0f - 1.5f * threshold, 100.0f);
    EXPECT_TRUE(scheme->turnLeftRequest);
    EXPECT_EQ(run.CountOf("StartStep -1"), 1);
    EXPECT_EQ(run.CountOf("StepFollowUp"), 0) << "no follow-up near a turn";
}

TEST_F(TouchSchemeTest, TouchBeginsActivateThePowerUpOnlyInsideTheDoubleTapWindow)
{
    struct Case
    {
        int frames; // of 0.05 s
        int activations;
    };
    // The gaps are 0.15, 0.05 and 0.3 s. The second falls within the cooldown after the first tap,
    // and the third comes after the window has closed.
    for (const Case c : {Case{3, 1}, Case{1, 0}, Case{6, 0}})
    {
        run.calls.clear();
        // The last tap of one case would otherwise pair with the first tap of the next.
        scheme->TapCount = 0;
        scheme->TapWindow = scheme->TapCooldown = 0.0f;
        TwoTaps(c.frames);
        EXPECT_EQ(run.CountOf("TryActivatePowerUp"), c.activations) << c.frames * 0.05 << " s apart";
    }
}

TEST_F(TouchSchemeTest, PausedOrStoppedTimeRecognisesNoSwipeButStillStopsTheCamera)
{
    run.paused = true;
    scheme->OnTouchBegan(100.0f, 100.0f);
    EXPECT_EQ(run.CountOf("StopCameraAnimation"), 1);
    EXPECT_FALSE(scheme->Touching);

    run.paused = false;
    scheme->OnTouchBegan(100.0f, 100.0f);
    // The time scale is global, so it is set back to 1 right after the move and before the check.
    OrvexEngine::Time::set_timeScale(0.0f);
    scheme->OnTouchMoved(100.0f, 300.0f);
    OrvexEngine::Time::set_timeScale(1.0f);
    EXPECT_FALSE(scheme->jumpRequest);
}

// The platform also presents the first finger as mouse button 0, so a
// touch-begin arrives twice in its frame (the cooldown keeps it one tap).
TEST_F(TouchSchemeTest, AFingerThatRestsBeginsNoMore)
{
    driver->TouchDown(0, 160.0f, 400.0f);
    Step();
    EXPECT_TRUE(scheme->Touching);
    EXPECT_FLOAT_EQ(scheme->TouchStartX, 160.0f);
    // The count is taken after the first frame, so the doubled begin is already in it and only
    // begins from the resting finger would raise it.
    const int begins = run.CountOf("StopCameraAnimation");
    EXPECT_EQ(scheme->TapCount, 1);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(run.CountOf("StopCameraAnimation"), begins);
    EXPECT_EQ(run.CountOf("TryActivatePowerUp"), 0);
}

TEST_F(TouchSchemeTest, TheMouseButtonIsPressMoveAndRelease)
{
    driver->MouseAt(100.0f, 100.0f);
    driver->MouseButton(0, true);
    Step();
    EXPECT_TRUE(forwarder->mouseHeld);
    EXPECT_TRUE(scheme->Touching);
    // Mouse y grows upwards, so going from 100 to 200 is a jump; the same change in a touch's view
    // y would be a slide.
    driver->MouseAt(100.0f, 200.0f);
    Step();
    EXPECT_TRUE(scheme->jumpRequest) << "held: a move every frame (mouse y is up)";
    driver->MouseButton(0, false);
    Step();
    EXPECT_FALSE(forwarder->mouseHeld);
}

TEST_F(TouchSchemeTest, WithoutASchemeTheForwarderFailsOnlyWhenThereIsSomethingToPass)
{
    // An idle frame never reaches for the missing scheme. A press does, and it raises before
    // mouseHeld is set.
    forwarder->swipeDetector = nullptr;
    Step();
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
    driver->MouseButton(0, true);
    Step();
    EXPECT_FALSE(MessagesOfType(kLogTypeException).empty());
    EXPECT_FALSE(forwarder->mouseHeld) << "the failing call ends the frame's step";
}
} // namespace
