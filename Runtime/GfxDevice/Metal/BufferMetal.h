#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace metalkit
{
class Buffer;
class Device;
} // namespace metalkit

// Where the frames stand when a buffer is written: the frame being recorded
// and the last one the queue finished (MetalFrames answers both).
struct MetalFrameClock
{
    uint32_t frameCounter = 0;
    uint32_t lastCompletedFrame = 0;
};

// An index or vertex buffer over shared Metal storage. A buffer whose
// contents change keeps four copies and moves to the next one on its first
// write of a frame, so the processor never writes storage a frame still in
// flight reads; a copy still in flight is replaced rather than waited for.
class BufferMetal : public GfxBuffer
{
public:
    static constexpr int kEntryCount = 4;

    explicit BufferMetal(Kind kind) : GfxBuffer(kind) {}

    // Gives the buffer byteSize bytes of `data` (uninitialised when null):
    // one copy for usage mode 0, four otherwise. Copies of the same size and
    // mode (1 or 2) are written in place instead of reallocated.
    void Update(metalkit::Device& device, int usageMode, size_t byteSize, const void* data);
    // The address to write `size` bytes at `offset` of this frame's copy;
    // null, with an error, when the range is not inside the storage.
    void* BeginWrite(metalkit::Device& device, const MetalFrameClock& clock, size_t offset, size_t size);
    void EndWrite();
    // Labels the copy in use.
    void SetName(const char* name);

    // The copy draws read; null when its creation failed.
    const std::shared_ptr<metalkit::Buffer>& Storage() const { return m_Entries[m_Current].storage; }
    const metalkit::Buffer* EntryStorage(int entry) const { return m_Entries[entry].storage.get(); }
    int CurrentEntry() const { return m_Current; }
    bool IsDynamic() const { return m_Dynamic; }
    size_t AllocatedLength() const { return m_AllocatedLength; }

private:
    struct Entry
    {
        std::shared_ptr<metalkit::Buffer> storage;
        int64_t writeOffset = -1;
        int64_t writeSize = -1;
        uint32_t frameStamp = 0;
    };

    void MoveToNextEntry(metalkit::Device& device, const MetalFrameClock& clock);

    std::array<Entry, kEntryCount> m_Entries{};
    int m_Current = 0;
    uint32_t m_LastRotation = 0;
    int m_UsageMode = 0;
    size_t m_AllocatedLength = 0;
    bool m_Dynamic = false;
};
