// The recognizer under input nobody should send and handlers nobody should
// write: positions that are no numbers, every finger the platform can
// report, long runs, and handlers that destroy the recognizer or change the
// claims while it walks.

#include "tests/game/objects/GestureFrameFixture.h"

#include "scriptapi/Object.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using brisol::Ref;
using Game::GestureRecognizer;
using Game::PositionHandler;
using OrvexEngine::Vector2;

using GestureHostileTest = GestureFrameTest;

TEST_F(GestureHostileTest, PositionsThatAreNoNumbersOrHugeRecogniseNothingFalseAndEndCleanly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    for (const Vector2 at : {Vector2(nan, nan), Vector2(huge, huge), Vector2(-huge, 0.0f)})
    {
        log.entries.clear();
        Down(0, Vector2(100.0f, 100.0f));
        Down(1, at);
        Step();
        Move(0, at);
        Move(1, Vector2(100.0f, 100.0f));
        Steps(20);
        Up(0, at);
        Up(1, at);
        Steps(30);
        EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
        EXPECT_EQ(log.Count("TouchEnded"), 2);
        EXPECT_EQ(log.Count("HoldBegan"), 0);
        EXPECT_EQ(log.Count("PinchBegan"), log.Count("PinchEnded"));
    }
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// Every finger the platform reports at once: each new one starts a pinch
// with every finger before it, and all of it ends when they lift.
TEST_F(GestureHostileTest, AsManyFingersAsThePlatformReportsComeAndGo)
{
    constexpr int kFingers = 128;
    for (int round = 0; round < 2; ++round)
    {
        for (int finger = 0; finger < kFingers; ++finger)
            Down(finger, Vector2(2.0f * finger, 10.0f + round));
        Step();
        ASSERT_EQ(recognizer->TrackedTouches->get_Count(), kFingers);
        for (int finger = 0; finger < kFingers; ++finger)
            Move(finger, Vector2(3.0f * finger, 300.0f));
        Steps(3);
        for (int finger = kFingers - 1; finger >= 0; finger -= 2)
            Up(finger, Vector2(3.0f * finger, 300.0f));
        Steps(2);
        for (int finger = kFingers - 2; finger >= 0; finger -= 2)
            Up(finger, Vector2(3.0f * finger, 300.0f));
        Steps(40);
        EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
    }
    EXPECT_EQ(log.Count("TouchBegan"), 2 * kFingers);
    EXPECT_EQ(log.Count("TouchEnded"), 2 * kFingers);
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// 100,000 frames of taps, one frame down and one up: every tap counts and
// nothing piles up. A finger down for a single frame lifts before it sees
// the claim of the double tap it completes, so it also opens the next one:
// every tap after the first completes one.
TEST_F(GestureHostileTest, ALongRunOfTapsLeavesNothingBehind)
{
    constexpr int kTaps = 50000;
    for (int tap = 0; tap < kTaps; ++tap)
    {
        Down(0, Vector2(100.0f, 100.0f));
        Step(0.01);
        Up(0, Vector2(100.0f, 100.0f));
        Step(0.01);
    }
    EXPECT_EQ(log.Count("Tap"), kTaps);
    EXPECT_EQ(log.Count("DoubleTap"), kTaps - 1);
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
}

// A handler may destroy the recognizer in the middle of its walk: the
// walk stops there and nothing is raised for a dead recognizer's fingers.
TEST_F(GestureHostileTest, AHandlerThatDestroysTheRecognizerStopsItsWalk)
{
    GestureRecognizer::add_TouchBegan(brisol::MakeClosure<PositionHandler>(
        [](Ref<GestureRecognizer> target, Vector2)
        {
            if (OrvexEngine::Object::op_Implicit(target))
                OrvexEngine::Object::DestroyImmediate(target->get_gameObject());
        },
        recognizer));
    Down(0, Vector2(100.0f, 100.0f));
    Down(1, Vector2(200.0f, 100.0f));
    Step();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(recognizer));
    EXPECT_EQ(log.Count("TouchBegan"), 1);
    Steps(3);
    Up(0, Vector2(100.0f, 100.0f));
    Up(1, Vector2(200.0f, 100.0f));
    Steps(3);
    EXPECT_EQ(log.Count("TouchBegan"), 1);
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// A press handler that claims and restarts the finger it is told of: the
// restarted hold detection presses again at once, which would recurse
// without end; the claims change who sees the finger, never the list.
TEST_F(GestureHostileTest, HandlersThatClaimAndRestartFingersKeepTheListWhole)
{
    GestureRecognizer::add_PressUpdated(brisol::MakeClosure<PositionHandler>(
        [](Ref<GestureRecognizer> target, Vector2)
        {
            target->Claim(0);
            target->ReleaseAndRestart(0);
            target->Claim(5);
        },
        recognizer));
    Down(0, Vector2(100.0f, 100.0f));
    Steps(3);
    Down(1, Vector2(200.0f, 100.0f));
    Steps(3);
    Up(0, Vector2(100.0f, 100.0f));
    Up(1, Vector2(200.0f, 100.0f));
    Steps(40);
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
    EXPECT_EQ(log.Count("TouchEnded"), 2);
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}
} // namespace
