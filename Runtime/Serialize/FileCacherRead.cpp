/*
 * Reads a file in blocks through two buffers filled by the asynchronous read manager.
 * LockCacheBlock finds or requests the wanted block, queues its successor into the other slot, and
 * only then waits, so a sequential reader tends to find its next block loaded or on its way. A
 * locked block must be given back with UnlockCacheBlock before its buffer can take another.
 * DirectRead bypasses the slots and blocks until its own request ends.
 */
#include "Runtime/Serialize/FileCacherRead.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// Corrupt or truncated serialized data is reported as an error without a stack trace.
constexpr int32_t kCorruptDataLogMode = 0x8011;

bool InProgress(const AsyncReadRequest& command)
{
    return command.GetState() == kAsyncReadQueued;
}
} // namespace

FileCacherRead::FileCacherRead(const char* path, size_t cacheSize)
    : m_CacheSize(cacheSize), m_FileSize(::GetFileLength(path)), m_Path(ResolveFilePath(path)),
      m_Manager(GetAsyncReadManager())
{
    for (Slot& slot : m_Slots)
        slot.buffer = static_cast<uint8_t*>(NewWithLabel(m_CacheSize, kMemFile, 16, "", __LINE__));
    if (m_Manager == nullptr)
        ReportLogMessage("FileCacherRead needs the asynchronous read manager, which does not exist.", 0, "",
                         __LINE__, kLogModeError);
}

FileCacherRead::~FileCacherRead()
{
    for (Slot& slot : m_Slots)
    {
        // The manager may still be writing into the buffer, so the read must end before the memory
        // is freed.
        Wait(slot);
        FreeWithLabel(slot.buffer, kMemFile);
    }
}

EngineString FileCacherRead::GetPathName() const
{
    return EngineString(m_Path.c_str());
}

void FileCacherRead::Wait(Slot& slot)
{
    if (m_Manager != nullptr && InProgress(slot.command))
        m_Manager->WaitForRequest(slot.command);
}

bool FileCacherRead::IssueBlockRead(Slot& slot, int32_t block)
{
    const uint64_t offset = static_cast<uint64_t>(block) * m_CacheSize;
    // With 7168-byte blocks and a file of 10000 bytes, block 1 starts at 7168 and is 2832 bytes
    // long, while block 2 would start at 14336 and is refused.
    if (m_Manager == nullptr || block < 0 || offset >= m_FileSize)
        return false;
    slot.block = block;
    slot.command.path = m_Path;
    slot.command.buffer = slot.buffer;
    slot.command.offset = offset;
    slot.command.size = std::min<uint64_t>(m_CacheSize, m_FileSize - offset);
    m_Manager->Request(slot.command);
    return true;
}

FileCacherRead::Slot& FileCacherRead::FindOrLoadSlot(int32_t block)
{
    for (Slot& slot : m_Slots)
        if (slot.block == block)
            return slot;

    // The last slot whose read is not running; with both running, slot 0 once
    // its read is done. A locked slot's buffer is in use and never reloaded.
    Slot* chosen = nullptr;
    for (Slot& slot : m_Slots)
        if (!slot.locked && !InProgress(slot.command))
            chosen = &slot;
    if (chosen == nullptr)
    {
        chosen = m_Slots[0].locked ? &m_Slots[1] : &m_Slots[0];
        Wait(*chosen);
    }
    // Cleared first, so that if the request is refused the slot does not pass for the block it
    // held before.
    chosen->block = -1;
    IssueBlockRead(*chosen, block);
    return *chosen;
}

void FileCacherRead::LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end)
{
    *begin = *end = nullptr;
    Slot& slot = FindOrLoadSlot(index);

    Slot& other = &slot == &m_Slots[0] ? m_Slots[1] : m_Slots[0];
    // A slot that is loading, locked or already holding the next block is left alone. After block
    // 0 is locked in one slot, block 1 loads in the other; once 0 is unlocked, locking 1 refills
    // the first slot with block 2.
    if (!InProgress(other.command) && !other.locked && other.block != index + 1)
    {
        other.block = -1;
        IssueBlockRead(other, index + 1);
    }

    if (slot.block != index)
        return; // at or past the end of the file
    Wait(slot);
    if (slot.command.GetState() != kAsyncReadDone)
    {
        // A failed read must not be served again from this slot.
        slot.block = -1;
        return;
    }
    slot.locked = true;
    *begin = slot.buffer;
    *end = slot.buffer + slot.command.size;
}

void FileCacherRead::UnlockCacheBlock(int32_t index)
{
    for (Slot& slot : m_Slots)
        if (slot.block == index && slot.locked)
        {
            // Only the lock is dropped: the slot keeps its block number and data, so locking the
            // same block again needs no new read until the slot is reused.
            slot.locked = false;
            return;
        }
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Comparing first keeps the subtraction from wrapping when the position lies past the end. For
    // a file of 100 bytes, reading 20 at 90 gives 10 from the file and 10 zeros.
    const size_t available = position < m_FileSize ? std::min(size, m_FileSize - position) : 0;
    if (available < size)
    {
        // Reading on would hand out bytes the file does not have: the rest are zeros.
        ReportLogMessage("m_FileSize - position < size", 0, "", 0, kCorruptDataLogMode);
        std::memset(out + available, 0, size - available);
    }
    if (available == 0 || m_Manager == nullptr)
        return;

    m_DirectCommand.path = m_Path;
    m_DirectCommand.buffer = out;
    m_DirectCommand.offset = position;
    m_DirectCommand.size = available;
    m_Manager->Request(m_DirectCommand);
    m_Manager->WaitForRequest(m_DirectCommand);
    // A failed read may have left part of the buffer written, so the caller gets zeros rather than
    // a mixture.
    if (m_DirectCommand.GetState() != kAsyncReadDone)
        std::memset(out, 0, available);
}
