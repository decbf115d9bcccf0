// The content view's touches and layout, and the view notifications that the
// shell's view controllers post to whoever listens.
#include "Classes/UI/InputScript.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/OrvexViewControllers.h"
#include "Classes/UI/PointerInput.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks how OrvexView passes input and layout on. Touches come in as whole events, as pointer
// actions and as lines of an input script, and each route must end in the same recorded engine
// calls. Layout is followed through subviews that count their own calls, and the last test leaves
// the view aside to follow notifications from a view controller to their listeners. The engine's
// record and the application are shared by the process, so tests reset or restore what they use.
class ContentView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static, so it is settled for the class before the view below is constructed.
        OrvexRenderingView::InitializeForAPI(0);
        recording_engine::Reset();
        view = std::make_shared<OrvexView>(foundation::Rect{0, 0, 320, 480}, 2.0f);
    }
    void TearDown() override { recording_engine::Reset(); }

    std::shared_ptr<OrvexView> view;
};

TEST_F(ContentView, EveryTouchPhaseOfAnEventReachesTheEngineWithTheEventsActiveTouches)
{
    foundation::Touch held, lifted, lost;
    // The event is sent without a window, so each touch has to name the view it belongs to.
    for (foundation::Touch* touch : {&held, &lifted, &lost})
        touch->view = view.get();
    held.phase = foundation::kTouchPhaseMoved;
    lifted.phase = foundation::kTouchPhaseEnded;
    lost.phase = foundation::kTouchPhaseCancelled;
    foundation::TouchEvent event{{&held, &lifted, &lost}, {&held, &lifted, &lost}};
    recording_engine::Reset();
    foundation::SendTouchEvent(event);
    // The first number counts the touches in that phase, the second those of the whole event: one
    // of three, three times. No touch has just begun, so there is no TouchesBegan.
    EXPECT_EQ(recording_engine::CallsStartingWith("Touches"),
              (std::vector<std::string>{"TouchesMoved 1 3", "TouchesEnded 1 3", "TouchesCancelled 1 3"}));
}

TEST_F(ContentView, APointerPressMoveAndReleaseArriveAsOneFingersBeganMovedEnded)
{
    recording_engine::Reset();
    // A move with nothing pressed and a press over no view start no touch, so neither adds a call
    // to the three expected below.
    ApplyPointer(PointerAction::Move, view, {1, 1});
    ApplyPointer(PointerAction::Press, nullptr, {1, 1});
    ApplyPointer(PointerAction::Press, view, {10, 10});
    ApplyPointer(PointerAction::Move, view, {20, 10});
    ApplyPointer(PointerAction::Release, view, {20, 10});
    EXPECT_EQ(recording_engine::CallsStartingWith("Touches"),
              (std::vector<std::string>{"TouchesBegan 1 1", "TouchesMoved 1 1", "TouchesEnded 1 1"}));
}

TEST_F(ContentView, APointerHeldOnAViewThatGoesAwayIsDroppedAndTheNextPressStartsAfresh)
{
    recording_engine::Reset();
    ApplyPointer(PointerAction::Press, view, {10, 10});
    // Gives up the fixture's reference while the pointer is still down. The move and release after
    // it must make no engine call, not even a cancel.
    view.reset();
    ApplyPointer(PointerAction::Move, nullptr, {20, 10});
    ApplyPointer(PointerAction::Release, nullptr, {20, 10});
    EXPECT_EQ(recording_engine::CallsStartingWith("Touches"), std::vector<std::string>{"TouchesBegan 1 1"});
    auto next = std::make_shared<OrvexView>(foundation::Rect{0, 0, 320, 480}, 1.0f);
    ApplyPointer(PointerAction::Press, next, {5, 5});
    ApplyPointer(PointerAction::Release, next, {5, 5});
    // The record was not reset in between, so the list still opens with the abandoned press.
    EXPECT_EQ(recording_engine::CallsStartingWith("Touches"),
              (std::vector<std::string>{"TouchesBegan 1 1", "TouchesBegan 1 1", "TouchesEnded 1 1"}));
}

TEST_F(ContentView, ReplayedTouchLinesReachTheKeyWindowsContentView)
{
    std::vector<std::string> problems;
    const std::vector<ScriptedInput> events = ParseInputScript(
        "3 touch down 10 20\n3 touch move 11 21.5\n4 touch up 11 21.5\n5 touch tap 1 1\n6 touch down 1\n",
        &problems);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(problems, (std::vector<std::string>{"line 4: expected 'touch down|move|up X Y'",
                                                  "line 5: expected two numbers after 'touch down'"}));
    EXPECT_EQ(events[1].kind, ScriptedInput::Kind::TouchMove);
    EXPECT_EQ(events[1].values[1], 21.5);

    auto window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 320, 480});
    auto controller = std::make_shared<OrvexDefaultViewController>();
    controller->view = view;
    window->SetRootViewController(controller);
    // Scripted events name no view. They find theirs through the shared application's key window
    // and its root controller, so the chain must be complete before the first event is applied.
    foundation::Application::Shared().SetKeyWindow(window);
    recording_engine::Reset();
    for (const ScriptedInput& event : events)
        ApplyScriptedInput(event);
    // The application outlives the test, so the local window must not stay its key window.
    foundation::Application::Shared().SetKeyWindow(nullptr);
    EXPECT_EQ(recording_engine::CallsStartingWith("Touches"),
              (std::vector<std::string>{"TouchesBegan 1 1", "TouchesMoved 1 1", "TouchesEnded 1 1"}));
}

// A subview that lays itself out with the content view, and may change the
// content view's subviews while it does.
class LayoutListeningView : public foundation::View, public OrvexViewLayoutListener
{
public:
    void OnOrvexUpdateViewLayout() override
    {
        ++layouts;
        // Calling an empty std::function throws, and just one of the listeners is given a hook.
        if (onLayout)
            onLayout();
    }
    int layouts = 0;
    std::function<void()> onLayout;
};

TEST_F(ContentView, EveryLayoutReachesTheSubviewsThatListenEvenWhenOneRemovesTheOthers)
{
    auto first = std::make_shared<LayoutListeningView>();
    // Not a layout listener, so the walk has to pass over it and still reach the one behind it.
    auto plain = std::make_shared<foundation::View>();
    auto second = std::make_shared<LayoutListeningView>();
    view->AddSubview(first);
    view->AddSubview(plain);
    view->AddSubview(second);
    view->LayoutSubviews();
    EXPECT_EQ(first->layouts, 1);
    EXPECT_EQ(second->layouts, 1);

    std::weak_ptr<LayoutListeningView> watched = second;
    // Good for a single layout: the hook empties the second pointer, and another run would call
    // through it.
    first->onLayout = [&]
    {
        second->RemoveFromSuperview();
        // The tree and the test have now both let go, so only a reference held by the walk can
        // keep this view alive until its turn. The weak pointer shows that the walk drops it in
        // the end.
        second.reset();
        view->AddSubview(std::make_shared<LayoutListeningView>());
    };
    view->LayoutSubviews();
    EXPECT_EQ(first->layouts, 2);
    EXPECT_TRUE(watched.expired()) << "the removed subview was laid out once more, then freed";
    // The first listener, the plain view and the new listener. Subviews are added at the end, so
    // index 2 is the new one and the cast below is valid.
    ASSERT_EQ(view->GetSubviews().size(), 3u);
    EXPECT_EQ(static_cast<LayoutListeningView*>(view->GetSubviews()[2].get())->layouts, 0)
        << "a subview added during the walk waits for the next layout";
}

TEST(ViewNotifications, AListenerHearsOnlyTheNotificationsItAnswersUntilRemoved)
{
    std::vector<std::string> heard;
    // Listeners are told apart by address; the values play no part.
    int listener = 0;
    int other = 1;
    ViewNotificationHandlers handlers;
    // Two of the seven handlers are set. The others stay empty, and their notifications must pass
    // this listener by.
    handlers.viewDidAppear = [&](const foundation::Notification& n) { heard.push_back(n.name); };
    handlers.interfaceDidChangeOrientation = [&](const foundation::Notification& n)
    { heard.push_back(n.name); };
    AddViewNotificationListener(&listener, handlers);
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    // Registered under the same observer but outside the view notifications, to show at the end
    // that removing the listener takes away its view notifications and nothing else.
    center.AddObserver(&listener, "SomethingElse",
                       [&](const foundation::Notification&) { heard.push_back("else"); });
    ViewNotificationHandlers all;
    // Pointers to members let one loop fill every handler of the second listener.
    for (auto member :
         {&ViewNotificationHandlers::viewDidLayoutSubviews, &ViewNotificationHandlers::viewDidDisappear,
          &ViewNotificationHandlers::viewWillDisappear, &ViewNotificationHandlers::viewDidAppear,
          &ViewNotificationHandlers::viewWillAppear,
          &ViewNotificationHandlers::interfaceWillChangeOrientation,
          &ViewNotificationHandlers::interfaceDidChangeOrientation})
        all.*member = [&](const foundation::Notification&) { heard.push_back("other"); };
    AddViewNotificationListener(&other, all);

    OrvexDefaultViewController controller;
    controller.ViewWillAppear(false);
    controller.ViewDidAppear(false);
    PostViewControllerNotification("kOrvexInterfaceDidChangeOrientation");
    // Only the second listener answers the will-appear, which gives the first entry. The next two
    // notifications reach both listeners, in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "kOrvexViewDidAppear", "other",
                                               "kOrvexInterfaceDidChangeOrientation", "other"}));

    RemoveViewNotificationListener(&listener);
    RemoveViewNotificationListener(&other);
    heard.clear();
    controller.ViewDidAppear(false);
    center.Post("SomethingElse");
    EXPECT_EQ(heard, std::vector<std::string>{"else"}) << "only the seven view notifications are dropped";
    // The centre outlives the test and the handler refers to a local vector, so it must be gone
    // before the test returns.
    center.RemoveObserver(&listener);
}
} // namespace
