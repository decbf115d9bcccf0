/*
 * Stores a file as a table of separately allocated blocks of one size: position divided by block
 * size picks the block, and the remainder is the offset inside it. A null table entry is a hole
 * that reads as zeros. The table is kept long enough to cover m_Length, and bytes past the length
 * in an allocated block are kept zero. Operations run under m_Lock, which LockContents leaves held
 * until UnlockContents.
 */
#include "Runtime/VirtualFileSystem/MultiBlocksMemoryFileData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kReservedBlockEntries = 64;
constexpr size_t kBlockAlignment = 16;

// Rounds up without adding to length first, which could overflow. With blocks of 8192, length 0
// needs 0 blocks, 8192 needs 1 and 8193 needs 2.
uint64_t BlocksToHold(uint64_t length, uint32_t blockSize)
{
    return length / blockSize + (length % blockSize != 0 ? 1 : 0);
}
} // namespace

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemLabelId label, uint32_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize == 0 ? kDefaultBlockSize : blockSize), m_Blocks(label)
{
    m_Blocks.reserve(kReservedBlockEntries);
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    FreeBlocksFrom(0);
}

// Zeroing matters because a first write may cover just part of the block, and the rest must read
// as zeros. Returns null when allocation fails.
uint8_t* MultiBlocksMemoryFileData::AllocateBlock()
{
    void* block = AllocateWithLabel(m_BlockSize, kBlockAlignment, m_Label, kAllocateOptionNone, "", __LINE__);
    if (block != nullptr)
        std::memset(block, 0, m_BlockSize);
    return static_cast<uint8_t*>(block);
}

// Leaves the table's length unchanged; freed entries become null, so they read as holes until the
// caller shortens the table.
void MultiBlocksMemoryFileData::FreeBlocksFrom(size_t first)
{
    for (size_t index = first; index < m_Blocks.size(); ++index)
    {
        if (m_Blocks[index] != nullptr)
            FreeWithLabel(m_Blocks[index], m_Label);
        m_Blocks[index] = nullptr;
    }
}

bool MultiBlocksMemoryFileData::EnsureBlockCount(uint64_t count)
{
    if (count <= m_Blocks.size())
        return true;
    if (count > dynamic_array<uint8_t*>::kMaxCapacity)
        return false;
    // Doubling keeps repeated appends from growing the table each time: at capacity 64, a need for
    // 65 reserves 128, while a need for 1000 reserves 1000. Only the pointers move, never the
    // blocks.
    if (count > m_Blocks.capacity())
        m_Blocks.reserve(std::max<uint64_t>(2 * static_cast<uint64_t>(m_Blocks.capacity()), count));
    if (m_Blocks.capacity() < count)
        return false;
    m_Blocks.resize_with_value(count, nullptr);
    return true;
}

uint64_t MultiBlocksMemoryFileData::WriteBytes(uint64_t position, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Lock);
    // Rejects a range whose end would wrap past 64 bits.
    if (size > UINT64_MAX - position)
        return 0;
    const uint64_t end = position + size;
    if (!EnsureBlockCount(BlocksToHold(end, m_BlockSize)))
        return 0;

    const uint8_t* from = static_cast<const uint8_t*>(source);
    uint64_t stored = 0;
    // With blocks of 8192, 100 bytes at 8150 are split into 42 for block 0 and 58 for block 1. If
    // a block cannot be allocated, the loop stops and the count so far is returned.
    while (stored < size)
    {
        const uint64_t at = position + stored;
        const size_t index = static_cast<size_t>(at / m_BlockSize);
        const uint32_t offset = static_cast<uint32_t>(at % m_BlockSize);
        if (m_Blocks[index] == nullptr)
        {
            m_Blocks[index] = AllocateBlock();
            if (m_Blocks[index] == nullptr)
                break;
        }
        const uint64_t chunk = std::min<uint64_t>(size - stored, m_BlockSize - offset);
        std::memcpy(m_Blocks[index] + offset, from + stored, static_cast<size_t>(chunk));
        stored += chunk;
    }
    // A write of nothing past the end still extends the file, as a sparse seek-and-write does on disk.
    const uint64_t newEnd = size == 0 ? position : position + stored;
    m_Length = std::max(m_Length, newEnd);
    return stored;
}

uint64_t MultiBlocksMemoryFileData::ReadBytes(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Lock);
    if (position >= m_Length)
        return 0;
    // Subtracting from the length avoids overflow. At length 20000, a read of 500 from 19900
    // becomes 100.
    size = std::min(size, m_Length - position);

    uint8_t* to = static_cast<uint8_t*>(destination);
    uint64_t delivered = 0;
    while (delivered < size)
    {
        const uint64_t at = position + delivered;
        const uint64_t index = at / m_BlockSize;
        if (index >= m_Blocks.size())
            break;
        const uint32_t offset = static_cast<uint32_t>(at % m_BlockSize);
        const uint64_t chunk = std::min<uint64_t>(size - delivered, m_BlockSize - offset);
        const uint8_t* block = m_Blocks[static_cast<size_t>(index)];
        if (block != nullptr)
            std::memcpy(to + delivered, block + offset, static_cast<size_t>(chunk));
        else
            std::memset(to + delivered, 0, static_cast<size_t>(chunk));
        delivered += chunk;
    }
    return delivered;
}

void MultiBlocksMemoryFileData::SetDataLength(uint64_t length)
{
    Mutex::AutoLock lock(m_Lock);
    const uint64_t keep = BlocksToHold(length, m_BlockSize);
    if (keep < m_Blocks.size())
    {
        // The blocks are freed before the table shrinks, as shrinking drops the pointers to them.
        FreeBlocksFrom(static_cast<size_t>(keep));
        m_Blocks.resize_with_value(static_cast<size_t>(keep));
    }
    else if (!EnsureBlockCount(keep))
    {
        return;
    }
    // Bytes cut off inside the last kept block must read as zeros if the file grows again.
    const uint32_t tail = static_cast<uint32_t>(length % m_BlockSize);
    // Cutting 20000 bytes to 10000 with blocks of 8192 keeps 2 blocks, and the last 6384 bytes of
    // the second are cleared.
    if (length < m_Length && tail != 0 && m_Blocks[static_cast<size_t>(keep - 1)] != nullptr)
        std::memset(m_Blocks[static_cast<size_t>(keep - 1)] + tail, 0, m_BlockSize - tail);
    m_Length = length;
}

uint64_t MultiBlocksMemoryFileData::GetDataLength()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Length;
}

size_t MultiBlocksMemoryFileData::CountAllocatedBlocks()
{
    Mutex::AutoLock lock(m_Lock);
    return static_cast<size_t>(std::count_if(m_Blocks.begin(), m_Blocks.end(),
                                             [](const uint8_t* block) { return block != nullptr; }));
}

bool MultiBlocksMemoryFileData::LockContents(void** contents)
{
    // Locked by hand because the lock must outlive this call on success.
    m_Lock.Lock();
    if (m_Length == 0)
    {
        *contents = nullptr;
        return true;
    }
    // A file within one allocated block is exposed directly, so changes made through the view
    // reach the file. Otherwise the caller gets a joined copy, which is discarded on unlock.
    if (m_Length <= m_BlockSize && m_Blocks[0] != nullptr)
    {
        *contents = m_Blocks[0];
        return true;
    }
    void* copy = AllocateWithLabel(static_cast<size_t>(m_Length), kBlockAlignment, m_Label,
                                   kAllocateOptionNone, "", __LINE__);
    if (copy == nullptr)
    {
        m_Lock.Unlock();
        *contents = nullptr;
        return false;
    }
    // ReadBytes takes m_Lock again on this thread, so this relies on Mutex being re-entrant. It
    // also fills holes with zeros.
    ReadBytes(0, m_Length, copy);
    *contents = copy;
    return true;
}

void MultiBlocksMemoryFileData::UnlockContents(void* contents)
{
    // A pointer other than the first block must be the copy made by LockContents. The test needs
    // the lock still held, so that the table is the one LockContents saw.
    if (contents != nullptr && (m_Blocks.empty() || contents != m_Blocks[0]))
        FreeWithLabel(contents, m_Label);
    m_Lock.Unlock();
}
