#pragma once

#include "Runtime/Allocator/MemoryLabels.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// A queue of fixed-size entries for one writer thread and one reader thread,
// without a lock. It is a chain of rings: when the last ring fills up, a new
// one of the next power of two not below the total capacity is linked in, so
// capacity doubles; a drained ring that has a successor is freed by the reader,
// so memory follows the backlog. An entry never wraps around the end of a
// ring: the writer skips the remainder and the reader skips the same bytes.
class ChunkedRingQueue
{
public:
    static constexpr size_t kNoLimit = ~static_cast<size_t>(0);

    // `firstRingSize` must be a power of two.
    ChunkedRingQueue(MemLabelId label, size_t firstRingSize, size_t sizeLimit = kNoLimit);
    ~ChunkedRingQueue();
    ChunkedRingQueue(const ChunkedRingQueue&) = delete;
    ChunkedRingQueue& operator=(const ChunkedRingQueue&) = delete;

    // Writer. False only at the size limit.
    bool Write(const void* entry, size_t size);
    // Reader. Copies the next entry without consuming it; false when none
    // has been written yet.
    bool Peek(void* entry, size_t size);
    // Reader: drops the entry Peek returned.
    void Consume(size_t size);
    bool Read(void* entry, size_t size);
    // Reader's view, for a queue of entries of `entrySize` bytes.
    bool IsEmpty(size_t entrySize);
    // Frees every ring but a fresh first one; nobody may be writing.
    void Clear();

    size_t GetCapacity() const { return m_Capacity.load(); }
    size_t GetRingCount() const;

private:
    struct Ring
    {
        uint8_t* data = nullptr;
        size_t size = 0;
        std::atomic<size_t> read{0};
        std::atomic<size_t> write{0};
        std::atomic<Ring*> next{nullptr};
    };

    Ring* NewRing(size_t size);
    void FreeRing(Ring* ring);
    void AppendRing();
    // The contiguous readable bytes at the reader's position after skipping
    // gaps and drained rings; null when fewer than `size` are there.
    const uint8_t* FindReadable(size_t size);

    MemLabelId m_Label;
    size_t m_FirstRingSize;
    size_t m_SizeLimit;
    std::atomic<size_t> m_Capacity{0};
    std::atomic<size_t> m_Used{0};
    Ring* m_First = nullptr; // the reader's
    Ring* m_Last = nullptr;  // the writer's
};
