#pragma once

#include <atomic>
#include <cstdint>

// The one buffer streamed uploads are read into. Space is taken at the write
// position and given back in the same order at the read position; when the
// tail cannot hold a request but the head can, the writer wraps to offset 0
// and marks where it left off, so the reader knows where the tail ends.
class UploadRingBuffer
{
public:
    // `capacity` is a power of two.
    explicit UploadRingBuffer(uint64_t capacity);
    ~UploadRingBuffer();
    UploadRingBuffer(const UploadRingBuffer&) = delete;
    UploadRingBuffer& operator=(const UploadRingBuffer&) = delete;

    // `size` bytes in one piece, or null when the ring has no such space now.
    uint8_t* Allocate(uint64_t size);
    // Gives back the oldest `size` bytes still taken.
    void Release(uint64_t size);

    uint64_t GetCapacity() const { return m_Capacity; }
    uint64_t GetReadPosition() const { return m_Read.load(); }
    uint64_t GetWritePosition() const { return m_Write.load(); }
    bool IsWrapped() const { return m_Wraps.load() != 0; }
    const uint8_t* GetData() const { return m_Data; }

private:
    uint8_t* m_Data;
    uint64_t m_Capacity;
    std::atomic<uint64_t> m_Read{0};
    std::atomic<uint64_t> m_Write{0};
    std::atomic<int32_t> m_Wraps{0};
    // The write position at which the writer last wrapped to 0.
    std::atomic<uint64_t> m_EndMark{0};
};
