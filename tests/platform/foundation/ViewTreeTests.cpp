/*
 * Tests the ownership and structure of the view tree, hit testing, and how a window swaps and
 * rotates its root controller. A parent owns its subviews through shared pointers, while the way
 * up is a plain pointer, so many cases here are about who holds the last reference at the moment
 * of a change. The rotation tests set the status bar orientation, which is shared by the process,
 * to 1 at the start and again at the end.
 */
#include "platform/foundation/ViewTree.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace foundation;

TEST(ViewTree, AddingAViewMovesItAndRefusesCycles)
{
    auto first = std::make_shared<View>();
    auto second = std::make_shared<View>();
    auto child = std::make_shared<View>();
    first->AddSubview(child);
    // No removal is needed first: adding a view elsewhere takes it out of its old superview.
    second->AddSubview(child);
    EXPECT_TRUE(first->GetSubviews().empty());
    EXPECT_EQ(child->GetSuperview(), second.get());
    // Refused without an error; the tree stays as it was. A cycle of owning pointers would never
    // be released.
    child->AddSubview(second); // second is an ancestor of child
    EXPECT_TRUE(child->GetSubviews().empty());
    child->RemoveFromSuperview();
    EXPECT_EQ(child->GetSuperview(), nullptr);
}

// A view hears of each move before it happens, with the new superview or
// none; one that lets itself go while told of its removal is not touched.
TEST(ViewTree, AViewIsToldBeforeItMovesAndMayLetItselfGoWhenRemoved)
{
    class Moving : public View
    {
    public:
        void WillMoveToSuperview(View* superview) override
        {
            told.push_back(superview);
            // The superview must still be the old one during the call. The first call expects
            // none; before each later move the test sets expectedBefore to the current parent.
            EXPECT_EQ(GetSuperview(), told.size() == 1 ? nullptr : expectedBefore);
            // When a test has stored the parent here, this drops its last owner in the middle of
            // the removal.
            if (superview == nullptr && parentToLeave)
                parentToLeave.reset();
        }
        std::vector<View*> told;
        View* expectedBefore = nullptr;
        std::shared_ptr<View> parentToLeave;
    };
    auto first = std::make_shared<View>();
    auto second = std::make_shared<View>();
    auto moving = std::make_shared<Moving>();
    first->AddSubview(moving);
    moving->expectedBefore = first.get();
    // One move, one call: the view is told of second directly, with no null in between.
    second->AddSubview(moving);
    moving->expectedBefore = second.get();
    moving->RemoveFromSuperview();
    EXPECT_EQ((std::vector<View*>{first.get(), second.get(), nullptr}), moving->told);
    moving->RemoveFromSuperview();
    EXPECT_EQ(moving->told.size(), 3u) << "no superview, no move";

    // The parent holds the only reference.
    auto parent = std::make_shared<View>();
    std::weak_ptr<Moving> watched;
    {
        auto held = std::make_shared<Moving>();
        watched = held;
        parent->AddSubview(held);
        held->expectedBefore = parent.get();
    }
    // The locked pointer is a temporary that keeps the view alive through the call. It ends with
    // the statement, and with the parent's reference gone the view ends too.
    watched.lock()->RemoveFromSuperview();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(parent->GetSubviews().empty());

    // Told of its removal, the view lets the last owner of its parent go.
    auto leaving = std::make_shared<Moving>();
    parent->AddSubview(leaving);
    // Has to be read before the next line, which leaves parent empty.
    leaving->expectedBefore = parent.get();
    // View and parent now own each other. The reset in WillMoveToSuperview is what breaks this
    // cycle.
    leaving->parentToLeave = std::move(parent);
    leaving->RemoveFromSuperview();
    EXPECT_EQ(leaving->GetSuperview(), nullptr);
    // One call for joining and one for the removal; the parent's destruction in between adds no
    // third.
    EXPECT_EQ(leaving->told.size(), 2u);
}

TEST(ViewTree, AViewTakingNoTouchesPassesThemByWithWhatItHolds)
{
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto panel = std::make_shared<View>(Rect{0, 0, 50, 50});
    auto button = std::make_shared<View>(Rect{0, 0, 20, 20});
    root->AddSubview(panel);
    panel->AddSubview(button);
    EXPECT_EQ(root->HitTest(10, 10), button.get());
    panel->userInteractionEnabled = false;
    // Switching panel off hides button too, though button still takes touches itself, so the point
    // falls through to root.
    EXPECT_EQ(root->HitTest(10, 10), root.get());
}

TEST(ViewTree, AHierarchy100000DeepIsReleasedWithoutRecursing)
{
    auto root = std::make_shared<View>();
    View* leaf = root.get();
    for (int depth = 0; depth < 100000; ++depth)
    {
        auto child = std::make_shared<View>();
        leaf->AddSubview(child);
        // A plain pointer is enough, as the parent owns the child after the local pointer goes.
        leaf = child.get();
    }
    auto kept = std::make_shared<View>();
    leaf->AddSubview(kept);
    EXPECT_TRUE(kept->IsDescendantOf(root.get()));
    // Releases the whole chain at once. Destructors that called each other level by level would
    // need 100,000 nested calls and could exhaust the stack.
    root.reset();
    EXPECT_EQ(kept->GetSuperview(), nullptr) << "a view someone else holds outlives its released parent";
}

TEST(ViewTree, RotationBetweenOrientationsTurnsByQuarterTurns)
{
    const struct
    {
        int from, to;
        int degrees;
    } cases[] = {{1, 3, 90}, {3, 2, 90}, {1, 4, -90}, {1, 2, 180}, {4, 1, 90}, {2, 2, 0}};
    for (const auto& c : cases)
    {
        const AffineTransform t = RotationBetweenOrientations(c.from, c.to);
        // The angle comes from the matrix, is turned from radians into degrees and rounded, so
        // small floating-point errors don't matter.
        const int degrees = static_cast<int>(std::lround(std::atan2(t.b, t.a) * 57.29577951308232));
        // A half turn may read as 180 or -180, which are the same rotation, so the sign is
        // compared just for the other cases.
        EXPECT_EQ(std::abs(degrees), std::abs(c.degrees)) << c.from << "->" << c.to;
        if (std::abs(c.degrees) != 180)
        {
            EXPECT_EQ(degrees, c.degrees) << c.from << "->" << c.to;
        }
    }
}

class RecordingController : public ViewController
{
public:
    explicit RecordingController(std::string name, std::vector<std::string>& log)
        : m_Name(std::move(name)), m_Log(log)
    {
    }
    void ViewWillAppear(bool) override { m_Log.push_back(m_Name + " willAppear"); }
    void ViewDidAppear(bool) override { m_Log.push_back(m_Name + " didAppear"); }
    void ViewWillDisappear(bool) override { m_Log.push_back(m_Name + " willDisappear"); }
    void ViewDidDisappear(bool) override { m_Log.push_back(m_Name + " didDisappear"); }
    // Orientation n is bit 1 << n: 2 allows orientation 1 and 8 allows 3. Orientation 4 would need
    // 16, so it is refused.
    int SupportedInterfaceOrientations() override { return 2 | 8; }
    void ViewWillTransitionToSize(float, float, TransitionCoordinator* coordinator) override
    {
        m_Log.push_back(m_Name + " transition");
        // The completion captures the controller by plain pointer, so the controller has to live
        // until the transition is done.
        coordinator->AnimateAlongside(nullptr, [this] { m_Log.push_back(m_Name + " completed"); });
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

TEST(ViewTree, RootControllersAppearAndRotateOnlyToWhatTheyAllow)
{
    std::vector<std::string> log;
    Window window(Rect{0, 0, 375, 667});
    SetStatusBarOrientation(1);
    auto a = std::make_shared<RecordingController>("a", log);
    auto b = std::make_shared<RecordingController>("b", log);
    window.SetRootViewController(a);
    window.SetRootViewController(b);
    window.RotateToDeviceOrientation(4, true); // not allowed
    window.RotateToDeviceOrientation(3, true);
    // The refused turn to 4 leaves no entry. "b completed" is there without any run loop turn, so
    // the transition finished inside the call.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a willAppear", "a didAppear", "a willDisappear", "b willAppear",
                                        "a didDisappear", "b didAppear", "b transition", "b completed"}));
    EXPECT_EQ(b->interfaceOrientation, 3);
    EXPECT_EQ(GetStatusBarOrientation(), 3);
    SetStatusBarOrientation(1);
}

TEST(ViewTree, TheOrientationChangeIsPostedOnceTheInterfaceHasTurned)
{
    std::vector<std::string> log;
    Window window(Rect{0, 0, 375, 667});
    SetStatusBarOrientation(1);
    window.SetRootViewController(std::make_shared<RecordingController>("root", log));
    std::vector<int> seenInterface;
    // Its address serves as the observer's identity; the value is not used.
    int observer = 0;
    NotificationCenter::Default().AddObserver(&observer, kDeviceOrientationDidChangeNotification,
                                              [&](const Notification&) {
                                                  // Notes the interface orientation at the moment of
                                                  // the post. A post sent before the turn to 3 would
                                                  // record 1.
                                                  seenInterface.push_back(GetStatusBarOrientation());
                                              });
    window.RotateToDeviceOrientation(3, true);
    window.RotateToDeviceOrientation(3, true); // no change
    // The device changes to 4 and is reported, but the controller refuses the turn, so the second
    // entry is 3 again. The next call repeats 4 and posts nothing; the change to 1 after it posts
    // the third 3, as it leaves the interface alone.
    window.RotateToDeviceOrientation(4, false); // the controller stays, the device turned
    window.SetDeviceOrientation(4);
    window.SetDeviceOrientation(1);
    // The callback refers to a local vector, so it must be gone before the test returns.
    NotificationCenter::Default().RemoveObserver(&observer);
    EXPECT_EQ(seenInterface, (std::vector<int>{3, 3, 3}));
    SetStatusBarOrientation(1);
}
} // namespace
