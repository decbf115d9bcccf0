#include "Runtime/GfxDevice/Metal/BufferMetal.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/Device.h"

#include <cstring>

namespace
{
constexpr int kStaticUsage = 0;

bool KeepsStorageOnUpdate(int usageMode)
{
    return usageMode == 1 || usageMode == 2;
}

std::shared_ptr<metalkit::Buffer> NewStorage(metalkit::Device& device, size_t byteSize, const void* data)
{
    if (data != nullptr)
        return device.newBufferWithByteslengthoptions(data, byteSize, metalkit::ResourceStorageModeShared);
    return device.newBufferWithLengthoptions(byteSize, metalkit::ResourceStorageModeShared);
}
} // namespace

void BufferMetal::Update(metalkit::Device& device, int usageMode, size_t byteSize, const void* data)
{
    m_Dynamic = usageMode != kStaticUsage;
    const int copies = m_Dynamic ? kEntryCount : 1;
    for (int entry = 0; entry < copies; ++entry)
    {
        std::shared_ptr<metalkit::Buffer>& storage = m_Entries[entry].storage;
        // Another owner is a command buffer that drew from it and may not
        // have run yet: writing there would change what that draw reads.
        const bool reuse = storage != nullptr && storage.use_count() == 1 && storage->length() == byteSize &&
                           usageMode == m_UsageMode && KeepsStorageOnUpdate(usageMode);
        if (!reuse)
            storage = NewStorage(device, byteSize, data);
        else if (data != nullptr)
            std::memcpy(storage->contents(), data, byteSize);
    }
    for (int entry = copies; entry < kEntryCount; ++entry)
        m_Entries[entry] = Entry{};
    if (!m_Dynamic)
        m_Current = 0;
    const std::shared_ptr<metalkit::Buffer>& current = m_Entries[m_Current].storage;
    m_AllocatedLength = current != nullptr ? current->length() : 0;
    m_UsageMode = usageMode;
}

void* BufferMetal::BeginWrite(metalkit::Device& device, const MetalFrameClock& clock, size_t offset,
                              size_t size)
{
    // A range past the storage would have the caller write past its end.
    if (offset > m_AllocatedLength || size > m_AllocatedLength - offset)
    {
        ReportLogMessage(
            FormatString("Buffer write refused: %zu bytes at offset %zu do not fit the buffer's %zu", size,
                         offset, m_AllocatedLength)
                .c_str(),
            0, "", 0, kLogModeError);
        return nullptr;
    }
    if (m_Dynamic && m_LastRotation != clock.frameCounter)
        MoveToNextEntry(device, clock);
    Entry& entry = m_Entries[m_Current];
    if (entry.storage == nullptr)
        return nullptr;
    entry.writeOffset = static_cast<int64_t>(offset);
    entry.writeSize = static_cast<int64_t>(size);
    return static_cast<unsigned char*>(entry.storage->contents()) + offset;
}

void BufferMetal::MoveToNextEntry(metalkit::Device& device, const MetalFrameClock& clock)
{
    m_LastRotation = clock.frameCounter;
    m_Current = (m_Current + 1) % kEntryCount;
    Entry& entry = m_Entries[m_Current];
    // A frame the queue has not finished may still read this copy: write a
    // fresh one holding the same bytes, so what the caller leaves unwritten
    // stays as it was.
    if (entry.frameStamp > clock.lastCompletedFrame && entry.storage != nullptr)
        entry.storage = NewStorage(device, entry.storage->length(), entry.storage->contents());
    entry.frameStamp = clock.frameCounter;
}

void BufferMetal::EndWrite()
{
    Entry& entry = m_Entries[m_Current];
    entry.writeOffset = -1;
    entry.writeSize = -1;
}

void BufferMetal::SetName(const char* name)
{
    const std::shared_ptr<metalkit::Buffer>& storage = Storage();
    if (storage != nullptr && name != nullptr)
        storage->setLabel(name);
}
