#include "Runtime/Animator/AvatarPlayback.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/BlobWrite.h"

#include <cstring>

using namespace halvane::animation;

namespace
{
// One block holding the record and everything it points to, relative
// offsets inside, so the copy is usable wherever it lands.
template <class Record>
Record* FlatCopy(const Record& record, halvane::memory::Allocator& allocator)
{
    dynamic_array<uint8_t> bytes(kMemDynamicArray);
    BlobWrite writer(bytes);
    writer.Transfer(const_cast<Record&>(record), "Base");
    void* block = allocator.Allocate(bytes.size(), 16);
    if (block != nullptr)
        std::memcpy(block, bytes.data(), bytes.size());
    return static_cast<Record*>(block);
}
} // namespace

AvatarPlayback::AvatarPlayback(MemLabelId label) : m_Frames(label), m_Allocator(label) {}

AvatarPlayback::~AvatarPlayback()
{
    Clear();
}

void AvatarPlayback::StartRecording(int32_t frameCount)
{
    Clear();
    // The ring grows with the frames recorded, never ahead of them: the
    // count is the script's, and may be far beyond any memory.
    m_FrameCount = frameCount < 0 ? 0 : frameCount;
}

void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        FreeCopies(frame);
    m_Frames.clear();
    // The indices named frames that are gone.
    m_StartIndex = m_EndIndex = m_CursorIndex = -1;
}

void AvatarPlayback::FreeCopies(Frame& frame)
{
    m_Allocator.Deallocate(frame.avatarMemory);
    m_Allocator.Deallocate(frame.controllerMemory);
    frame.avatarMemory = nullptr;
    frame.controllerMemory = nullptr;
}

int32_t AvatarPlayback::Next(int32_t index) const
{
    return m_FrameCount > 0 ? (index + 1) % m_FrameCount : index + 1;
}

void AvatarPlayback::RecordFrame(float deltaTime, const AvatarMemory& avatarMemory,
                                 const ControllerMemory* controllerMemory)
{
    Frame frame{};
    if (m_FrameCount != -1)
    {
        frame.avatarMemory = FlatCopy(avatarMemory, m_Allocator);
        frame.controllerMemory =
            controllerMemory != nullptr ? FlatCopy(*controllerMemory, m_Allocator) : nullptr;
    }
    // A frame without its copies could not be restored: none is kept.
    if (frame.avatarMemory == nullptr || (controllerMemory != nullptr && frame.controllerMemory == nullptr))
    {
        FreeCopies(frame);
        ReportLogMessage("Could not record Animator. Frame allocation has failed.", 0, __FILE__, __LINE__,
                         kLogModeWarning, 0);
        return;
    }
    frame.time = m_StartIndex == -1 ? 0.0f : m_Frames[static_cast<size_t>(m_CursorIndex)].time + deltaTime;

    m_CursorIndex = Next(m_CursorIndex);
    if (m_StartIndex == m_CursorIndex || m_StartIndex == -1)
        m_StartIndex = Next(m_StartIndex);
    m_EndIndex = m_CursorIndex;
    // The slot at the cursor exists once the ring went round, or when a seek
    // moved the cursor back: its frame gives way.
    const size_t slot = static_cast<size_t>(m_CursorIndex);
    if (slot < m_Frames.size())
    {
        FreeCopies(m_Frames[slot]);
        m_Frames[slot] = frame;
    }
    else
    {
        m_Frames.push_back(frame);
    }
}

float AvatarPlayback::SeekFrame(float time, const AvatarMemory*& avatarMemory,
                                const ControllerMemory*& controllerMemory)
{
    if (m_StartIndex == -1)
        return 0.0f;
    int32_t chosen = m_StartIndex;
    for (int32_t index = m_StartIndex;; index = Next(index))
    {
        if (m_Frames[static_cast<size_t>(index)].time <= time)
            chosen = index;
        else
            break;
        if (index == m_EndIndex)
            break;
    }
    m_CursorIndex = chosen;
    const Frame& frame = m_Frames[static_cast<size_t>(chosen)];
    avatarMemory = frame.avatarMemory;
    controllerMemory = frame.controllerMemory;
    return frame.time;
}

float AvatarPlayback::GetCursorTime() const
{
    return m_CursorIndex == -1 ? -1.0f : m_Frames[static_cast<size_t>(m_CursorIndex)].time;
}

float AvatarPlayback::GetStopTime() const
{
    return m_EndIndex == -1 ? -1.0f : m_Frames[static_cast<size_t>(m_EndIndex)].time;
}
