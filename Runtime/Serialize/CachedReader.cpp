/*
 * Streams one object's bytes out of a block source, keeping a single block locked and moving a
 * cursor through it. InitRead binds the source and range, reads advance the cursor, and End
 * releases the block and returns the position reached. Reads that fit the locked block are copied
 * directly; others go through CheckBounds and UpdateReadCache, which swaps blocks. m_BlockEnd is
 * clipped to the object's range, so the fast path needs no separate test of the range end. Once
 * set, m_OutOfData stays set, also across InitRead.
 */
#include "Runtime/Serialize/CachedReader.h"

#include "Runtime/Logging/LogAssert.h"

#include <algorithm>

namespace
{
constexpr int32_t kCorruptDataLogMode = 0x8011;

// Stands in for a block the provider cannot give (at or past the end of the
// source), so the cursor arithmetic never starts from null. It is never read:
// such a block is empty, and every read in it takes the slow path.
uint8_t g_MissingBlock[1];
} // namespace

CachedReader::~CachedReader()
{
    if (m_Reader != nullptr && m_Block != -1)
        UnlockBlock();
}

void CachedReader::InitRead(CacheReaderBase& provider, size_t position, size_t length)
{
    if (m_Reader != nullptr && m_Block != -1)
        UnlockBlock();
    m_Reader = &provider;
    m_CacheSize = provider.GetCacheSize();
    m_RangeBegin = position;
    m_RangeEnd = position + length;
    // The range must be set before this call, because LockBlock clips the block to m_RangeEnd.
    LockBlock(static_cast<int32_t>(position / m_CacheSize));
    m_Cursor = m_BlockBegin + (position - static_cast<size_t>(m_Block) * m_CacheSize);
}

size_t CachedReader::End()
{
    // Taken first, as it is computed from m_Block. Setting m_Block to -1 below keeps the
    // destructor from unlocking twice. m_Cursor still points into the released block, so InitRead
    // must run before the next read.
    const size_t position = GetPosition();
    CheckBounds(position, 0);
    UnlockBlock();
    m_Block = -1;
    return position;
}

uint8_t CachedReader::ReadUInt8()
{
    uint8_t value;
    Read(value);
    return value;
}

// Going through a byte makes any nonzero value true; copying such a byte straight into a bool
// could be undefined.
bool CachedReader::ReadBool()
{
    return ReadUInt8() != 0;
}

bool CachedReader::ReadBoolAt(size_t position)
{
    uint8_t value;
    ReadAt(value, position);
    return value != 0;
}

char CachedReader::ReadCharAt(size_t position)
{
    char value;
    ReadAt(value, position);
    return value;
}

uint16_t CachedReader::ReadUInt16At(size_t position)
{
    uint16_t value;
    ReadAt(value, position);
    return value;
}

int32_t CachedReader::ReadInt32At(size_t position)
{
    int32_t value;
    ReadAt(value, position);
    return value;
}

uint32_t CachedReader::ReadUInt32At(size_t position)
{
    uint32_t value;
    ReadAt(value, position);
    return value;
}

float CachedReader::ReadFloatAt(size_t position)
{
    float value;
    ReadAt(value, position);
    return value;
}

int64_t CachedReader::ReadInt64At(size_t position)
{
    int64_t value;
    ReadAt(value, position);
    return value;
}

bool CachedReader::CheckBounds(size_t position, size_t size)
{
    if (m_OutOfData)
        return false;
    // Written without position + size, which a size taken from corrupt data
    // could wrap around to a small, seemingly valid end.
    const size_t fileLength = m_Reader->GetFileLength();
    // The size test comes first so the subtraction cannot wrap. With 400 bytes in the file,
    // position 390 and size 20 fail as 390 > 380, while position 400 with size 0 passes.
    const bool pastSource = size > fileLength || position > fileLength - size;
    const bool pastRange = size > m_RangeEnd || position > m_RangeEnd - size;
    const bool beforeRange = position < m_RangeBegin;
    if (!pastSource && !pastRange && !beforeRange)
        return true;

    EngineString message("The file '");
    message += m_Reader->GetPathName();
    message += "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
    // One report per failed test, as each names a different way the data is broken.
    const int failures = int(pastSource) + int(pastRange) + int(beforeRange);
    for (int i = 0; i < failures; ++i)
        ReportLogMessage(message.c_str(), 0, "", 0, kCorruptDataLogMode);
    m_OutOfData = true;
    return false;
}

void CachedReader::LockBlock(int32_t index)
{
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Reader->LockCacheBlock(index, &begin, &end);
    m_Block = index;
    if (begin == nullptr)
    {
        m_BlockBegin = m_BlockEnd = g_MissingBlock;
        return;
    }
    m_BlockBegin = begin;
    // Every block, not only the first, ends at the range end: a fast-path read
    // must never run into the bytes of the next object.
    const size_t blockStart = static_cast<size_t>(index) * m_CacheSize;
    // For block size 100, index 2 and range end 230, 30 bytes are readable.
    const size_t readable = m_RangeEnd > blockStart ? m_RangeEnd - blockStart : 0;
    m_BlockEnd = begin + std::min(static_cast<size_t>(end - begin), readable);
}

void CachedReader::UnlockBlock()
{
    if (m_Block != -1)
        m_Reader->UnlockCacheBlock(m_Block);
}

// A refused position leaves block and cursor where they were. The exact range end is accepted,
// since the size tested is 0.
void CachedReader::UpdateReadCache(size_t position)
{
    if (!CheckBounds(position, 0))
        return;
    const int32_t index = static_cast<int32_t>(position / m_CacheSize);
    if (index != m_Block)
    {
        UnlockBlock();
        LockBlock(index);
    }
    m_Cursor = m_BlockBegin + (position - static_cast<size_t>(m_Block) * m_CacheSize);
}

void CachedReader::ReadSlow(void* destination, size_t position, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (!CheckBounds(position, size))
    {
        std::memset(out, 0, size);
        return;
    }
    // With block size 100, position 290 and size 20, block 2 gives a head of 10 bytes. The cursor
    // then passes m_BlockEnd, so block 3 is locked and gives the other 10, leaving the cursor at
    // 310. One such switch is handled, hence the limit of one block per call.
    UpdateReadCache(position);
    const size_t head = std::min(size, static_cast<size_t>(m_BlockEnd - m_Cursor));
    std::memcpy(out, m_Cursor, head);
    m_Cursor += size;
    if (m_Cursor > m_BlockEnd)
    {
        UpdateReadCache(position + size);
        const size_t tail = size - head;
        std::memcpy(out + head, m_BlockBegin, tail);
    }
}

void CachedReader::ReadBytes(void* destination, size_t size)
{
    if (size == 0)
        return;
    if (IsInCurrentBlock(size))
    {
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
        return;
    }

    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(out, 0, size);
        return;
    }

    // With block size 100, position 250 and size 420 in a long enough range, a head of 50 reaches
    // the boundary at 300, DirectRead copies three whole blocks up to 600, and ReadSlow fetches
    // the last 70.
    size_t remaining = size;
    if (position % m_CacheSize != 0)
    {
        const size_t head = std::min(remaining, m_CacheSize - position % m_CacheSize);
        ReadSlow(out, position, head);
        out += head;
        position += head;
        remaining -= head;
    }

    const size_t wholeBlocks =
        (std::min(m_Reader->GetFileLength(), position + remaining) - position) / m_CacheSize;
    if (wholeBlocks > 0)
    {
        const size_t direct = wholeBlocks * m_CacheSize;
        m_Reader->DirectRead(out, position, direct);
        out += direct;
        position += direct;
        remaining -= direct;
        // DirectRead does not move the cursor, so it is brought up to date here, which matters
        // when nothing remains to be read.
        UpdateReadCache(position);
    }

    while (remaining > 0)
    {
        const size_t piece = std::min(remaining, m_CacheSize);
        ReadSlow(out, position, piece);
        out += piece;
        position += piece;
        remaining -= piece;
    }
}

void CachedReader::Skip(size_t size)
{
    if (IsInCurrentBlock(size))
    {
        m_Cursor += size;
        return;
    }
    const size_t position = GetPosition();
    // The check comes before position + size is formed, which an oversized count could wrap.
    if (CheckBounds(position, size))
        UpdateReadCache(position + size);
}

// Rounds the offset within the block, which equals aligning the absolute position when the block
// size is a multiple of 4. Offset 5 moves to 8, and 8 stays. Padding that would leave the range is
// refused and reported by UpdateReadCache.
void CachedReader::Align4()
{
    const size_t offset = static_cast<size_t>(m_Cursor - m_BlockBegin);
    const size_t aligned = (offset + 3) & ~size_t(3);
    if (m_Cursor + (aligned - offset) <= m_BlockEnd)
        m_Cursor += aligned - offset;
    else
        UpdateReadCache(GetPosition() + (aligned - offset));
}
