/*
 * Holds a sliding window of a stream in equal blocks: m_Base is the file position of the first
 * held block, and m_Buffered counts the bytes held from there. One thread appends with WriteBytes
 * while a reader copies bytes out, which frees nothing; ReleaseBefore then moves the window on and
 * recycles blocks. In blocking mode a writer too far ahead waits on m_WriterWakeup until blocks
 * are released or blocking is turned off.
 */
#include "Runtime/VirtualFileSystem/RingBufferMemoryFileData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kReservedBlockEntries = 8;
constexpr size_t kBlockAlignment = 16;
} // namespace

RingBufferMemoryFileData::RingBufferMemoryFileData(MemLabelId label, uint32_t blockSize)
    : MemoryFileData(label), m_Blocks(label), m_SpareBlocks(label),
      m_BlockSize(blockSize == 0 ? kDefaultBlockSize : blockSize)
{
    m_Blocks.reserve(kReservedBlockEntries);
    m_SpareBlocks.reserve(kReservedBlockEntries);
}

RingBufferMemoryFileData::~RingBufferMemoryFileData()
{
    for (uint8_t* block : m_Blocks)
        FreeWithLabel(block, m_Label);
    for (uint8_t* block : m_SpareBlocks)
        FreeWithLabel(block, m_Label);
}

// The caller holds m_Lock. With blocks of 100, base 200 and one block held, position 250 leaves
// room for 50, position 300 adds a block, and position 400 gives null because it would skip one.
// `room` is set only on success.
uint8_t* RingBufferMemoryFileData::BlockForWrite(uint64_t position, uint64_t& room)
{
    if (position < m_Base)
        return nullptr;
    const uint64_t index = (position - m_Base) / m_BlockSize;
    const uint32_t offset = static_cast<uint32_t>((position - m_Base) % m_BlockSize);
    if (index > m_Blocks.size())
        return nullptr;
    if (index == m_Blocks.size())
    {
        uint8_t* block = nullptr;
        // A recycled block keeps its old bytes; they stay out of sight because reads stop at
        // m_Buffered.
        if (!m_SpareBlocks.empty())
        {
            block = m_SpareBlocks.back();
            m_SpareBlocks.pop_back();
        }
        else
        {
            block = static_cast<uint8_t*>(
                AllocateWithLabel(m_BlockSize, kBlockAlignment, m_Label, kAllocateOptionNone, "", __LINE__));
            if (block == nullptr)
                return nullptr;
        }
        m_Blocks.push_back(block);
    }
    room = m_BlockSize - offset;
    return m_Blocks[static_cast<size_t>(index)] + offset;
}

uint64_t RingBufferMemoryFileData::WriteBytes(uint64_t position, uint64_t size, const void* source)
{
    {
        Mutex::AutoLock lock(m_Lock);
        // Writes must continue exactly at the current end; a gap or an overwrite stores nothing.
        if (position != m_Base + m_Buffered)
            return 0;
    }
    const uint8_t* from = static_cast<const uint8_t*>(source);
    uint64_t stored = 0;
    while (stored < size)
    {
        // Locked by hand because the lock must be dropped before waiting: ReleaseBefore needs it
        // to free blocks and wake this thread.
        m_Lock.Lock();
        if (!m_NonBlocking && m_Buffered > static_cast<uint64_t>(kThrottleBlockCount) * m_BlockSize)
        {
            m_Lock.Unlock();
            // One wait, then the chunk goes in whatever is buffered: the reader
            // woke us because it released a block or gave up blocking.
            m_WriterWakeup.WaitForSignal();
            m_Lock.Lock();
        }
        uint64_t room = 0;
        uint8_t* target = BlockForWrite(position + stored, room);
        m_Lock.Unlock();
        if (target == nullptr)
            break;

        // Only this thread appends, and the reader cannot release a block it
        // has not seen yet, so the copy needs no lock.
        const uint64_t chunk = std::min(size - stored, room);
        std::memcpy(target, from + stored, static_cast<size_t>(chunk));
        stored += chunk;

        // The count rises only after the copy, so a reader never sees bytes that are not yet in
        // place.
        Mutex::AutoLock lock(m_Lock);
        m_Buffered += chunk;
    }
    return stored;
}

// Never waits for data. With blocks of 100, base 100 and 150 bytes buffered, reading 200 from 180
// takes 20, then 50, and returns 70. A position already released gives 0.
uint64_t RingBufferMemoryFileData::ReadBytes(uint64_t position, uint64_t size, void* destination)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    uint64_t delivered = 0;
    while (delivered < size)
    {
        const uint8_t* source = nullptr;
        uint64_t available = 0;
        {
            Mutex::AutoLock lock(m_Lock);
            const uint64_t at = position + delivered;
            if (at < m_Base || at >= m_Base + m_Buffered)
                break;
            const uint64_t index = (at - m_Base) / m_BlockSize;
            if (index >= m_Blocks.size())
                break;
            const uint32_t offset = static_cast<uint32_t>((at - m_Base) % m_BlockSize);
            source = m_Blocks[static_cast<size_t>(index)] + offset;
            available = std::min<uint64_t>(m_Base + m_Buffered - at, m_BlockSize - offset);
        }
        const uint64_t chunk = std::min(size - delivered, available);
        // The copy runs without the lock, so ReleaseBefore must not pass bytes still being read:
        // the writer may refill a released block.
        std::memcpy(to + delivered, source, static_cast<size_t>(chunk));
        delivered += chunk;
    }
    return delivered;
}

void RingBufferMemoryFileData::ReleaseBefore(uint64_t position)
{
    bool released = false;
    bool wakeWriter = false;
    {
        Mutex::AutoLock lock(m_Lock);
        position = std::min(position, m_Base + m_Buffered);
        size_t count = 0;
        // The comparison is strict, so a block ending exactly at `position` stays. With blocks of
        // 100, base 0 and 250 bytes buffered, releasing before 200 frees one block, leaving base
        // 100 and 150 bytes. As `position` is capped at the end, m_Buffered cannot drop below
        // zero.
        while (count < m_Blocks.size() && m_Base + m_BlockSize < position)
        {
            m_SpareBlocks.push_back(m_Blocks[count]);
            m_Base += m_BlockSize;
            m_Buffered -= m_BlockSize;
            ++count;
        }
        if (count != 0)
        {
            m_Blocks.erase(m_Blocks.begin(), m_Blocks.begin() + count);
            released = true;
        }
        wakeWriter = released && !m_NonBlocking;
    }
    if (wakeWriter)
        m_WriterWakeup.Signal();
}

void RingBufferMemoryFileData::SetBlocking(bool on)
{
    if (on)
    {
        Mutex::AutoLock lock(m_Lock);
        // Clears an earlier signal, which could otherwise end the next wait before any block was
        // released.
        m_WriterWakeup.Reset();
        m_NonBlocking = false;
        return;
    }
    {
        Mutex::AutoLock lock(m_Lock);
        m_NonBlocking = true;
    }
    // The flag is set before the signal, so a woken writer finds blocking off for its remaining
    // chunks.
    m_WriterWakeup.Signal();
}

uint64_t RingBufferMemoryFileData::GetDataLength()
{
    Mutex::AutoLock lock(m_Lock);
    // Counts released bytes too: this is the stream's end, where the next write must start.
    return m_Base + m_Buffered;
}

// Ignored: the length follows from what has been written.
void RingBufferMemoryFileData::SetDataLength(uint64_t) {}

bool RingBufferMemoryFileData::LockContents(void** contents)
{
    *contents = nullptr;
    // The bytes lie in separate blocks, so no single view is offered; no lock is held either,
    // which leaves UnlockContents nothing to undo.
    return false;
}

void RingBufferMemoryFileData::UnlockContents(void*) {}

uint64_t RingBufferMemoryFileData::GetBase()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Base;
}

uint64_t RingBufferMemoryFileData::GetBufferedCount()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Buffered;
}

// Spare blocks keep their memory until BlockForWrite reuses them or the destructor frees them.
size_t RingBufferMemoryFileData::CountSpareBlocks()
{
    Mutex::AutoLock lock(m_Lock);
    return m_SpareBlocks.size();
}
