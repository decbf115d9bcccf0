/*
 * Moves bytes between the kit and the file through one buffer that mirrors the file from
 * m_WindowStart for m_WindowLength bytes. Read and Write share that buffer and m_Position, so
 * either first sends out pending bytes before it gives the buffer another place in the file.
 * Transfers that cannot be served from the buffer go directly to the file at m_Position. Failures
 * clear m_Ok, and no method here sets it again.
 */
#include "Runtime/GI/Enlighten/OrvexGeoStream.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <cstring>
#include <limits>

OrvexGeoStream::OrvexGeoStream(FileAccessor* file) : m_File(file) {}

OrvexGeoStream::~OrvexGeoStream()
{
    FlushPending();
}

bool OrvexGeoStream::SetPosition(uint64_t position)
{
    m_Position = position;
    return true;
}

uint64_t OrvexGeoStream::BytesLeft() const
{
    uint64_t size = m_File->Size();
    return m_Position < size ? size - m_Position : 0;
}

uint32_t OrvexGeoStream::Read(void* buffer, size_t elementSize, size_t count)
{
    uint64_t size = uint64_t(elementSize) * count;
    // Testing for zero first keeps the division legal when elementSize is 0. The division catches
    // a wrapped product: 16-byte elements with a count of 2^60 + 1 give size 16, and 16 / 16 is
    // not the count.
    if (size == 0 || size / elementSize != count)
        return 0;
    uint64_t end = 0;
    if (!EndOfTransfer(size, end))
        return 0;
    bool inWindow = m_Position >= m_WindowStart && end <= m_WindowStart + m_WindowLength;
    // Rounds down to a page start. Position 5000 gives page 4096, so a 100-byte read ending at
    // 5100 fills the window, while 4 bytes at 8190 end past 8192 and bypass it.
    uint64_t page = m_Position / kWindowSize * kWindowSize;
    if (!inWindow && end <= page + kWindowSize)
    {
        if (!FlushPending())
            return 0;
        uint64_t delivered = 0;
        if (!m_File->ReadAt(page, kWindowSize, m_Window, &delivered))
        {
            m_Ok = false;
            m_WindowLength = 0;
            return 0;
        }
        m_WindowStart = page;
        m_WindowLength = delivered;
        // The last page may arrive short. With 904 bytes delivered for page 4096, a read ending at
        // 5000 is served and one ending at 5001 falls through to the direct read.
        inWindow = end <= m_WindowStart + m_WindowLength;
    }
    if (inWindow)
    {
        std::memcpy(buffer, m_Window + (m_Position - m_WindowStart), size);
        m_Position = end;
        return uint32_t(count);
    }
    // Bytes written and still in the window must not be read stale from the file.
    if (!FlushPending())
        return 0;
    uint64_t delivered = 0;
    if (!m_File->ReadAt(m_Position, size, buffer, &delivered) || delivered < size)
    {
        m_Ok = false;
        // Counts whole elements: 10 bytes delivered for 4-byte elements return 2. The position
        // stays where it was.
        return uint32_t(delivered / elementSize);
    }
    m_Position = end;
    return uint32_t(count);
}

bool OrvexGeoStream::EndOfTransfer(uint64_t size, uint64_t& end)
{
    // No file byte lies past the largest offset, and a wrapped end would pass
    // the window's bounds checks.
    if (size > std::numeric_limits<uint64_t>::max() - m_Position)
    {
        m_Ok = false;
        return false;
    }
    end = m_Position + size;
    return true;
}

bool OrvexGeoStream::FlushPending()
{
    if (!m_WindowPending || m_WindowLength == 0)
        return true;
    uint64_t written = 0;
    bool wrote =
        m_File->WriteAt(m_WindowStart, m_WindowLength, m_Window, &written) && written == m_WindowLength;
    // Emptied whatever the outcome, so a failed write is not tried again and m_Ok alone remembers
    // it.
    m_WindowLength = 0;
    m_WindowPending = false;
    if (!wrote)
        m_Ok = false;
    return wrote;
}

uint32_t OrvexGeoStream::Write(const void* data, size_t elementSize, size_t count)
{
    uint64_t size = uint64_t(elementSize) * count;
    if (size == 0 || size / elementSize != count)
        return 0;
    uint64_t end = 0;
    if (!EndOfTransfer(size, end))
        return 0;
    auto fits = [&]
    {
        // A write may start at the end of the valid bytes but not beyond, since the flush sends
        // one unbroken run and a gap would carry stale buffer contents. With 100 valid bytes from
        // offset 0, offset 100 appends and 101 starts a new window.
        return m_Position >= m_WindowStart && m_Position <= m_WindowStart + m_WindowLength &&
               end <= m_WindowStart + kWindowSize;
    };
    if (!fits())
    {
        if (!FlushPending())
            return 0;
        // The new window starts at the position itself, not at a page boundary, so up to 4096
        // bytes fit after it.
        m_WindowStart = m_Position;
        m_WindowLength = 0;
    }
    if (fits())
    {
        std::memcpy(m_Window + (m_Position - m_WindowStart), data, size);
        m_WindowPending = true;
        if (end > m_WindowStart + m_WindowLength)
            m_WindowLength = end - m_WindowStart;
        m_Position = end;
        return uint32_t(count);
    }
    // Reached when size exceeds kWindowSize. The window was emptied above, so it cannot hold an
    // older copy of these bytes.
    uint64_t written = 0;
    if (!m_File->WriteAt(m_Position, size, data, &written) || written < size)
    {
        m_Ok = false;
        return 0;
    }
    m_Position = end;
    return uint32_t(count);
}
