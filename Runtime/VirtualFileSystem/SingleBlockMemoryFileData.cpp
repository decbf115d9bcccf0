/*
 * Serves file reads and writes from one contiguous memory block, either the caller's or its own.
 * Public calls take m_Lock and leave the buffer work to the two private helpers, which expect it
 * to be held already. Length and capacity are separate: reads stop at the length, and a write past
 * the capacity moves owned bytes into a larger block. Locking the contents keeps m_Lock held until
 * the matching unlock.
 */
#include "Runtime/VirtualFileSystem/SingleBlockMemoryFileData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kBufferAlignment = 16;
}

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemLabelId label, void* bytes, uint64_t size,
                                                     bool takeOwnership)
    : MemoryFileData(label)
{
    if (size == 0)
        return;
    if (bytes != nullptr)
    {
        m_Bytes = static_cast<uint8_t*>(bytes);
        m_Length = size;
        m_Capacity = size;
        m_Owned = takeOwnership;
        return;
    }
    // If this allocation fails the capacity stays 0, and the first write tries to allocate again.
    Reallocate(size);
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    if (m_Owned && m_Bytes != nullptr)
        FreeWithLabel(m_Bytes, m_Label);
}

bool SingleBlockMemoryFileData::Reallocate(uint64_t capacity)
{
    if (capacity > SIZE_MAX)
        return false;
    void* buffer = AllocateWithLabel(static_cast<size_t>(capacity), kBufferAlignment, m_Label,
                                     kAllocateOptionNone, "", __LINE__);
    if (buffer == nullptr)
        return false;
    // The old block is copied before it is freed, and a failed allocation above leaves it
    // untouched. With length 0 there may be no old block at all.
    if (m_Length != 0)
        std::memcpy(buffer, m_Bytes, static_cast<size_t>(std::min(m_Length, capacity)));
    if (m_Owned && m_Bytes != nullptr)
        FreeWithLabel(m_Bytes, m_Label);
    m_Bytes = static_cast<uint8_t*>(buffer);
    m_Capacity = capacity;
    m_Owned = true;
    return true;
}

void SingleBlockMemoryFileData::GrowLength(uint64_t length)
{
    // Zeroing matters after a shrink too: the old bytes are still in the buffer and would reappear
    // when the length grows again. A smaller length keeps the capacity.
    if (length > m_Length)
        std::memset(m_Bytes + m_Length, 0, static_cast<size_t>(length - m_Length));
    m_Length = length;
}

uint64_t SingleBlockMemoryFileData::ReadBytes(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Lock);
    if (position >= m_Length)
        return 0;
    // The check above keeps this subtraction from wrapping. With length 10, reading 5 bytes at 8
    // gives 2.
    size = std::min(size, m_Length - position);
    std::memcpy(destination, m_Bytes + position, static_cast<size_t>(size));
    return size;
}

uint64_t SingleBlockMemoryFileData::WriteBytes(uint64_t position, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Lock);
    // The second test keeps position + size from wrapping around.
    if (size == 0 || size > UINT64_MAX - position)
        return 0;
    if (!m_Owned)
    {
        // The caller's buffer never grows.
        if (position >= m_Capacity)
            return 0;
        size = std::min(size, m_Capacity - position);
    }
    const uint64_t end = position + size;
    // At least doubling keeps a run of small appends from copying each time. With capacity 16 and
    // length 10, writing 4 bytes at 14 ends at 18, so the block grows to 32, bytes 10 to 13 become
    // zeros and the length becomes 18.
    if (end > m_Capacity && !Reallocate(std::max(2 * m_Capacity, end)))
        return 0;
    if (position > m_Length)
        GrowLength(position);
    std::memcpy(m_Bytes + position, source, static_cast<size_t>(size));
    m_Length = std::max(m_Length, end);
    return size;
}

void SingleBlockMemoryFileData::SetDataLength(uint64_t length)
{
    Mutex::AutoLock lock(m_Lock);
    if (length > m_Capacity && !Reallocate(length))
        return;
    GrowLength(length);
}

uint64_t SingleBlockMemoryFileData::GetDataLength()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Length;
}

uint64_t SingleBlockMemoryFileData::GetCapacity()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Capacity;
}

bool SingleBlockMemoryFileData::OwnsBytes()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Owned;
}

bool SingleBlockMemoryFileData::LockContents(void** contents)
{
    // The lock stays held on return, so no other thread can move or resize the buffer while the
    // caller uses the pointer.
    m_Lock.Lock();
    *contents = m_Length == 0 ? nullptr : m_Bytes;
    return true;
}

void SingleBlockMemoryFileData::UnlockContents(void*)
{
    m_Lock.Unlock();
}
