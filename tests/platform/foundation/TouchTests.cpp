/*
 * Sends hand-made touch events and simulated pointer input to views that record what reaches them,
 * then compares the records with the expected calls. The delivery tests build a TouchEvent
 * themselves and pass it to SendTouchEvent; the finger tests call Press, Move, Release and Cancel
 * on a PointerFinger, with the times passed in as arguments, so no test waits on a clock.
 * Recording views share one log by reference, which also shows the order of calls between views.
 * The last test trades the log for plain counters to cope with a very large event.
 */
#include "platform/foundation/Touch.h"
#include "platform/foundation/ViewTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using foundation::Point;
using foundation::Touch;
using foundation::TouchEvent;

// A view that writes down each delivery as "<view> <phase> <touch count>/<active count>".
class RecordingView : public foundation::View
{
public:
    // The log is kept by reference, so it must outlive the view; the tests declare it first for
    // that reason.
    RecordingView(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}

    void TouchesBegan(const std::vector<Touch*>& touches, const TouchEvent& event) override
    {
        Write("began", touches, event);
    }
    void TouchesMoved(const std::vector<Touch*>& touches, const TouchEvent& event) override
    {
        Write("moved", touches, event);
    }
    void TouchesEnded(const std::vector<Touch*>& touches, const TouchEvent& event) override
    {
        Write("ended", touches, event);
    }
    void TouchesCancelled(const std::vector<Touch*>& touches, const TouchEvent& event) override
    {
        Write("cancelled", touches, event);
    }

    // Copies, not pointers: a finger keeps changing its touch, and the tests read the state of
    // earlier deliveries after later ones have happened.
    std::vector<Touch> delivered;
    std::function<void()> onDelivery;

private:
    // The handler runs last, once the delivery is logged and copied, so a handler that takes the
    // view out of its tree can't lose the record.
    void Write(const char* phase, const std::vector<Touch*>& touches, const TouchEvent& event)
    {
        m_Log.push_back(m_Name + " " + phase + " " + std::to_string(touches.size()) + "/" +
                        std::to_string(event.allTouches.size()));
        for (const Touch* touch : touches)
            delivered.push_back(*touch);
        if (onDelivery)
            onDelivery();
    }

    std::string m_Name;
    std::vector<std::string>& m_Log;
};

Touch On(foundation::View& view, int32_t phase)
{
    Touch touch;
    touch.view = &view;
    touch.phase = phase;
    return touch;
}

TEST(TouchDelivery, EachViewGetsItsTouchesGroupedByPhaseInTheFixedOrder)
{
    std::vector<std::string> log;
    RecordingView left("left", log), right("right", log);
    // The order is mixed on purpose: right's ended touch stands before its began touch, and left's
    // two moved touches are apart. The last touch has no view.
    Touch touches[] = {On(right, foundation::kTouchPhaseEnded),
                       On(left, foundation::kTouchPhaseMoved),
                       On(right, foundation::kTouchPhaseBegan),
                       On(left, foundation::kTouchPhaseStationary),
                       On(left, foundation::kTouchPhaseMoved),
                       On(right, foundation::kTouchPhaseCancelled),
                       Touch{}};
    TouchEvent event;
    for (Touch& touch : touches)
    {
        // A stationary touch is left out of the changes but still counts as active, which is why
        // each expected line ends in 7.
        if (touch.phase != foundation::kTouchPhaseStationary)
            event.changedTouches.push_back(&touch);
        event.allTouches.push_back(&touch);
    }
    event.changedTouches.push_back(nullptr);
    foundation::SendTouchEvent(event);
    // Right's three phases come out as began, ended, cancelled although the list holds them as
    // ended, began, cancelled. Left's two moves arrive in one call, hence "2/7".
    EXPECT_EQ(log, (std::vector<std::string>{"right began 1/7", "right ended 1/7", "right cancelled 1/7",
                                             "left moved 2/7"}))
        << "stationary touches, touches without a view and null entries are not delivered";
}

TEST(TouchDelivery, AHandlerThatRemovesItsViewStillLetsTheEventReachTheOthers)
{
    std::vector<std::string> log;
    auto root = std::make_shared<foundation::View>();
    auto first = std::make_shared<RecordingView>("first", log);
    auto second = std::make_shared<RecordingView>("second", log);
    root->AddSubview(first);
    root->AddSubview(second);
    // Changes root's list of subviews in the middle of the delivery. Both views stay alive through
    // the local pointers, so the test is about the delivery going on, not about lifetime.
    first->onDelivery = [&] { first->RemoveFromSuperview(); };
    Touch a = On(*first, foundation::kTouchPhaseBegan), b = On(*second, foundation::kTouchPhaseBegan);
    TouchEvent event{{&a, &b}, {&a, &b}};
    foundation::SendTouchEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"first began 1/2", "second began 1/2"}));
}

TEST(PointerFinger, APressMovesAndAReleaseAreOneTouchObjectThroughItsLife)
{
    std::vector<std::string> log;
    RecordingView view("view", log);
    foundation::PointerFinger finger;
    finger.Move({1, 1}, 0.5);
    finger.Release({1, 1}, 0.6);
    EXPECT_TRUE(log.empty()) << "nothing happens before a press";
    finger.Press(&view, {10, 20}, 1.0);
    // Were this press taken, the touch would jump to (99, 99) and the previous location checked
    // below would no longer be (10, 20).
    finger.Press(&view, {99, 99}, 1.0);
    finger.Move({10, 20}, 1.1);
    finger.Move({15, 25}, 1.2);
    // The release brings its own position: the ended touch is at (16, 26) without a moved call for
    // the last step.
    finger.Release({16, 26}, 1.3);
    EXPECT_FALSE(finger.IsDown());
    EXPECT_EQ(log, (std::vector<std::string>{"view began 1/1", "view moved 1/1", "view ended 1/1"}))
        << "a second press while down and a move to the same place send nothing";
    ASSERT_EQ(view.delivered.size(), 3u);
    EXPECT_EQ(view.delivered[1].previousLocation, (Point{10, 20}));
    EXPECT_EQ(view.delivered[1].location, (Point{15, 25}));
    EXPECT_EQ(view.delivered[2].location, (Point{16, 26}));
    EXPECT_EQ(view.delivered[2].timestamp, 1.3);
}

TEST(PointerFinger, QuickPressesNearTheLastReleaseCountTaps)
{
    std::vector<std::string> log;
    RecordingView view("view", log);
    foundation::PointerFinger finger;
    // Each release comes 0.05 after its press. The second press is 5 away on each axis and 0.15
    // after the release at 1.05, so it counts 2; the third counts 3. The fourth follows just as
    // closely but lies 30 away, and the fifth is in place but 0.95 late, so both start again at 1.
    const struct
    {
        Point at;
        double time;
        int32_t taps;
    } presses[] = {
        {{50, 50}, 1.0, 1}, {{55, 45}, 1.2, 2}, {{50, 50}, 1.4, 3}, {{80, 50}, 1.5, 1}, {{80, 50}, 2.5, 1}};
    for (const auto& press : presses)
    {
        view.delivered.clear();
        finger.Press(&view, press.at, press.time);
        finger.Release(press.at, press.time + 0.05);
        ASSERT_EQ(view.delivered.size(), 2u);
        EXPECT_EQ(view.delivered[0].tapCount, press.taps) << press.time;
    }
}

TEST(PointerFinger, ACancelEndsTheTouchWhereItWas)
{
    std::vector<std::string> log;
    RecordingView view("view", log);
    foundation::PointerFinger finger;
    finger.Press(&view, {3, 4}, 1.0);
    // Cancel takes no position, so the touch keeps the one from the press. The second Cancel finds
    // no touch down and sends nothing.
    finger.Cancel(1.1);
    finger.Cancel(1.2);
    EXPECT_EQ(log, (std::vector<std::string>{"view began 1/1", "view cancelled 1/1"}));
    EXPECT_EQ(view.delivered.back().location, (Point{3, 4}));
}
} // namespace

namespace
{
// Counts the calls it gets.
class CountingView : public foundation::View
{
public:
    // The touches of the test below keep their default phase, so its counts come out only if that
    // phase leads to this handler.
    void TouchesBegan(const std::vector<Touch*>& touches, const TouchEvent&) override
    {
        ++calls;
        received += touches.size();
    }
    int calls = 0;
    size_t received = 0;
};

TEST(TouchDelivery, AHundredThousandTouchesOnAsManyViewsAreEachDeliveredOnce)
{
    constexpr size_t kTouches = 100000;
    // Both vectors get their full size here and never grow, since the event and the touches hold
    // pointers into them.
    std::vector<CountingView> views(kTouches / 2);
    std::vector<Touch> touches(kTouches);
    TouchEvent event;
    for (size_t i = 0; i < kTouches; ++i)
    {
        // Touches i and i + 50000 share a view, so the pair is far apart in the list and must
        // still arrive in one call with two touches.
        touches[i].view = &views[i % views.size()];
        event.changedTouches.push_back(&touches[i]);
    }
    event.allTouches = event.changedTouches;
    foundation::SendTouchEvent(event);
    for (const CountingView& view : views)
    {
        ASSERT_EQ(view.calls, 1);
        ASSERT_EQ(view.received, 2u);
    }
}
} // namespace
