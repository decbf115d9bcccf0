#include "Runtime/Animator/AvatarPlayback.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using halvane::animation::AvatarMemory;
using halvane::animation::ControllerMemory;

float SoughtMark(AvatarPlayback& playback, float time)
{
    const AvatarMemory* avatar = nullptr;
    const ControllerMemory* controller = nullptr;
    playback.SeekFrame(time, avatar, controller);
    return avatar != nullptr ? avatar->m_PivotWeight : -1.0f;
}

// A script picks the ring size: whatever it asks for, the recorder holds
// only the frames it recorded, and the extremes keep their meaning.
TEST(AvatarPlaybackRingSizeTest, AnyRingSizeKeepsOnlyWhatWasRecorded)
{
    const struct
    {
        int32_t frameCount;
        float oldestMark; // of five frames marked 1..5, one second apart
    } cases[] = {
        {1, 5.0f},                                   // only the newest
        {2, 4.0f},
        {0, 1.0f},                                   // unbounded
        {-7, 1.0f},                                  // unbounded too
        {std::numeric_limits<int32_t>::max(), 1.0f}, // a bound far beyond memory
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frameCount);
        AvatarPlayback playback(kMemAnimation);
        playback.StartRecording(c.frameCount);
        for (int mark = 1; mark <= 5; ++mark)
        {
            AvatarMemory memory;
            memory.m_PivotWeight = float(mark);
            playback.RecordFrame(1.0f, memory, nullptr);
        }
        EXPECT_EQ(playback.GetStopTime(), 4.0f);
        EXPECT_EQ(SoughtMark(playback, -1.0f), c.oldestMark);
        EXPECT_EQ(SoughtMark(playback, 100.0f), 5.0f);
        EXPECT_EQ(SoughtMark(playback, 3.5f), c.oldestMark > 4.0f ? c.oldestMark : 4.0f);
    }
}
} // namespace
