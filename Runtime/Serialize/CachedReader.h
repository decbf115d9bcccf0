#pragma once

#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CompanionDataFile;

// The companion data files of the serialized file being read, handed to the
// reader for the objects whose data lives outside their stream.
struct ActiveResourceImage
{
    CompanionDataFile* files[3] = {nullptr, nullptr, nullptr};
};

// A read cursor over one block of a CacheReaderBase at a time, bound to the
// absolute range [range begin, range end) of one object's data.
//
// A value inside the current block costs a compare and a copy. Reads that leave
// the block, the range or the source take the slow path, which checks bounds:
// a refused read reports the corruption message once, sets the out-of-data
// flag and yields zeros, and so does every later slow-path read.
class CachedReader
{
public:
    CachedReader() = default;
    CachedReader(const CachedReader&) = delete;
    CachedReader& operator=(const CachedReader&) = delete;
    ~CachedReader();

    void InitRead(CacheReaderBase& provider, size_t position, size_t length);
    // Unbinds the reader and returns the absolute position it reached.
    size_t End();

    size_t GetPosition() const
    {
        return static_cast<size_t>(m_Cursor - m_BlockBegin) + static_cast<size_t>(m_Block) * m_CacheSize;
    }
    void SetPosition(size_t position) { UpdateReadCache(position); }

    template <class T>
    void Read(T& data)
    {
        if (IsInCurrentBlock(sizeof(T)))
        {
            std::memcpy(&data, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            ReadSlow(&data, GetPosition(), sizeof(T));
        }
    }

    // Reads at an absolute position; the cursor ends after the value.
    template <class T>
    void ReadAt(T& data, size_t position)
    {
        const size_t blockStart = static_cast<size_t>(m_Block) * m_CacheSize;
        if (m_Block >= 0 && position >= blockStart && position >= m_RangeBegin &&
            position - blockStart + sizeof(T) <= static_cast<size_t>(m_BlockEnd - m_BlockBegin))
        {
            m_Cursor = m_BlockBegin + (position - blockStart);
            std::memcpy(&data, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            ReadSlow(&data, position, sizeof(T));
        }
    }

    // Reads `size` bytes when all of them lie in the locked block, as `size`
    // one-byte reads would; false (and nothing read) otherwise.
    bool ReadIfInCurrentBlock(void* destination, size_t size)
    {
        if (!IsInCurrentBlock(size))
            return false;
        std::memcpy(destination, m_Cursor, size);
        m_Cursor += size;
        return true;
    }

    uint8_t ReadUInt8();
    bool ReadBool();
    void ReadBytes(void* destination, size_t size);

    bool ReadBoolAt(size_t position);
    char ReadCharAt(size_t position);
    uint16_t ReadUInt16At(size_t position);
    int32_t ReadInt32At(size_t position);
    uint32_t ReadUInt32At(size_t position);
    float ReadFloatAt(size_t position);
    int64_t ReadInt64At(size_t position);

    // The bounds check at the cursor for `size` more bytes, reporting as a
    // refused read does; for counts taken from the data.
    bool CheckReadable(size_t size) { return CheckBounds(GetPosition(), size); }

    void Skip(size_t size);
    void Align4();

    void SetActiveResourceImage(const ActiveResourceImage& image) { m_ActiveResourceImage = image; }
    const ActiveResourceImage& GetActiveResourceImage() const { return m_ActiveResourceImage; }

    bool IsOutOfData() const { return m_OutOfData; }
    CacheReaderBase* GetCacher() const { return m_Reader; }
    size_t GetRangeBegin() const { return m_RangeBegin; }
    size_t GetRangeEnd() const { return m_RangeEnd; }

private:
    // Whether `size` more bytes lie in the locked block at the cursor; never
    // forms a pointer past the block, whatever the size.
    bool IsInCurrentBlock(size_t size) const
    {
        return m_Cursor <= m_BlockEnd && size <= static_cast<size_t>(m_BlockEnd - m_Cursor);
    }
    // Reads `size` bytes (at most one block) at an absolute position.
    void ReadSlow(void* destination, size_t position, size_t size);
    void UpdateReadCache(size_t position);
    void LockBlock(int32_t index);
    void UnlockBlock();
    // False (after reporting once) when [position, position + size) is not
    // readable.
    bool CheckBounds(size_t position, size_t size);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    CacheReaderBase* m_Reader = nullptr;
    int32_t m_Block = -1;
    size_t m_CacheSize = 0;
    size_t m_RangeBegin = 0;
    size_t m_RangeEnd = 0;
    bool m_OutOfData = false;
    ActiveResourceImage m_ActiveResourceImage;
};
