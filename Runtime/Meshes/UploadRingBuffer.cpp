#include "Runtime/Meshes/UploadRingBuffer.h"

#include "Runtime/Allocator/Memory.h"

#include <algorithm>

UploadRingBuffer::UploadRingBuffer(uint64_t capacity)
    : m_Data(static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemGfxDevice, capacity, 16))), m_Capacity(capacity)
{
}

UploadRingBuffer::~UploadRingBuffer()
{
    ORVEX_FREE(kMemGfxDevice, m_Data);
}

uint8_t* UploadRingBuffer::Allocate(uint64_t size)
{
    if (m_Data == nullptr)
        return nullptr;
    const uint64_t read = m_Read.load();
    const uint64_t write = m_Write.load();
    uint64_t offset = write;
    uint64_t available = 0;
    if (m_Wraps.load() != 0)
        // Behind the wrapped writer only the gap up to the reader is free; one
        // byte stays empty so a full ring never looks empty.
        available = write < read ? read - write - 1 : 0;
    else if (write >= read)
    {
        const uint64_t head = read < write ? read : m_Capacity;
        const uint64_t tail = m_Capacity - write;
        if (tail < size && head >= size)
        {
            offset = 0;
            available = head;
        }
        else
            available = tail;
    }
    if (available < size)
        return nullptr;
    if (offset == 0 && write != 0)
    {
        m_EndMark.store(write);
        m_Wraps.fetch_add(1);
    }
    m_Write.store(offset + size);
    return m_Data + offset;
}

void UploadRingBuffer::Release(uint64_t size)
{
    const uint64_t write = m_Write.load();
    const uint64_t read = m_Read.load();
    const bool wrapped = m_Wraps.load() != 0;
    if (wrapped && write != 0 && read >= m_EndMark.load())
    {
        // The reader has passed the tail the writer left: it follows to 0.
        m_Wraps.fetch_sub(1);
        m_Read.store(std::min(size, write));
        return;
    }
    const uint64_t end = wrapped ? m_EndMark.load() : write;
    const uint64_t space = read < end ? end - read : 0;
    m_Read.store(read + std::min(size, space));
}
