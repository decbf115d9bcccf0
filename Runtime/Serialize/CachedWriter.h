#pragma once

#include "Runtime/Serialize/CacheWriterBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// A write cursor over one block of a CacheWriterBase at a time. A value that
// fits strictly inside the current block costs a compare and a copy; a write
// that fills the block exactly moves on to the next block at once.
//
// Nothing is dropped: a sink that cannot give a block makes the writer fail,
// and CompleteWriting then answers false.
class CachedWriter
{
public:
    CachedWriter() = default;
    CachedWriter(const CachedWriter&) = delete;
    CachedWriter& operator=(const CachedWriter&) = delete;

    void InitWrite(CacheWriterBase& provider);
    // Unlocks the current block and finishes the sink at GetPosition().
    bool CompleteWriting();

    template <class T>
    void Write(const T& data)
    {
        if (m_Cursor + sizeof(T) < m_BlockEnd)
        {
            std::memcpy(m_Cursor, &data, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            WriteSlow(&data, sizeof(T));
        }
    }

    void WriteByte(uint8_t value) { Write(value); }
    void WriteBytes(const void* source, size_t size);
    void Align4();

    size_t GetPosition() const
    {
        return static_cast<size_t>(m_Cursor - m_BlockBegin) + static_cast<size_t>(m_Block) * m_CacheSize;
    }
    bool HasFailed() const { return m_Failed; }
    CacheWriterBase* GetCacher() const { return m_Writer; }

private:
    void WriteSlow(const void* source, size_t size);
    // Moves to the start of block `index`; false when the sink refused it.
    bool MoveToBlock(int32_t index);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    int32_t m_Block = -1;
    CacheWriterBase* m_Writer = nullptr;
    size_t m_CacheSize = 0;
    bool m_Failed = false;
};
