/*
 * Exercises the input event queue and the holder that creates and destroys it. Several queue tests
 * tag events through their button number and read the tags back in queue order, so a lost, added
 * or moved event shows up in the list. Holder tests follow the queue's life, first through direct
 * calls and then through the run time's startup and cleanup callbacks.
 */
#include "Runtime/Input/InputEventQueue.h"

#include "Runtime/Modules/InitCleanup.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
using ::testing::ElementsAre;

InputEvent Event(int32_t type, int32_t displayIndex = 0, int32_t button = 0)
{
    InputEvent event;
    event.type = type;
    event.displayIndex = displayIndex;
    event.button = button;
    return event;
}

std::vector<int32_t> Buttons(InputEventQueue& queue)
{
    std::vector<int32_t> buttons;
    for (size_t index = 0; index < queue.GetCount(); ++index)
        buttons.push_back(queue.Get(index).button);
    return buttons;
}

TEST(InputEventQueue, BlankEventsAndTypeSixteenAreNotQueued)
{
    InputEventQueue queue;
    queue.Push(Event(0, 0, 1));
    queue.Push(Event(InputEvent::kBlank));
    queue.Push(Event(16));
    // Type 15 is kept, so the filter drops 16 itself and not a range that starts lower.
    queue.Push(Event(15, 0, 2));
    EXPECT_THAT(Buttons(queue), ElementsAre(1, 2));
}

TEST(InputEventQueue, ErasingKeepsTheOrderOfTheOthers)
{
    struct Case
    {
        size_t erased;
        std::vector<int32_t> left;
    };
    // The first, the last and a middle event are erased. Erasing index 1 by moving the last event
    // into the gap would give 1, 4, 3 instead of 1, 3, 4.
    const Case cases[] = {{0, {2, 3, 4}}, {3, {1, 2, 3}}, {1, {1, 3, 4}}};
    for (const Case& c : cases)
    {
        InputEventQueue queue;
        for (int32_t button = 1; button <= 4; ++button)
            queue.Push(Event(0, 0, button));
        queue.Erase(c.erased);
        EXPECT_EQ(Buttons(queue), c.left) << "erasing " << c.erased;
    }
}

TEST(InputEventQueue, FindsTheLastEventOfADisplay)
{
    InputEventQueue queue;
    EXPECT_EQ(queue.FindLastWithDisplay(0), nullptr);
    queue.Push(Event(0, 1, 10));
    queue.Push(Event(0, 0, 20));
    queue.Push(Event(1, 1, 30));
    ASSERT_NE(queue.FindLastWithDisplay(1), nullptr);
    EXPECT_EQ(queue.FindLastWithDisplay(1)->button, 30);
    EXPECT_EQ(queue.FindLastWithDisplay(0)->button, 20);
    EXPECT_EQ(queue.FindLastWithDisplay(2), nullptr);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0u);
}

TEST(InputEventQueue, QueuedEventsOwnTheirCommandName)
{
    InputEventQueue queue;
    InputEvent event = Event(14);
    event.SetCommandName("Copy");
    queue.Push(event);
    // Renaming the source after the push must not reach the queued event, and the copy below must
    // keep its text after that event is erased.
    event.SetCommandName("Paste");
    EXPECT_STREQ(queue.Get(0).GetCommandName(), "Copy");
    InputEvent copy = queue.Get(0);
    queue.Erase(0);
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    copy.SetCommandName(nullptr);
    EXPECT_EQ(copy.GetCommandName(), nullptr);
}

TEST(InputEventQueueHolder, CutsItsTextsAndCreatesAndDestroysTheQueueOnce)
{
    // Registration hangs the holder on the run time's callbacks: it must live
    // as long as the program.
    static InputEventQueueHolder holder;
    holder.Register(kMemInput, 16, "AVeryLongHolderNameThatGoesOnPastThirtyOneChars", "", true);
    // The first 31 characters are kept, which with the terminating null makes 32.
    EXPECT_STREQ(holder.name, "AVeryLongHolderNameThatGoesOnPa");
    ASSERT_NE(holder.queue, nullptr);
    InputEventQueue* created = holder.queue;
    holder.Create();
    EXPECT_EQ(holder.queue, created);
    holder.queue->Push(Event(0));
    holder.Destroy();
    EXPECT_EQ(holder.queue, nullptr);
    // A second Destroy finds no queue and has to do nothing.
    holder.Destroy();
}

TEST(InputEventQueueHolder, GlobalQueueLivesWithTheRunTime)
{
    RunStartupCallbacks();
    ASSERT_NE(GetInputEventQueue(), nullptr);
    EXPECT_STREQ(GetInputEventQueueHolder().name, "GUIEventManager");
    EXPECT_EQ(GetInputEventQueueHolder().label, kMemInput);
    RunCleanupCallbacks();
    EXPECT_EQ(GetInputEventQueue(), nullptr);
}
} // namespace
