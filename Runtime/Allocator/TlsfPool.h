#pragma once

#include <cstddef>
#include <cstdint>

// A two-level segregated fit heap over one caller-provided memory range:
// constant-time allocate and free with immediate coalescing. Free blocks sit
// in size-class lists (a first level per power of two, 32 lists inside each),
// found through two levels of bitmaps.
//
// Every block is preceded by a 16-byte header (the previous physical block,
// valid while that one is free, and the size with two flag bits), and block
// sizes are multiples of 16, so user pointers are 16-byte aligned without any
// padding. Not synchronised: the owner serialises every call.
class TlsfPool
{
public:
    static constexpr size_t kGranularity = 16;
    static constexpr size_t kBlockHeaderBytes = 16;
    static constexpr size_t kMinBlockBytes = 16;
    static constexpr size_t kMaxBlockBytes = size_t(1) << 30;
    // The pool sizes accepted, whatever the layout of the headers inside.
    static constexpr size_t kMinPoolBytes = 3208;
    static constexpr size_t kMaxPoolBytes = 1073745020;

    // Builds a pool over `memory` (16-byte aligned). Prints "tlsf_create: Pool
    // size must be between %u and %u bytes.\n" and answers null when `bytes` is
    // outside [kMinPoolBytes, kMaxPoolBytes].
    static TlsfPool* Create(void* memory, size_t bytes);

    // Null for a size of 0, beyond the largest block, or when no free block fits.
    void* AllocateAligned(size_t alignment, size_t size);
    void Free(void* pointer);
    // Grows or shrinks in place when the neighbouring space allows, else moves.
    // A size of 0 frees and answers null; on failure the block stays as it was.
    void* Reallocate(void* pointer, size_t alignment, size_t size);
    // The usable size of a block; 0 for null.
    static size_t BlockSize(const void* pointer);

    // Walks the whole pool checking the physical chain and the free lists
    // against each other.
    bool CheckIntegrity() const;

private:
    struct Block;
    static constexpr int kSecondLevelLog2 = 5;
    static constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
    static constexpr int kFirstLevelShift = kSecondLevelLog2 + 4;
    static constexpr size_t kSmallBlockBytes = size_t(1) << kFirstLevelShift;
    static constexpr int kFirstLevelCount = 30 - kFirstLevelShift + 1;

    TlsfPool();
    static void MappingInsert(size_t size, int& firstLevel, int& secondLevel);
    static void MappingSearch(size_t size, int& firstLevel, int& secondLevel);
    static size_t AdjustRequest(size_t size);
    Block* Head(int firstLevel, int secondLevel) const;
    void SetHead(int firstLevel, int secondLevel, Block* block);
    Block* FindSuitable(int& firstLevel, int& secondLevel);
    Block* LocateFree(size_t size);
    void RemoveFree(Block* block, int firstLevel, int secondLevel);
    void InsertFree(Block* block, int firstLevel, int secondLevel);
    void Remove(Block* block);
    void Insert(Block* block);
    Block* Split(Block* block, size_t size);
    Block* MergePrevious(Block* block);
    Block* MergeNext(Block* block);
    void TrimFree(Block* block, size_t size);
    void TrimUsed(Block* block, size_t size);
    Block* TrimFreeLeading(Block* block, size_t size);
    void* PrepareUsed(Block* block, size_t size);

    uint32_t m_FirstLevelBitmap = 0;
    uint32_t m_SecondLevelBitmap[kFirstLevelCount] = {};
    // Free-list heads as offsets from the control block (0: empty); a pool
    // never passes 4 GiB.
    uint32_t m_Lists[kFirstLevelCount][kSecondLevelCount] = {};
    Block* m_FirstBlock = nullptr;
};
