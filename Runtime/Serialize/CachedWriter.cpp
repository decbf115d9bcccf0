/*
 * Streams bytes into a sink through one locked block at a time. InitWrite locks block 0, writes
 * advance the cursor, and WriteSlow carries data that fills or crosses a block into the next one
 * through MoveToBlock. Once the sink refuses a block, the writer stays failed until the next
 * InitWrite, and CompleteWriting reports it.
 */
#include "Runtime/Serialize/CachedWriter.h"

#include "Runtime/Logging/LogAssert.h"

#include <algorithm>

namespace
{
// Where a failed writer points, so the inline fast path keeps comparing real
// addresses: the block is empty, and every write lands in the slow path.
uint8_t g_NoBlock[1];
} // namespace

void CachedWriter::InitWrite(CacheWriterBase& provider)
{
    m_Writer = &provider;
    m_CacheSize = provider.GetCacheSize();
    m_Failed = false;
    m_Block = -1;
    MoveToBlock(0);
}

bool CachedWriter::MoveToBlock(int32_t index)
{
    // The old block is released before the next is requested, so the writer holds at most one
    // lock.
    if (m_Block != -1)
        m_Writer->UnlockCacheBlock(m_Block);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Writer->LockCacheBlock(index, &begin, &end);
    if (begin == nullptr)
    {
        if (!m_Failed)
        {
            EngineString message("Could not get a block to write the stream '");
            message += m_Writer->GetPathName();
            message += "'";
            ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
        }
        m_Failed = true;
        m_Block = -1;
        m_Cursor = m_BlockBegin = m_BlockEnd = g_NoBlock;
        return false;
    }
    m_Block = index;
    m_Cursor = m_BlockBegin = begin;
    m_BlockEnd = end;
    return true;
}

void CachedWriter::WriteSlow(const void* source, size_t size)
{
    if (m_Failed)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    while (size > 0)
    {
        // With 3 bytes left in the block and 10 to write, the first pass copies 3 and the next up
        // to 7.
        const size_t chunk = std::min(size, static_cast<size_t>(m_BlockEnd - m_Cursor));
        std::memcpy(m_Cursor, in, chunk);
        m_Cursor += chunk;
        in += chunk;
        size -= chunk;
        if (m_Cursor == m_BlockEnd && !MoveToBlock(m_Block + 1))
            return;
    }
}

void CachedWriter::WriteBytes(const void* source, size_t size)
{
    if (size == 0)
        return;
    if (m_Cursor + size < m_BlockEnd)
    {
        std::memcpy(m_Cursor, source, size);
        m_Cursor += size;
        return;
    }
    WriteSlow(source, size);
}

void CachedWriter::Align4()
{
    // Padding counts from the start of the block: an offset of 6 takes two zero bytes to reach 8.
    while (!m_Failed && (m_Cursor - m_BlockBegin) % 4 != 0)
        WriteByte(0);
}

bool CachedWriter::CompleteWriting()
{
    if (m_Failed)
        return false;
    // Taken while m_Block still holds the block's index, because GetPosition multiplies by it.
    const size_t position = GetPosition();
    m_Writer->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return m_Writer->CompleteWriting(position);
}
