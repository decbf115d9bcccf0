/*
 * Records, seeks and clears with AvatarPlayback, telling frames apart by a number kept in each
 * avatar memory's pivot weight. RecordMarked writes frames marked 1, 2, 3 and so on at given time
 * steps, and SoughtMark seeks to a time and reads the mark back, so a test names the frame it
 * expects by its number. The recorder's cursor links the two: a seek moves it, and the next
 * recorded frame follows from it. StartRecording has to come before the first frame, or the frame
 * is refused with a warning.
 */
#include "Runtime/Animator/AvatarPlayback.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvane::animation;
using animator_constants::BlendLeaf;
using animator_constants::ControllerBlocks;
using animator_constants::ControllerDescription;
using animator_constants::StateDescription;
using animator_constants::StateMachineDescription;

// A memory told apart by its pivot weight.
AvatarMemory MemoryMarked(float mark)
{
    AvatarMemory memory;
    memory.m_PivotWeight = mark;
    return memory;
}

// Records frames marked 1, 2, ... with the given deltas.
void RecordMarked(AvatarPlayback& playback, std::initializer_list<float> deltas)
{
    // Marks follow the order of the deltas, so {9, 1, 2} gives frames marked 1, 2 and 3, each
    // without a controller memory.
    float mark = 1.0f;
    for (const float delta : deltas)
        playback.RecordFrame(delta, MemoryMarked(mark++), nullptr);
}

float SoughtMark(AvatarPlayback& playback, float time, float* frameTime = nullptr)
{
    // Null on entry, so a seek that leaves its outputs alone comes back as -1, a mark that no
    // frame here carries.
    const AvatarMemory* avatar = nullptr;
    const ControllerMemory* controller = nullptr;
    const float found = playback.SeekFrame(time, avatar, controller);
    if (frameTime != nullptr)
        *frameTime = found;
    return avatar != nullptr ? avatar->m_PivotWeight : -1.0f;
}

TEST(AvatarPlaybackTest, WithoutFramesNothingIsRecordedAndNothingIsFound)
{
    LogCapture log;
    AvatarPlayback playback(kMemAnimation);
    EXPECT_EQ(playback.GetCursorTime(), -1.0f);
    EXPECT_EQ(playback.GetStopTime(), -1.0f);

    playback.RecordFrame(0.5f, MemoryMarked(1), nullptr);
    // The capture began before the recorder was made, so a single entry also shows that
    // construction and the two time getters log nothing.
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Could not record Animator. Frame allocation has failed.");
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    // The refused frame leaves no trace: index and cursor time still read -1, as before the call.
    EXPECT_EQ(playback.GetStartIndex(), -1);
    EXPECT_EQ(playback.GetCursorTime(), -1.0f);

    // A real address goes in rather than null, so an output that was cleared can be told from one
    // left alone. The empty seek returns 0, not the -1 of the time getters.
    const AvatarMemory marker = MemoryMarked(7);
    const AvatarMemory* avatar = &marker;
    const ControllerMemory* controller = nullptr;
    EXPECT_EQ(playback.SeekFrame(3.0f, avatar, controller), 0.0f);
    EXPECT_EQ(avatar, &marker) << "outputs untouched";
}

TEST(AvatarPlaybackTest, ARingKeepsTheNewestFramesAndSeeksAmongThem)
{
    AvatarPlayback playback(kMemAnimation);
    playback.StartRecording(3);
    // Times 0, 1, 3, 6, 10: the first frame's delta does not count.
    RecordMarked(playback, {9.0f, 1.0f, 2.0f, 3.0f, 4.0f});
    // Marks 1, 2, 3 fill slots 0, 1, 2; mark 4 then overwrites slot 0 and mark 5 slot 1. The
    // oldest kept frame is therefore mark 3 in slot 2, and the newest is in slot 1, where the
    // cursor also stands.
    EXPECT_EQ(playback.GetStartIndex(), 2);
    EXPECT_EQ(playback.GetEndIndex(), 1);
    EXPECT_EQ(playback.GetCursorIndex(), 1);
    EXPECT_EQ(playback.GetStopTime(), 10.0f);

    const struct
    {
        float time;
        float frameTime;
        float mark;
    } cases[] = {
        {0.0f, 3.0f, 3.0f},   // before the oldest kept frame: the oldest
        {3.0f, 3.0f, 3.0f},   // exactly on a frame
        {9.9f, 6.0f, 4.0f},   // between two: the earlier
        {10.0f, 10.0f, 5.0f}, // the newest
        {50.0f, 10.0f, 5.0f}, // past the newest: the newest
    };
    // The cases share one recorder, so each seek starts from where the one before left the cursor
    // and must not depend on it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        float frameTime = -1.0f;
        EXPECT_EQ(SoughtMark(playback, c.time, &frameTime), c.mark);
        EXPECT_EQ(frameTime, c.frameTime);
        EXPECT_EQ(playback.GetCursorTime(), c.frameTime);
        EXPECT_EQ(playback.GetStopTime(), 10.0f) << "a seek moves the cursor only";
    }
}

TEST(AvatarPlaybackTest, RecordingAfterASeekGoesOnFromTheSoughtFrame)
{
    // A count of 0 is unbounded and 5 leaves a spare slot after four frames, so no frame is lost
    // here to a full ring.
    for (const int32_t frameCount : {0, 5})
    {
        SCOPED_TRACE(frameCount);
        AvatarPlayback playback(kMemAnimation);
        playback.StartRecording(frameCount);
        RecordMarked(playback, {0.0f, 1.0f, 1.0f, 1.0f}); // times 0, 1, 2, 3
        EXPECT_EQ(SoughtMark(playback, 1.0f), 2.0f);
        // The cursor stands at time 1, so this frame lands at 1 + 0.25 = 1.25. The frames at times
        // 2 and 3 are dropped, which is why the stop time falls from 3 to 1.25.
        playback.RecordFrame(0.25f, MemoryMarked(9), nullptr);
        EXPECT_EQ(playback.GetCursorTime(), 1.25f);
        EXPECT_EQ(playback.GetStopTime(), 1.25f);
        EXPECT_EQ(SoughtMark(playback, 100.0f), 9.0f) << "the newest frame is the one just recorded";
        // Frames before the sought one survive: time 0.5 lies between 0 and 1, so the earlier
        // frame, mark 1, is found.
        EXPECT_EQ(SoughtMark(playback, 0.5f), 1.0f);
    }
}

TEST(AvatarPlaybackTest, AfterClearTheNextFrameIsTheFirstAgain)
{
    // With a ring of 2 the three frames have already wrapped round, so the clear must also undo a
    // start that is no longer slot 0.
    for (const int32_t frameCount : {0, 2})
    {
        SCOPED_TRACE(frameCount);
        AvatarPlayback playback(kMemAnimation);
        playback.StartRecording(frameCount);
        RecordMarked(playback, {0.0f, 1.0f, 1.0f});
        playback.Clear();
        EXPECT_EQ(playback.GetCursorTime(), -1.0f);
        EXPECT_EQ(playback.GetStopTime(), -1.0f);
        // No second StartRecording is needed. The delta of 4 is ignored as a first delta, so the
        // frames lie at 0 and 0.5 and the stop time is 0.5, not 4.5.
        playback.RecordFrame(4.0f, MemoryMarked(8), nullptr);
        playback.RecordFrame(0.5f, MemoryMarked(9), nullptr);
        EXPECT_EQ(playback.GetStopTime(), 0.5f);
        EXPECT_EQ(SoughtMark(playback, 0.0f), 8.0f);
    }
}

StateDescription OneLeafState()
{
    StateDescription state;
    state.trees = {{BlendLeaf(0)}};
    return state;
}

TEST(AvatarPlaybackTest, AControllerMemoryIsCopiedWholeAndAFrameWithoutOneHasNone)
{
    ControllerDescription description;
    // Two layers over one machine give the copied arrays different lengths, 2 and 1, so a mixed-up
    // count shows.
    description.layers = {{0, 0, 0, 1.0f}, {0, 0, 0, 0.25f}};
    StateMachineDescription machine;
    machine.states = {OneLeafState()};
    description.machines = {machine};
    description.parameterKinds = {kFloatValue};
    description.defaultFloats = {0.75f};
    ControllerBlocks controller(description);
    halvane::memory::HalvaneAllocator allocator(kMemAnimation);

    AvatarPlayback playback(kMemAnimation);
    playback.StartRecording(0);
    // The memory starts from the description's defaults, so 0.25 as the second layer's weight and
    // 0.75 as the float are the values to look for in the copy.
    ControllerMemory* memory = CreateControllerMemory(controller.Get(), allocator);
    ASSERT_NE(memory, nullptr);
    playback.RecordFrame(0.0f, MemoryMarked(1), memory);
    // The copy is the recorder's: the animator's own memory may go.
    DestroyControllerMemory(memory, allocator);
    playback.RecordFrame(1.0f, MemoryMarked(2), nullptr);

    const AvatarMemory* avatar = nullptr;
    const ControllerMemory* copy = nullptr;
    // The nested arrays and values are read after the source was destroyed, so a copy that shared
    // them would not hold up.
    playback.SeekFrame(0.0f, avatar, copy);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->m_LayerWeights.size(), 2u);
    EXPECT_EQ(copy->m_LayerWeights.data()[1], 0.25f);
    EXPECT_EQ(copy->m_Values.Get()->m_FloatValues.data()[0], 0.75f);
    EXPECT_EQ(copy->m_StateMachineMemory.size(), 1u);

    // Starting from null would hide a seek that skipped this output; the frame at time 1 has to
    // write null over it.
    copy = memory; // any non-null value
    playback.SeekFrame(1.0f, avatar, copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(avatar->m_PivotWeight, 2.0f);
}
} // namespace
