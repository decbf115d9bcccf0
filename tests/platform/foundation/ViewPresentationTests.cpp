/*
 * Follows view controllers through presenting and dismissing, and views through joining and
 * leaving windows, by logging the callbacks they get. Presenting links the two controllers inside
 * the call, while the appearance callbacks and the completion wait for a turn of the main run
 * loop. The Presentation fixture therefore puts that loop in stepped mode, and a test looks at the
 * state before and after each Turn. The ViewWindow tests need no loop, as views are told of a
 * window change during the call that causes it.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ViewTree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
using namespace foundation;

class LoggingController : public ViewController
{
public:
    // Makes its own plain view, without a frame, so that a test can later see the presentation
    // give it the window's size.
    LoggingController(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log)
    {
        view = std::make_shared<View>();
    }
    void ViewWillAppear(bool) override { Note("willAppear"); }
    void ViewDidAppear(bool) override { Note("didAppear"); }
    void ViewWillDisappear(bool) override { Note("willDisappear"); }
    void ViewDidDisappear(bool) override { Note("didDisappear"); }
    void Note(const std::string& what) { m_Log.push_back(m_Name + " " + what); }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

class WindowCountingView : public View
{
public:
    // Notes the window at the time of the call; leaving a window is recorded as a null entry.
    void DidMoveToWindow() override { windows.push_back(GetWindow()); }
    std::vector<Window*> windows;
};

class Presentation : public ::testing::Test
{
protected:
    Presentation()
    {
        // From here on queued work waits until a test calls Turn, which lets a test check what
        // holds between the request and its effect.
        RunLoop::Main().SetStepped(true);
        root = Make("root");
        window.AddSubview(root->view);
    }
    ~Presentation() override
    {
        // Runs what a test left queued while the fixture still exists, as completions write to its
        // log. It also keeps the work out of the next test, and must come before stepped mode
        // ends.
        while (RunLoop::Main().HasQueuedWork())
            RunLoop::Main().RunTurn();
        RunLoop::Main().SetStepped(false);
    }
    std::shared_ptr<LoggingController> Make(const std::string& name)
    {
        return std::make_shared<LoggingController>(name, log);
    }
    std::function<void()> Completion(const std::string& name)
    {
        return [this, name] { log.push_back(name + " completion"); };
    }
    void Turn() { RunLoop::Main().RunTurn(); }

    // Declared first and so destroyed last: the controllers hold a reference to it.
    std::vector<std::string> log;
    Window window{Rect{0, 0, 375, 667}};
    std::shared_ptr<LoggingController> root;
};

TEST_F(Presentation, PresentingLinksAtOnceAndAppearsWithItsCompletionATurnLater)
{
    auto modal = Make("modal");
    root->PresentViewController(modal, true, Completion("present"));
    EXPECT_EQ(root->PresentedViewController(), modal);
    EXPECT_EQ(modal->PresentingViewController(), root);
    EXPECT_TRUE(log.empty()) << "nothing appears inside the call";
    EXPECT_EQ(modal->view->GetWindow(), nullptr);
    Turn();
    // Both "will" calls come before either "did" call, the leaving controller goes first in each
    // pair, and the completion closes the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"root willDisappear", "modal willAppear", "root didDisappear",
                                             "modal didAppear", "present completion"}));
    EXPECT_EQ(modal->view->GetWindow(), &window);
    EXPECT_EQ(modal->view->GetFrame(), window.GetBounds());
}

TEST_F(Presentation, ASecondPresentationWhilePresentingIsRefusedWithoutItsCompletion)
{
    auto first = Make("first");
    auto second = Make("second");
    root->PresentViewController(first, false, nullptr);
    // Refused although no turn has run yet: the link to first, made inside the call above, already
    // marks root as presenting.
    root->PresentViewController(second, false, Completion("second"));
    // A controller can't present itself either.
    first->PresentViewController(first, false, Completion("itself"));
    Turn();
    EXPECT_EQ(root->PresentedViewController(), first);
    EXPECT_EQ(second->PresentingViewController(), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second completion"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "itself completion"), 0);
}

TEST_F(Presentation, ThePresenterIsHeldWeakly)
{
    auto presenter = Make("presenter");
    auto modal = Make("modal");
    presenter->PresentViewController(modal, false, nullptr);
    // Lets the queued presentation finish first, so that the reset below drops the last reference
    // to the presenter unless modal holds one.
    Turn();
    std::weak_ptr<ViewController> watched = presenter;
    presenter.reset();
    EXPECT_TRUE(watched.expired()) << "the presented controller kept its presenter alive";
    EXPECT_EQ(modal->PresentingViewController(), nullptr);
}

TEST_F(Presentation, DismissingAControllerThatPresentedAnotherTakesBothAway)
{
    auto middle = Make("middle");
    auto top = Make("top");
    // The completion runs in the first turn and queues the second presentation, which is why two
    // turns follow.
    root->PresentViewController(middle, false, [&] { middle->PresentViewController(top, false, nullptr); });
    Turn();
    Turn();
    ASSERT_EQ(middle->PresentedViewController(), top);
    log.clear();

    root->DismissViewController(true, Completion("dismiss"));
    // A dismissal asked for while one is pending is dropped together with its completion; "twice
    // completion" is missing from the log below.
    root->DismissViewController(true, Completion("twice"));
    EXPECT_EQ(root->PresentedViewController(), middle) << "the links hold until the dismissal is done";
    EXPECT_TRUE(log.empty());
    Turn();
    // The chain is taken down from the top: top, then middle, with root coming back last, first
    // for the "will" calls and then for the "did" calls.
    EXPECT_EQ(log, (std::vector<std::string>{"top willDisappear", "middle willDisappear", "root willAppear",
                                             "top didDisappear", "middle didDisappear", "root didAppear",
                                             "dismiss completion"}));
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_EQ(middle->PresentedViewController(), nullptr);
    EXPECT_EQ(top->PresentingViewController(), nullptr);
    EXPECT_EQ(top->view->GetWindow(), nullptr);
    EXPECT_EQ(middle->view->GetWindow(), nullptr);
}

TEST_F(Presentation, APresentedControllerDismissingItselfAsksItsPresenter)
{
    auto modal = Make("modal");
    root->PresentViewController(modal, false, nullptr);
    Turn();
    log.clear();
    // Modal has presented nothing itself, so the request goes to root, and the callbacks are those
    // of root dismissing it.
    modal->DismissViewController(false, Completion("dismiss"));
    Turn();
    EXPECT_EQ(log, (std::vector<std::string>{"modal willDisappear", "root willAppear", "modal didDisappear",
                                             "root didAppear", "dismiss completion"}));
    EXPECT_EQ(root->PresentedViewController(), nullptr);

    log.clear();
    // With neither a presented controller nor a presenter left, the completion is dropped as well.
    modal->DismissViewController(false, Completion("nothing"));
    Turn();
    EXPECT_TRUE(log.empty()) << "nothing presented, nothing to dismiss";
}

TEST_F(Presentation, ACompletionMayPresentAgainAndPresentAndDismissInOneTurnKeepTheirOrder)
{
    auto modal = Make("modal");
    // Hide and show again, as an ad does when something must come over it.
    root->PresentViewController(modal, false, nullptr);
    // Accepted before modal has appeared, since the link exists as soon as the presentation is
    // asked for.
    root->DismissViewController(false, [&] {
        log.push_back("dismissed");
        root->PresentViewController(modal, false, Completion("again"));
    });
    // Runs the presentation, the dismissal and its completion. The links must be cleared before
    // that completion runs, or root would still count as presenting and refuse modal.
    Turn();
    EXPECT_EQ(root->PresentedViewController(), modal) << "the completion's presentation was refused";
    Turn();
    EXPECT_EQ(log.back(), "again completion");
    // Two appearances and one disappearance show that the first presentation was carried out and
    // not cancelled against the dismissal.
    EXPECT_EQ(std::count(log.begin(), log.end(), "modal didAppear"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "modal didDisappear"), 1);
    EXPECT_EQ(modal->view->GetWindow(), &window);
}

TEST_F(Presentation, AControllerNotOwnedBySharedPointerPresentsNothing)
{
    std::vector<std::string> own;
    // On the stack, so no shared pointer owns it and there is nothing modal could hold a weak link
    // to. It gets a log of its own, leaving the fixture's log to show modal's callbacks and the
    // completion.
    LoggingController plain("plain", own);
    auto modal = Make("modal");
    plain.PresentViewController(modal, false, Completion("present"));
    Turn();
    EXPECT_EQ(plain.PresentedViewController(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(ViewWindow, JoiningAndLeavingAWindowTellsEveryViewOfTheMovedHierarchy)
{
    Window window(Rect{0, 0, 100, 100});
    auto parent = std::make_shared<WindowCountingView>();
    auto child = std::make_shared<WindowCountingView>();
    parent->AddSubview(child);
    EXPECT_TRUE(child->windows.empty()) << "no window is joined outside one";

    window.AddSubview(parent);
    EXPECT_EQ(parent->windows, std::vector<Window*>{&window});
    EXPECT_EQ(child->windows, std::vector<Window*>{&window});

    auto late = std::make_shared<WindowCountingView>();
    // Joins a view that is already in the window, so late is told at once.
    child->AddSubview(late);
    EXPECT_EQ(late->GetWindow(), &window);

    Window other(Rect{0, 0, 10, 10});
    // A direct move from one window to another is a single call with the new window; no null entry
    // comes between.
    other.AddSubview(child);
    EXPECT_EQ(child->windows, (std::vector<Window*>{&window, &other}));
    EXPECT_EQ(late->windows, (std::vector<Window*>{&window, &other}));

    child->RemoveFromSuperview();
    EXPECT_EQ(child->windows.back(), nullptr);
    EXPECT_EQ(late->windows.back(), nullptr);
    EXPECT_EQ(parent->windows.size(), 1u) << "a view staying in its window hears nothing";
}

TEST(ViewWindow, AViewOutlivingItsWindowLeavesIt)
{
    auto kept = std::make_shared<WindowCountingView>();
    {
        Window window(Rect{0, 0, 100, 100});
        // Once the block ends, nothing holds this view but the window, so destroying the window
        // releases it and sets kept free.
        auto between = std::make_shared<View>();
        window.AddSubview(between);
        between->AddSubview(kept);
    }
    EXPECT_EQ(kept->GetWindow(), nullptr);
    EXPECT_EQ(kept->windows.back(), nullptr);
}

TEST(ViewWindow, AViewRemovedByItsOwnWindowCallDoesNotBreakTheWalk)
{
    // A view that takes itself out of the window when it joins one: the
    // other views are still told, and nothing is freed under the walk.
    class LeavesAtOnce : public View
    {
    public:
        void DidMoveToWindow() override
        {
            // Leaving calls this method again with no window; the test for null keeps it from
            // removing itself a second time.
            if (GetWindow() != nullptr)
                RemoveFromSuperview();
        }
    };
    Window window(Rect{0, 0, 100, 100});
    auto parent = std::make_shared<View>();
    // The parent has the only reference, so the removal would destroy the view inside its own
    // callback if the walk did not hold it.
    parent->AddSubview(std::make_shared<LeavesAtOnce>());
    auto sibling = std::make_shared<WindowCountingView>();
    // Placed after the leaving view, where a walk over the live list of subviews would skip it as
    // the list shrinks.
    parent->AddSubview(sibling);
    window.AddSubview(parent);
    EXPECT_EQ(parent->GetSubviews().size(), 1u);
    EXPECT_EQ(sibling->windows, std::vector<Window*>{&window});
}
} // namespace
