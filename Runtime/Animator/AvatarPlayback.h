#pragma once

// An animator's recorder: frame by frame, a time stamp and flat copies of
// the avatar memory and (while a controller runs) the controller memory, so
// that any recorded frame's state can be restored later, forwards or
// backwards. A positive frame count keeps the newest that many frames in a
// ring; a count of 0 or less keeps every frame.

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

namespace halvane::animation
{
struct AvatarMemory;
struct ControllerMemory;
} // namespace halvane::animation

class AvatarPlayback
{
public:
    // A recorder without frame storage: it records nothing until a
    // recording starts.
    explicit AvatarPlayback(MemLabelId label);
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Drops every frame and begins anew with room for `frameCount` frames
    // (see above).
    void StartRecording(int32_t frameCount);
    // Frees every frame; the next one recorded is the first again.
    void Clear();

    // The first frame is at time 0, each next one `deltaTime` after the
    // cursor's. Recording after a seek goes on from the sought frame.
    void RecordFrame(float deltaTime, const halvane::animation::AvatarMemory& avatarMemory,
                     const halvane::animation::ControllerMemory* controllerMemory);
    // Moves the cursor to the last frame not after `time` (the first frame
    // for an earlier time) and hands out its copies, which stay the
    // recorder's; returns the frame's time. Without frames: 0, outputs untouched.
    float SeekFrame(float time, const halvane::animation::AvatarMemory*& avatarMemory,
                    const halvane::animation::ControllerMemory*& controllerMemory);

    // -1 before anything is recorded.
    float GetCursorTime() const;
    float GetStopTime() const;

    int32_t GetStartIndex() const { return m_StartIndex; }
    int32_t GetEndIndex() const { return m_EndIndex; }
    int32_t GetCursorIndex() const { return m_CursorIndex; }

private:
    struct Frame
    {
        halvane::animation::AvatarMemory* avatarMemory;
        halvane::animation::ControllerMemory* controllerMemory; // null without a controller
        float time;
    };

    int32_t Next(int32_t index) const;
    void FreeCopies(Frame& frame);

    dynamic_array<Frame> m_Frames;
    int32_t m_FrameCount = -1;
    int32_t m_StartIndex = -1;
    int32_t m_EndIndex = -1;
    int32_t m_CursorIndex = -1;
    halvane::memory::HalvaneAllocator m_Allocator;
};
