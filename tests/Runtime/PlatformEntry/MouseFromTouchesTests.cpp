/*
 * Sends finger events through the injector and checks the two things the mouse emulation produces
 * from them: button and position state in the InputManager, and events in the input queue. Frame
 * publishes the touches, after which both results can be read. InputEndFrame then closes the input
 * frame, so a test that looks at a press or release edge has to look before that call.
 */
#include "TouchInjector.h"

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/PlatformEntry/MouseFromTouches.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace
{
// The TouchInjector base creates the screen and starts the touches in its constructor, before
// SetUp runs, and stops them in its destructor, after TearDown. Its screen has two pixels per
// point, so the expected positions are twice the finger coordinates.
class MouseFromTouchesTest : public ObjectTablesFixture, public TouchInjector
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<InputManager>(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        input = Make<InputManager>();
        SetManagerInTable(kInputManager, input);
        GetInputEventQueueHolder().Create();
        ResetMouseFromTouches();
    }
    void TearDown() override
    {
        GetInputEventQueueHolder().Destroy();
        ObjectTablesFixture::TearDown();
    }

    struct Event
    {
        int32_t type;
        int32_t button;
        Vector2f position;
        friend bool operator==(const Event&, const Event&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Event& e)
        {
            return out << "{" << e.type << ", " << e.button << ", (" << e.position.x << ", " << e.position.y
                       << ")}";
        }
    };

    // Copies the queue and then clears it, so a call returns just the events posted since the
    // previous call.
    std::vector<Event> TakeEvents()
    {
        InputEventQueue& queue = *GetInputEventQueue();
        std::vector<Event> events;
        for (size_t i = 0; i < queue.GetCount(); ++i)
            events.push_back({queue.Get(i).type, queue.Get(i).button, queue.Get(i).mousePosition});
        queue.Clear();
        return events;
    }

    // The frame as the loop sees it: touches published, axes read, the frame ended.
    void LoopFrame()
    {
        Frame();
        input->InputEndFrame();
    }

    InputManager* input = nullptr;
};

using ::testing::ElementsAre;

constexpr int32_t kDown = 0;
constexpr int32_t kUp = 1;
constexpr int32_t kMove = 2;
constexpr int32_t kDrag = 3;

TEST_F(MouseFromTouchesTest, TwoFingersHoldTwoButtonsAndLiftingOnePostsItsUpAndTheFarAwayUp)
{
    PlatformTouch& first = Finger(100, 100);
    Send({&first});
    Frame();
    EXPECT_TRUE(input->GetKey(kMouseButton0));
    // The finger at (100, 100) points is at pixel (200, 200) from the top. The InputManager
    // measures y from the bottom, 960 - 200 = 760, while the queued events keep 200.
    EXPECT_EQ(input->GetMousePosition(), Vector2f(200, 760));
    EXPECT_THAT(TakeEvents(),
                ElementsAre(Event{kMove, 0, Vector2f(200, 200)}, Event{kDown, 0, Vector2f(200, 200)}));
    input->InputEndFrame();

    PlatformTouch& second = Finger(200, 100);
    Send({&second});
    LoopFrame();
    EXPECT_TRUE(input->GetKey(kMouseButton0));
    EXPECT_TRUE(input->GetKey(kMouseButton0 + 1));
    EXPECT_FALSE(input->GetKey(kMouseButton0 + 2));
    // With two fingers down the mouse sits midway between them: x is (200 + 400) / 2 = 300. The
    // change of position is a drag rather than a move because button 0 is already held.
    EXPECT_THAT(TakeEvents(),
                ElementsAre(Event{kDrag, 0, Vector2f(300, 200)}, Event{kDown, 1, Vector2f(300, 200)}));

    Move(second, 200, 100, kTouchEnded);
    Send({&second});
    // Frame is used without InputEndFrame so that the release edge is still there for GetKeyUp.
    Frame();
    EXPECT_TRUE(input->GetKey(kMouseButton0));
    EXPECT_FALSE(input->GetKey(kMouseButton0 + 1));
    EXPECT_TRUE(input->GetKeyUp(kMouseButton0 + 1));
    const float far = std::numeric_limits<float>::max();
    // Button 1 goes up twice: first at the unchanged midpoint, then at the largest float in both
    // coordinates.
    EXPECT_THAT(TakeEvents(),
                ElementsAre(Event{kUp, 1, Vector2f(300, 200)}, Event{kUp, 1, Vector2f(far, far)}));
}

TEST_F(MouseFromTouchesTest, WithEmulationOffTheButtonsStayUpButTheGuiStillHearsTheTouches)
{
    input->SetSimulateMouseWithTouches(false);
    PlatformTouch& finger = Finger(10, 10);
    Send({&finger});
    Frame();
    // The setting gates the button state, not the queue, which still receives the move and the
    // down.
    EXPECT_FALSE(input->GetKey(kMouseButton0));
    EXPECT_THAT(TakeEvents(),
                ElementsAre(Event{kMove, 0, Vector2f(20, 20)}, Event{kDown, 0, Vector2f(20, 20)}));
}
} // namespace
