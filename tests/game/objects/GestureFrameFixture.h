/*
 * Turns the recognizer's events into a log that tests can question by name and by frame. SetUp
 * creates the recognizer, subscribes a closure for each event and runs one frame. A test then
 * places fingers with Down, Move and Up, advances with Step or Steps, and reads the log. Step
 * raises the log's frame number before the player runs, so an event carries the number of the
 * frame that raised it.
 */
#pragma once

// The gesture recognizer on the stepped player with a 320 x 568 pixel phone
// (H = 568), every one of its events written to a log with the frame it
// came in. Fingers are placed in screen pixels from the bottom-left, as the
// recognizer reports them; frames are 0.02 s apart unless a test says.

#include "tests/game/objects/InputFrameFixture.h"

#include "game/objects/GestureRecognizer.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Vector2.h"

#include <algorithm>
#include <string>
#include <vector>

// Events without a position, the pinches and HoldCancelled, are logged at (0, 0); events with
// nothing more to tell leave value at 0.
struct GestureEntry
{
    std::string name;
    int frame = 0;
    OrvexEngine::Vector2 position{0.0f, 0.0f};
    // A pinch's change, or a swipe's offset along x.
    float value = 0.0f;
};

struct GestureLog
{
    void Add(const char* name, OrvexEngine::Vector2 position, float value = 0.0f)
    {
        entries.push_back({name, frame, position, value});
    }
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const GestureEntry& e) { return e.name == name; }));
    }
    // One number for each entry, in the order raised: an event raised twice in a frame shows up
    // twice, so comparing the whole list also catches repeats.
    std::vector<int> Frames(const std::string& name) const
    {
        std::vector<int> frames;
        for (const GestureEntry& e : entries)
            if (e.name == name)
                frames.push_back(e.frame);
        return frames;
    }
    // Null when the event was never logged. The pointer leads into entries, so a later Add or a
    // clear can leave it dangling; read it before stepping on.
    const GestureEntry* Last(const std::string& name) const
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    // Keeps the order of raising, which lets a test check the sequence within one frame.
    std::vector<std::string> NamesIn(int inFrame) const
    {
        std::vector<std::string> names;
        for (const GestureEntry& e : entries)
            if (e.frame == inFrame)
                names.push_back(e.name);
        return names;
    }

    std::vector<GestureEntry> entries;
    // Clearing entries does not reset this, so frame numbers keep growing through a test.
    int frame = 0;
};

class GestureFrameTest : public InputFrameTest
{
public:
    static constexpr float kHeight = 568.0f;

protected:
    using GestureRecognizer = Game::GestureRecognizer;
    using Vector2 = OrvexEngine::Vector2;

    void SetUp() override
    {
        InputFrameTest::SetUp();
        recognizer = Make("Gestures")->AddComponent<GestureRecognizer>();
        // Subscribed before the first frame, so that events raised in it are logged too.
        SubscribeAll();
        Step();
    }

    // One frame; the log counts it.
    void Step(double seconds = 0.02)
    {
        ++log.frame;
        // The qualified name is needed: a plain Step would call this method again without end.
        InputFrameTest::Step(seconds);
    }
    void Steps(int count, double seconds = 0.02)
    {
        for (int i = 0; i < count; ++i)
            Step(seconds);
    }

    // Pixels from the bottom-left to the driver's points from the top-left.
    void Down(int finger, Vector2 at) { driver->TouchDown(finger, at.x, kHeight - at.y); }
    // The y axis is flipped and x is kept: y = 200 from the bottom becomes 568 - 200 = 368 from
    // the top.
    void Move(int finger, Vector2 at) { driver->TouchMove(finger, at.x, kHeight - at.y); }
    void Up(int finger, Vector2 at) { driver->TouchUp(finger, at.x, kHeight - at.y); }

    brisol::Ref<GestureRecognizer> recognizer;
    GestureLog log;

private:
    // Handler is named by the caller and Function is deduced. The log's address goes in as the
    // closure's target and comes back as the lambda's first argument, so the lambdas capture
    // nothing.
    template <typename Handler, typename Function>
    static brisol::Ref<Handler> To(GestureLog* into, Function function)
    {
        return brisol::MakeClosure<Handler>(function, into);
    }

    void SubscribeAll()
    {
        using Game::GestureHandler;
        using Game::PinchHandler;
        using Game::PositionHandler;
        using Game::SwipeHandler;
        GestureLog* into = &log;
// #event turns the event's own name into the logged string, so the names tests ask for are those
// of the add_ methods.
#define GESTURE_POSITION(event)                                                                              \
    GestureRecognizer::add_##event(                                                                          \
        To<PositionHandler>(into, [](GestureLog* l, Vector2 p) { l->Add(#event, p); }))
#define GESTURE_PINCH(event)                                                                                 \
    GestureRecognizer::add_##event(To<PinchHandler>(into, [](GestureLog* l, float change)                    \
                                                    { l->Add(#event, Vector2(0.0f, 0.0f), change); }))
        GESTURE_PINCH(PinchUpdated);
        GESTURE_PINCH(PinchBegan);
        GESTURE_PINCH(PinchEnded);
        GESTURE_POSITION(TouchUpdated);
        GESTURE_POSITION(TouchBegan);
        GESTURE_POSITION(TouchEnded);
        GESTURE_POSITION(HoldUpdated);
        GESTURE_POSITION(HoldBegan);
        GESTURE_POSITION(HoldEnded);
        GESTURE_POSITION(PressUpdated);
        GestureRecognizer::add_HoldCancelled(
            To<GestureHandler>(into, [](GestureLog* l) { l->Add("HoldCancelled", Vector2(0.0f, 0.0f)); }));
        GESTURE_POSITION(Tap);
        GESTURE_POSITION(DoubleTap);
        GESTURE_POSITION(DoubleTapHoldUpdated);
        GESTURE_POSITION(DoubleTapHoldBegan);
        GESTURE_POSITION(DoubleTapHoldEnded);
        GESTURE_POSITION(SwipeUpdated);
        // Written out because its handler takes two vectors; the offset's y is dropped.
        GestureRecognizer::add_SwipeBegan(To<SwipeHandler>(into, [](GestureLog* l, Vector2 p, Vector2 offset)
                                                           { l->Add("SwipeBegan", p, offset.x); }));
        GESTURE_POSITION(SwipeEnded);
        GESTURE_POSITION(DragUpdated);
        GESTURE_POSITION(DragBegan);
        GESTURE_POSITION(DragEnded);
#undef GESTURE_POSITION
#undef GESTURE_PINCH
    }
};
