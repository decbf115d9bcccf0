#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/MemoryFileData.h"

#include <cstdint>

// A stream that one thread appends to while another reads it and releases what
// it has consumed. Released blocks are kept for reuse. The stream's length
// (GetDataLength) only grows; `base` is the position of the first byte still
// held. Reads never wait: a reader ahead of the writer gets fewer bytes and asks
// again. With blocking on, the writer waits before a chunk whenever more than
// seven blocks' worth of bytes are held, until the reader releases a block or
// blocking is turned off.
class RingBufferMemoryFileData final : public MemoryFileData
{
public:
    static constexpr uint32_t kDefaultBlockSize = 65536;
    static constexpr uint32_t kThrottleBlockCount = 7;

    RingBufferMemoryFileData(MemLabelId label, uint32_t blockSize);

    // No contiguous view: always false.
    bool LockContents(void** contents) override;
    void UnlockContents(void* contents) override;
    // 0 for a position already released.
    uint64_t ReadBytes(uint64_t position, uint64_t size, void* destination) override;
    // Writes append: a position other than the stream's current end stores
    // nothing (0).
    uint64_t WriteBytes(uint64_t position, uint64_t size, const void* source) override;
    // The stream's length is its appends: does nothing.
    void SetDataLength(uint64_t length) override;
    uint64_t GetDataLength() override;

    // Off at construction. Turning it off wakes a waiting writer.
    void SetBlocking(bool on);
    // Hands back every whole block that ends before `position` (at most the
    // stream's length), waking a throttled writer.
    void ReleaseBefore(uint64_t position);

    uint64_t GetBase();
    uint64_t GetBufferedCount();
    size_t CountSpareBlocks();

private:
    ~RingBufferMemoryFileData() override;

    // The block for `position` and the room left in it up to the block's end;
    // null when the position is not held. A missing block at the end of the
    // list is appended (a spare one when there is one). Called with m_Lock held.
    uint8_t* BlockForWrite(uint64_t position, uint64_t& room);

    uint64_t m_Base = 0;
    dynamic_array<uint8_t*> m_Blocks;
    dynamic_array<uint8_t*> m_SpareBlocks;
    uint64_t m_Buffered = 0;
    const uint32_t m_BlockSize;
    Mutex m_Lock;
    bool m_NonBlocking = true;
    Semaphore m_WriterWakeup;
};
