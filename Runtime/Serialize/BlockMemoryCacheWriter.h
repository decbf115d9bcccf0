#pragma once

#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// Writes a stream into a list of 256-byte blocks of its own, so a long stream
// never moves what was written. A MemoryCacherReadBlocks over GetBlocks() and
// GetFileLength() reads it back.
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kCacheSize = 256;

    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool CompleteWriting(size_t finalSize) override;
    void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t index) override;
    size_t GetCacheSize() const override { return kCacheSize; }
    EngineString GetPathName() const override { return EngineString("MemoryStream"); }
    size_t GetFileLength() const override { return m_Length; }

    uint8_t* const* GetBlocks() const { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    // Keeps exactly `count` blocks, freeing or allocating at the end.
    void Resize(size_t count);

    MemLabelId m_Label;
    dynamic_array<uint8_t*> m_Blocks;
    size_t m_Length = 0;
    int m_LockCount = 0;
};
