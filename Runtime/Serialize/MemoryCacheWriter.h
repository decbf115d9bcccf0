#pragma once

#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// Writes into a byte array in 256-byte blocks. Locking block i grows the array
// to at least 256 * (i + 1) bytes; CompleteWriting cuts it to the stream's
// length. The array is not owned.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kCacheSize = 256;

    explicit MemoryCacheWriter(dynamic_array<uint8_t>& data) : m_Data(data) {}

    bool CompleteWriting(size_t finalSize) override;
    void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t index) override;
    size_t GetCacheSize() const override { return kCacheSize; }
    EngineString GetPathName() const override { return EngineString("MemoryStream"); }
    size_t GetFileLength() const override { return m_Data.size(); }

    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<uint8_t>& m_Data;
    int m_LockCount = 0;
};
