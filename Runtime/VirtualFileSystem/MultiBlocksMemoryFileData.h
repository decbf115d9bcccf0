#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/MemoryFileData.h"

#include <cstdint>

// A growable file made of fixed-size blocks, so bytes never move once
// written. Block b holds the bytes from b * blockSize on. A block that was
// never written holds no memory and reads as zeros; so does every byte of an
// allocated block that was never written, as in a sparse file on disk.
class MultiBlocksMemoryFileData final : public MemoryFileData
{
public:
    static constexpr uint32_t kDefaultBlockSize = 8192;

    MultiBlocksMemoryFileData(MemLabelId label, uint32_t blockSize);

    bool LockContents(void** contents) override;
    void UnlockContents(void* contents) override;
    uint64_t ReadBytes(uint64_t position, uint64_t size, void* destination) override;
    // Stores nothing (0) when the file would pass the largest length a block
    // table can describe.
    uint64_t WriteBytes(uint64_t position, uint64_t size, const void* source) override;
    // Frees the blocks wholly past the new length.
    void SetDataLength(uint64_t length) override;
    uint64_t GetDataLength() override;

    uint32_t GetBlockSize() const { return m_BlockSize; }
    // Blocks that hold memory.
    size_t CountAllocatedBlocks();

private:
    ~MultiBlocksMemoryFileData() override;

    // Makes the table at least `count` entries long; false when it cannot be.
    bool EnsureBlockCount(uint64_t count);
    void FreeBlocksFrom(size_t first);
    uint8_t* AllocateBlock();

    const uint32_t m_BlockSize;
    dynamic_array<uint8_t*> m_Blocks;
    uint64_t m_Length = 0;
    Mutex m_Lock;
};
