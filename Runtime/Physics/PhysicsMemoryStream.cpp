/*
 * Backs the kit's reader and writer with one byte buffer that has separate read and write
 * positions; Read hands back what Write stored, or the bytes given at construction.
 */
#include "Runtime/Physics/PhysicsMemoryStream.h"

#include "Runtime/Allocator/Memory.h"

#include <algorithm>
#include <cstring>

PhysicsMemoryStream::PhysicsMemoryStream(const uint8_t* data, size_t size)
    : m_OwnsBuffer(data == nullptr), m_WritePosition(data != nullptr ? size : 0), m_Capacity(size),
      m_Buffer(const_cast<uint8_t*>(data))
{
    if (m_OwnsBuffer && size > 0)
        m_Buffer = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemFile, size, 16));
}

PhysicsMemoryStream::~PhysicsMemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ORVEX_FREE(kMemFile, m_Buffer);
}

uint32_t PhysicsMemoryStream::Write(const void* data, uint32_t count)
{
    // Wrapped bytes start out full, so the first write copies them into an owned buffer and the
    // caller's const bytes stay unwritten. An exact fit grows too: 100 bytes at position 3996 of
    // 4096 make the capacity 8192.
    if (m_WritePosition + count >= m_Capacity)
    {
        const size_t growth = count <= 4096 ? 4096 : 2 * static_cast<size_t>(count);
        auto* grown = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemFile, m_Capacity + growth, 16));
        if (m_WritePosition > 0)
            std::memcpy(grown, m_Buffer, m_WritePosition);
        if (m_OwnsBuffer && m_Buffer != nullptr)
            ORVEX_FREE(kMemFile, m_Buffer);
        m_Buffer = grown;
        m_Capacity += growth;
        m_OwnsBuffer = true;
    }
    std::memcpy(m_Buffer + m_WritePosition, data, count);
    m_WritePosition += count;
    return count;
}

uint32_t PhysicsMemoryStream::Read(void* destination, uint32_t count)
{
    const size_t available = m_WritePosition - m_ReadPosition;
    // A request beyond the end is cut short, so the read position cannot pass the write position.
    const size_t copied = std::min<size_t>(count, available);
    if (copied > 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, copied);
    m_ReadPosition += copied;
    return static_cast<uint32_t>(copied);
}
