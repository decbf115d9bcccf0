// Gestures of two touches: a double tap (two fingers one after the other in
// the same slot) and a pinch (two fingers down together), by touch timelines
// on the stepped clock with frames of 0.02 s.

#include "tests/game/objects/GestureFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using OrvexEngine::Vector2;

using DoubleTapTest = GestureFrameTest;
using PinchTest = GestureFrameTest;

const Vector2 kFirst(100.0f, 300.0f);
const Vector2 kSecond(140.0f, 320.0f);

class TwoTapTest : public GestureFrameTest
{
protected:
    void Touch(int frames, Vector2 at)
    {
        Down(0, at);
        Steps(frames);
        Up(0, at);
        Step();
    }
};

TEST_F(TwoTapTest, ASecondQuickTapGivesADoubleTapAtTheFirstPositionAndATapOfItsOwn)
{
    Touch(3, kFirst);
    EXPECT_EQ(log.Count("Tap"), 1);
    Steps(10);
    Touch(3, kSecond);
    ASSERT_EQ(log.Count("DoubleTap"), 1);
    EXPECT_FLOAT_EQ(log.Last("DoubleTap")->position.x, kFirst.x);
    EXPECT_FLOAT_EQ(log.Last("DoubleTap")->position.y, kFirst.y);
    EXPECT_EQ(log.Count("Tap"), 2) << "the claimed second finger still taps";
    EXPECT_FLOAT_EQ(log.Last("Tap")->position.x, kSecond.x);
    EXPECT_EQ(log.Count("DoubleTapHoldBegan"), 0);
}

// The second finger held: after 0.25 s (the thirteenth frame of 0.02 s) the
// double-tap hold begins, updates every frame and ends at the lift, with no
// double tap.
TEST_F(TwoTapTest, AHeldSecondTapIsADoubleTapHold)
{
    Touch(3, kFirst);
    Steps(5);
    Down(0, kSecond);
    Step();
    const int landed = log.frame;
    Steps(15);
    EXPECT_EQ(log.Frames("DoubleTapHoldBegan"), (std::vector<int>{landed + 13}));
    EXPECT_EQ(log.Count("DoubleTapHoldUpdated"), 3);
    EXPECT_EQ(log.Count("HoldBegan"), 0) << "the claim ended the second finger's own hold detection";
    Move(0, Vector2(kSecond.x + 50.0f, kSecond.y));
    Step();
    EXPECT_FLOAT_EQ(log.Last("DoubleTapHoldUpdated")->position.x, kSecond.x + 50.0f);
    Up(0, kSecond);
    Step();
    ASSERT_EQ(log.Count("DoubleTapHoldEnded"), 1);
    EXPECT_FLOAT_EQ(log.Last("DoubleTapHoldEnded")->position.x, kSecond.x + 50.0f);
    EXPECT_EQ(log.Count("DoubleTap"), 0);
}

TEST_F(TwoTapTest, NoDoubleTapAfterALongFirstTouchOrALongGapOrASecondFingerElsewhere)
{
    struct Case
    {
        const char* what;
        int firstFrames; // the first finger's frames down, the landing one included
        int gapFrames;   // from the lift's frame to the second landing
        bool otherFingerStaysDown;
        int doubleTaps;
    };
    const Case cases[] = {
        {"both quick", 3, 10, false, 1},
        {"first down 0.24 s", 13, 10, false, 1},
        {"first down 0.28 s", 15, 10, false, 0},
        {"second lands 0.48 s after the lift", 3, 24, false, 1},
        {"second lands 0.54 s after the lift", 3, 27, false, 0},
        // A finger still down keeps the first record inside the list: the
        // second finger lands in another slot.
        {"another finger down", 3, 10, true, 0},
    };
    for (const Case& c : cases)
    {
        log.entries.clear();
        if (c.otherFingerStaysDown)
        {
            Down(0, kFirst);
            Step();
            Down(1, Vector2(250.0f, 50.0f));
            Steps(c.firstFrames - 1);
            Up(0, kFirst);
        }
        else
        {
            Down(0, kFirst);
            Steps(c.firstFrames);
            Up(0, kFirst);
        }
        Step();
        // The lift's own frame counts in the gap.
        Steps(c.gapFrames - 1);
        Down(0, kSecond);
        Steps(2);
        Up(0, kSecond);
        Step();
        if (c.otherFingerStaysDown)
        {
            Up(1, Vector2(250.0f, 50.0f));
            Step();
        }
        EXPECT_EQ(log.Count("DoubleTap"), c.doubleTaps) << c.what;
        Steps(30);
    }
}

// Finger 0 at x 100, finger 1 at x 200 on one line: their distance is 100
// and moves with finger 1.
TEST_F(PinchTest, APinchBeginsPastFivePixelsOfTotalChangeAndThenReportsEachFramesChange)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    Down(1, Vector2(200.0f, 200.0f));
    Step();
    for (float x : {202.0f, 204.0f, 205.0f})
    {
        Move(1, Vector2(x, 200.0f));
        Step();
    }
    EXPECT_EQ(log.Count("PinchBegan"), 0) << "5 pixels in total are not past 5";
    Move(1, Vector2(206.0f, 200.0f));
    Step();
    ASSERT_EQ(log.Count("PinchBegan"), 1);
    EXPECT_FLOAT_EQ(log.Last("PinchBegan")->value, 6.0f);
    EXPECT_FLOAT_EQ(log.Last("PinchUpdated")->value, 6.0f);
    Move(1, Vector2(203.0f, 200.0f));
    Step();
    EXPECT_FLOAT_EQ(log.Last("PinchUpdated")->value, -3.0f) << "closing fingers";
    Step();
    EXPECT_FLOAT_EQ(log.Last("PinchUpdated")->value, 0.0f);
    EXPECT_EQ(log.Count("PinchUpdated"), 3);

    Up(1, Vector2(203.0f, 200.0f));
    Step();
    ASSERT_EQ(log.Count("PinchEnded"), 1);
    EXPECT_FLOAT_EQ(log.Last("PinchEnded")->value, 0.0f);
}

TEST_F(PinchTest, ThePinchsClaimEndsBothFingersOtherGesturesButNotTheirTaps)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    Down(1, Vector2(200.0f, 200.0f));
    Step();
    const int landed = log.frame;
    Step();
    EXPECT_EQ(log.Count("TouchEnded"), 2) << "both fingers' tracking ends at the claim";
    EXPECT_EQ(log.Count("HoldCancelled"), 2);
    EXPECT_EQ(log.Frames("TouchUpdated").back(), landed);
    Up(0, Vector2(100.0f, 200.0f));
    Up(1, Vector2(200.0f, 200.0f));
    Step();
    EXPECT_EQ(log.Count("Tap"), 2) << "a quick still finger taps, claimed or not";
}

// When one finger of a pinch lifts, the other is free again with a new hold
// and swipe detection, and nothing else of it starts again.
TEST_F(PinchTest, ThePinchsEndFreesTheOtherFingerForNewHoldAndSwipe)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    Down(1, Vector2(200.0f, 200.0f));
    Steps(3);
    Move(1, Vector2(220.0f, 200.0f));
    Steps(2);
    ASSERT_EQ(log.Count("PinchBegan"), 1);
    const int touchUpdates = log.Count("TouchUpdated");
    const int dragUpdates = log.Count("DragUpdated");

    Up(0, Vector2(100.0f, 200.0f));
    Step();
    const int released = log.frame;
    EXPECT_EQ(log.Count("PinchEnded"), 1);
    ASSERT_EQ(recognizer->TrackedTouches->get_Count(), 2) << "the lifted first record stays before the other";
    EXPECT_TRUE(recognizer->IsFree(1));
    EXPECT_EQ(log.Frames("PressUpdated").back(), released) << "a new hold detection runs at once";

    Steps(5);
    EXPECT_EQ(log.Frames("HoldBegan"), (std::vector<int>{released + 4}));
    Move(1, Vector2(260.0f, 200.0f));
    Step();
    EXPECT_EQ(log.Count("SwipeBegan"), 1) << "a new swipe detection from where the finger was freed";
    EXPECT_FLOAT_EQ(log.Last("SwipeBegan")->value, 40.0f);
    EXPECT_EQ(log.Count("HoldCancelled"), 3);
    EXPECT_EQ(log.Count("TouchUpdated"), touchUpdates) << "no new tracking";
    EXPECT_EQ(log.Count("DragUpdated"), dragUpdates) << "no new drag detection";
    Up(1, Vector2(260.0f, 200.0f));
    Step();
    EXPECT_EQ(log.Count("SwipeEnded"), 1);
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
}

// A finger landing behind an ended record that is still in the list gets a
// pinch routine for that slot too; it ends at once and hands the finger back
// with a second hold and swipe detection, and the pinch with the living
// finger takes both.
TEST_F(PinchTest, AFingerLandingBesideAnEndedRecordIsHandedBackAtOnce)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    Down(1, Vector2(200.0f, 200.0f));
    Step();
    Up(0, Vector2(100.0f, 200.0f));
    Steps(2);
    ASSERT_TRUE(recognizer->IsEnded(0));
    ASSERT_TRUE(recognizer->IsFree(1));
    log.entries.clear();

    Down(2, Vector2(150.0f, 400.0f));
    Step();
    ASSERT_EQ(recognizer->TrackedTouches->get_Count(), 3);
    EXPECT_EQ(log.Count("PressUpdated"), 2) << "the new finger's hold runs twice";
    EXPECT_EQ(log.Count("HoldCancelled"), 1) << "finger 1, taken by the pinch with the new finger";
    Step();
    EXPECT_FALSE(recognizer->IsFree(1));
    EXPECT_FALSE(recognizer->IsFree(2));
    EXPECT_EQ(log.Count("HoldCancelled"), 3) << "and both holds of the new finger";
}

// The recorder may give a new finger a place in front of one already down:
// the recognizer follows each finger, not its place.
TEST_F(PinchTest, AFingerKeepsItsPositionWhenAnotherLiftsOrLandsInFrontOfIt)
{
    Down(0, Vector2(100.0f, 200.0f));
    Step();
    Down(1, Vector2(200.0f, 200.0f));
    Step();
    Up(0, Vector2(100.0f, 200.0f));
    Step();
    EXPECT_FLOAT_EQ(recognizer->TrackedTouches->get_Item(1)->GetPosition().x, 200.0f)
        << "in the lift's frame";
    Step();
    EXPECT_FLOAT_EQ(recognizer->TrackedTouches->get_Item(1)->GetPosition().x, 200.0f) << "after it";
    Down(2, Vector2(300.0f, 200.0f));
    Step();
    ASSERT_EQ(recognizer->TrackedTouches->get_Count(), 3);
    EXPECT_FLOAT_EQ(recognizer->TrackedTouches->get_Item(1)->GetPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(recognizer->TrackedTouches->get_Item(2)->GetPosition().x, 300.0f);
    EXPECT_EQ(log.Count("SwipeBegan"), 0) << "no finger moved";
}

TEST_F(PinchTest, AnEmptyTouchArrayClearsTheListAndEndsWaitingRoutines)
{
    Down(0, Vector2(100.0f, 200.0f));
    Down(1, Vector2(200.0f, 200.0f));
    Steps(8);
    Move(1, Vector2(230.0f, 200.0f));
    Step();
    ASSERT_EQ(log.Count("PinchBegan"), 1);
    Up(0, Vector2(100.0f, 200.0f));
    Up(1, Vector2(230.0f, 200.0f));
    Step();
    Step();
    EXPECT_EQ(recognizer->TrackedTouches->get_Count(), 0);
    EXPECT_EQ(log.Count("PinchEnded"), 1);
    EXPECT_EQ(log.Count("TouchEnded"), 2);
}
} // namespace
