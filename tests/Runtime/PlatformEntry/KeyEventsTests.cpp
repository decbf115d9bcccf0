/*
 * Sends key names through PushKeyEvent and compares the events that reach the input queue with the
 * expected type, key, modifiers and character. Which modifiers are down is remembered from one
 * call to the next, so the order of the presses matters and the fixture resets that state around
 * each test. The queue has to exist before a key is pushed, or the event is lost.
 */
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/PlatformEntry/KeyEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct KeyRecord
{
    int32_t type;
    int32_t keycode;
    int32_t modifiers;
    uint16_t character;
    friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
    // Lets a failed comparison print the fields instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const KeyRecord& r)
    {
        return out << "{type " << r.type << ", key " << r.keycode << ", modifiers " << r.modifiers << ", character "
                   << r.character << "}";
    }
};

class KeyEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetInputEventQueueHolder().Create();
        // Modifiers are remembered outside the queue, so a new queue alone is not enough: one test
        // below ends with left ctrl still down.
        ResetKeyEvents();
    }
    void TearDown() override
    {
        GetInputEventQueueHolder().Destroy();
        ResetKeyEvents();
    }

    // Copies the events in queue order and leaves them in place, so asking again without clearing
    // returns the same ones.
    static std::vector<KeyRecord> Queued()
    {
        std::vector<KeyRecord> records;
        InputEventQueue& queue = *GetInputEventQueue();
        for (size_t index = 0; index < queue.GetCount(); ++index)
        {
            const InputEvent& event = queue.Get(index);
            records.push_back({event.type, event.keycode, event.modifiers, event.character});
        }
        return records;
    }
};

TEST_F(KeyEventsTest, APressTypesItsCharacterAndAReleaseTypesNone)
{
    PushKeyEvent("a", true);
    PushKeyEvent("a", false);
    PushKeyEvent("space", true);
    PushKeyEvent("return", true);
    PushKeyEvent("tab", true);
    // Type 4 is a press and 5 a release. Return shows that key and character are separate: its key
    // is 13 but it types a line feed, which is 10.
    EXPECT_EQ(Queued(), (std::vector<KeyRecord>{
                            {4, 97, 0, u'a'}, {5, 97, 0, 0}, {4, 32, 0, u' '}, {4, 13, 0, u'\n'}, {4, 9, 0, u'\t'}}));
}

TEST_F(KeyEventsTest, HeldModifierKeysMarkTheKeysPressedMeanwhileAndShiftTypesCapitals)
{
    PushKeyEvent("left shift", true);
    PushKeyEvent("a", true);
    PushKeyEvent("tab", true);
    PushKeyEvent("left ctrl", true);
    PushKeyEvent("left shift", false);
    PushKeyEvent("b", true);
    const std::vector<KeyRecord> records = Queued();
    ASSERT_EQ(records.size(), 6u);
    // The modifier keys queue events too, so "a" is at index 1 and "b" at 5. Shift adds 1 and ctrl
    // 2; once shift is released, "b" carries 2 and is a small letter again. The key stays 97 for a
    // capital A.
    EXPECT_EQ(records[1], (KeyRecord{4, 97, 1, u'A'}));
    EXPECT_EQ(records[2], (KeyRecord{4, 9, 1, u'\t'})); // shift with tab: focus moves backwards
    EXPECT_EQ(records[5], (KeyRecord{4, 98, 2, u'b'}));
}

TEST_F(KeyEventsTest, ArrowsEditingAndFunctionKeysCarryTheFunctionBitAndNoCharacter)
{
    for (const char* name : {"left", "up", "home", "end", "page up", "insert", "delete", "backspace", "f1", "f15"})
    {
        // Cleared for each name so that exactly one record is left to check.
        GetInputEventQueue()->Clear();
        PushKeyEvent(name, true);
        const std::vector<KeyRecord> records = Queued();
        ASSERT_EQ(records.size(), 1u) << name;
        EXPECT_EQ(records[0].modifiers, 64) << name;
        EXPECT_EQ(records[0].character, 0) << name;
    }
}

TEST_F(KeyEventsTest, AnUnknownNameOrNoQueueQueuesNothing)
{
    PushKeyEvent("no such key", true);
    PushKeyEvent(nullptr, true);
    EXPECT_TRUE(Queued().empty());
    GetInputEventQueueHolder().Destroy();
    PushKeyEvent("a", true); // without a queue: nothing to write to, no crash
    // The new queue must be empty as well: a press made without a queue is dropped, not kept for
    // later.
    GetInputEventQueueHolder().Create();
    EXPECT_TRUE(Queued().empty());
}
} // namespace
