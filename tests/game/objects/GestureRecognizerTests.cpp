// One finger through the recognizer: its landing, press and hold, drag, tap
// and swipe, by touch timelines on the stepped clock.

#include "tests/game/objects/GestureFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using OrvexEngine::Vector2;
using Strings = std::vector<std::string>;

// 568 / 40 = 14.2 pixels.
constexpr float kHoldRadius = GestureFrameTest::kHeight / 40.0f;
// 568 / 50 = 11.36 pixels, tighter than the hold radius: a finger can move too far to tap and
// still hold.
constexpr float kTapRadius = GestureFrameTest::kHeight / 50.0f;

using GestureTest = GestureFrameTest;

TEST_F(GestureTest, ALandingFingerIsTrackedPressedAndNothingElseInItsFrame)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    // Compares the whole list, so an extra event or another order in the landing frame fails as
    // well.
    EXPECT_EQ(log.NamesIn(log.frame), (Strings{"TouchBegan", "TouchUpdated", "PressUpdated"}));
    const GestureEntry* began = log.Last("TouchBegan");
    ASSERT_NE(began, nullptr);
    EXPECT_FLOAT_EQ(began->position.x, 100.0f);
    EXPECT_FLOAT_EQ(began->position.y, 200.0f);
    ASSERT_EQ(recognizer->TrackedTouches->get_Count(), 1);
    EXPECT_EQ(recognizer->TrackedTouches->get_Item(0)->State, Game::TouchClaim::Free);

    Move(0, Vector2(110.0f, 200.0f));
    Step();
    EXPECT_FLOAT_EQ(log.Last("TouchUpdated")->position.x, 110.0f);
    Up(0, Vector2(110.0f, 200.0f));
    Step();
    EXPECT_EQ(log.Count("TouchEnded"), 1);
    EXPECT_FLOAT_EQ(log.Last("TouchEnded")->position.x, 110.0f) << "the last position read while down";
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
}

// Frames of 0.02 s: the hold delay of 0.075 s is passed in the fifth frame.
TEST_F(GestureTest, AStillFingerPressesThenHoldsUntilItLifts)
{
    Down(0, Vector2(100.0f, 200.0f));
    // Step raises the frame number before it runs, so the landing frame is one beyond the current
    // number.
    const int first = log.frame + 1;
    Steps(8);
    // The landing frame counts as 0 s, so first + 3 is at 0.06 s and first + 4 at 0.08 s, past the
    // delay.
    EXPECT_EQ(log.Frames("PressUpdated"), (std::vector<int>{first, first + 1, first + 2, first + 3}));
    EXPECT_EQ(log.Frames("HoldBegan"), (std::vector<int>{first + 4}));
    EXPECT_EQ(log.Frames("HoldUpdated"), (std::vector<int>{first + 4, first + 5, first + 6, first + 7}));
    // PressUpdated is absent here: the hold replaces the press in the frame it begins.
    EXPECT_EQ(log.NamesIn(first + 4), (Strings{"TouchUpdated", "HoldBegan", "HoldUpdated"}));
    Up(0, Vector2(100.0f, 200.0f));
    Step();
    EXPECT_EQ(log.Count("HoldEnded"), 1);
    EXPECT_EQ(log.Count("HoldCancelled"), 0) << "a lift ends the hold, it does not cancel it";
    // Still the four from before the lift; the frame that ends the hold adds no update.
    EXPECT_EQ(log.Count("HoldUpdated"), 4);
}

// The radius is H/40 in single precision: a finger exactly on it still
// holds, the next float beyond it cancels, and the hold ends with it.
TEST_F(GestureTest, AFingerMovedBeyondTheHoldRadiusCancelsTheHold)
{
    struct Case
    {
        int framesBeforeMove;
        bool holdBegun;
    };
    // The move beyond the radius is seen 0.06 s after landing in the first case, before a hold can
    // begin, and 0.16 s after in the second, when one is running.
    for (const Case c : {Case{1, false}, Case{6, true}})
    {
        log.entries.clear();
        Steps(30); // past the last case's double-tap gap
        // Starts at x = 0 so that the distance moved is exactly the x given below; from x = 100
        // the sum would be rounded and the limit could be missed by a bit.
        Down(0, Vector2(0.0f, 300.0f));
        Steps(c.framesBeforeMove);
        Move(0, Vector2(kHoldRadius, 300.0f));
        Steps(2);
        EXPECT_EQ(log.Count("HoldCancelled"), 0) << "exactly H/40 away stays inside";
        Move(0, Vector2(std::nextafter(kHoldRadius, 100.0f), 300.0f));
        Step();
        const int cancelled = log.frame;
        // Carries the first case past 0.075 s, so a hold that began despite the cancel would be
        // seen, as would a second cancel.
        Steps(4);
        EXPECT_EQ(log.Frames("HoldCancelled"), (std::vector<int>{cancelled}));
        EXPECT_EQ(log.Count("HoldEnded"), c.holdBegun ? 1 : 0);
        EXPECT_EQ(log.Count("HoldBegan"), c.holdBegun ? 1 : 0);
        if (c.holdBegun)
        {
            // Cancelling a running hold raises both events in the same frame.
            EXPECT_EQ(log.Frames("HoldEnded"), (std::vector<int>{cancelled}));
        }
        EXPECT_TRUE(log.Frames("HoldUpdated").empty() || log.Frames("HoldUpdated").back() < cancelled);
        Up(0, Vector2(20.0f, 300.0f));
        Step();
        EXPECT_EQ(log.Count("HoldEnded"), c.holdBegun ? 1 : 0) << "nothing more at the lift";
        EXPECT_EQ(log.Count("TouchEnded"), 1);
    }
}

// Frames of 0.02 s: the drag delay of 0.125 s is passed in the seventh frame
// after the landing one.
TEST_F(GestureTest, DragUpdatesComeEveryFrameFromTheDelayAndTheDragBeginsOnceFarEnough)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    const int landed = log.frame;
    // Six frames after landing are 0.12 s, just short of the delay; the next makes 0.14 s.
    Steps(6);
    EXPECT_EQ(log.Count("DragUpdated"), 0);
    Step();
    EXPECT_EQ(log.Frames("DragUpdated"), (std::vector<int>{landed + 7})) << "unmoved, yet updated";
    EXPECT_EQ(log.Count("DragBegan"), 0);
    Move(0, Vector2(100.0f + kHoldRadius, 200.0f));
    Step();
    EXPECT_EQ(log.Count("DragBegan"), 0) << "H/40 is not beyond H/40";
    Move(0, Vector2(140.0f, 200.0f));
    Steps(3);
    EXPECT_EQ(log.Frames("DragBegan"), (std::vector<int>{landed + 9}));
    // Frames landed + 7 to landed + 11, counted whether or not the finger moved.
    EXPECT_EQ(log.Count("DragUpdated"), 5);
    Up(0, Vector2(150.0f, 200.0f));
    Step();
    ASSERT_EQ(log.Count("DragEnded"), 1);
    // The position last read while down, not the 150 given with the lift.
    EXPECT_FLOAT_EQ(log.Last("DragEnded")->position.x, 140.0f);
    EXPECT_EQ(log.Count("DragUpdated"), 5);
}

TEST_F(GestureTest, AFingerLiftedSoonAndCloseTapsAtItsTouchDownPosition)
{
    struct Case
    {
        const char* what;
        int framesDown; // of 0.02 s
        float moveBy;
        bool taps;
    };
    // The time limit lies between the last two cases, and the distance limit itself still taps.
    const Case cases[] = {
        {"quick and still", 3, 0.0f, true},
        {"moved exactly H/50", 3, kTapRadius, true},
        {"moved beyond H/50", 3, std::nextafter(kTapRadius, 100.0f), false},
        {"held 0.24 s", 12, 0.0f, true},
        {"held 0.3 s", 15, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        log.entries.clear();
        // Each case far from the last and after the double-tap gap, so no
        // double tap joins in.
        Steps(30);
        Down(0, Vector2(0.0f, 250.0f));
        Step();
        Move(0, Vector2(c.moveBy, 250.0f));
        // The landing frame above is already one of framesDown, so 12 frames down put the lift 12
        // * 0.02 = 0.24 s after landing.
        Steps(c.framesDown - 1);
        Up(0, Vector2(c.moveBy, 250.0f));
        Step();
        // Asserted because Last returns null without a tap, and the lines below read through it.
        ASSERT_EQ(log.Count("Tap"), c.taps ? 1 : 0) << c.what;
        if (c.taps)
        {
            // Stays 0 even in the case that moved 11.36 pixels: the tap reports where the finger
            // landed.
            EXPECT_FLOAT_EQ(log.Last("Tap")->position.x, 0.0f) << c.what;
            EXPECT_FLOAT_EQ(log.Last("Tap")->position.y, 250.0f) << c.what;
        }
    }
}

TEST_F(GestureTest, AQuickFingerSwipesFromWhereItIsWithItsOffsetAndASlowOneDoesNot)
{
    // 4 pixels a frame of 0.02 s is 200 pixels a second, hardly faster than
    // the follower's 189: it never falls H/20 behind.
    Down(0, Vector2(100.0f, 100.0f));
    Step();
    // Over these 20 frames, 0.4 s, the finger gains about (200 - 189) * 0.4 = 4.4 pixels on the
    // follower, far from 568 / 20 = 28.4.
    for (int i = 1; i <= 20; ++i)
    {
        Move(0, Vector2(100.0f + 4.0f * i, 100.0f));
        Step();
    }
    EXPECT_EQ(log.Count("SwipeBegan"), 0);
    Up(0, Vector2(180.0f, 100.0f));
    Steps(30);

    Down(0, Vector2(100.0f, 100.0f));
    Step();
    // 30 pixels in one frame are more than 28.4, so the swipe begins with this move, at 130 and
    // with the whole 30 as its offset.
    Move(0, Vector2(130.0f, 100.0f));
    Step();
    Move(0, Vector2(160.0f, 100.0f));
    Step();
    ASSERT_EQ(log.Count("SwipeBegan"), 1);
    const GestureEntry* began = log.Last("SwipeBegan");
    EXPECT_FLOAT_EQ(began->position.x, 130.0f) << "30 pixels in a frame leave the follower behind";
    EXPECT_FLOAT_EQ(began->value, 30.0f);
    // One in the frame the swipe began and one for the move to 160.
    EXPECT_EQ(log.Count("SwipeUpdated"), 2);
    Up(0, Vector2(170.0f, 100.0f));
    Step();
    ASSERT_EQ(log.Count("SwipeEnded"), 1);
    EXPECT_FLOAT_EQ(log.Last("SwipeEnded")->position.x, 160.0f);
}

TEST_F(GestureTest, FingersLandingTogetherAreAppendedInDescendingTouchOrder)
{
    Down(0, Vector2(50.0f, 100.0f));
    Down(1, Vector2(250.0f, 100.0f));
    Step();
    ASSERT_EQ(recognizer->TrackedTouches->get_Count(), 2);
    // The slot in the list is not the touch index: touch 1 takes slot 0. Claim, Release and IsFree
    // take the slot.
    EXPECT_EQ(recognizer->TrackedTouches->get_Item(0)->TouchIndex, 1);
    EXPECT_EQ(recognizer->TrackedTouches->get_Item(1)->TouchIndex, 0);
    EXPECT_FLOAT_EQ(recognizer->TrackedTouches->get_Item(0)->GetPosition().x, 250.0f);
}

TEST_F(GestureTest, SlotsOutsideTheListAreEndedNeverFreeAndCannotBeClaimed)
{
    // No finger is down, so even 0 and 1 lie outside the list.
    for (int32_t slot : {-1, 0, 1, 100000, INT32_MIN, INT32_MAX})
    {
        EXPECT_TRUE(recognizer->IsEnded(slot)) << slot;
        EXPECT_FALSE(recognizer->IsFree(slot)) << slot;
        // These have no result to check; they must simply return for a slot that does not exist,
        // the extremes of int32_t included.
        recognizer->Claim(slot);
        recognizer->Release(slot);
        recognizer->ReleaseAndRestart(slot);
    }
    // The same slot 0 refused above becomes claimable once a finger fills it.
    Down(0, Vector2(50.0f, 100.0f));
    Step();
    recognizer->Claim(0);
    EXPECT_FALSE(recognizer->IsFree(0));
    recognizer->Release(0);
    EXPECT_TRUE(recognizer->IsFree(0));
}

TEST_F(GestureTest, TheInstanceIsTheAwakeRecognizerAndOneIsMadeWhenNoneLives)
{
    EXPECT_EQ(GestureRecognizer::get_Instance().Get(), recognizer.Get());
    OrvexEngine::Object::DestroyImmediate(recognizer->get_gameObject());
    const brisol::Ref<GestureRecognizer> made = GestureRecognizer::get_Instance();
    // Tests that the object is alive, which a non-null reference alone would not show.
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(made));
    EXPECT_NE(made.Get(), recognizer.Get());
    // A second call must find the one just made, not create another.
    EXPECT_EQ(GestureRecognizer::get_Instance().Get(), made.Get());
}
} // namespace
