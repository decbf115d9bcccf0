#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>

// Fixed-size blocks for objects created and destroyed in large numbers. Blocks
// come from bubbles (multiples of 4,096 bytes) allocated under the pool's
// label and are recycled last-in-first-out; bubbles are only released all at
// once. Not thread-safe: the owner serialises its use.
class MemoryPool
{
public:
    // `name` is for the caller's reference only. A block is at least large
    // enough to hold the free-list link; a bubble holds at least one block.
    MemoryPool(bool threadCheck, const char* name, size_t blockSize, size_t bubbleSize, MemLabelId label,
               size_t alignment = 16);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // A block, or null when `amount` exceeds the block size or no bubble could
    // be added (both reported).
    void* Allocate(size_t amount);
    void* Allocate() { return Allocate(m_BlockSize); }
    // Null is ignored. Freeing a block twice corrupts the pool.
    void Deallocate(void* block);
    // Frees every bubble; every block handed out becomes invalid.
    void DeallocateAll();

    size_t BlockSize() const { return m_BlockSize; }
    size_t BubbleSize() const { return m_BubbleSize; }
    size_t BlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t BubbleCount() const { return m_Bubbles.size(); }
    MemLabelId Label() const { return m_Label; }

private:
    bool AddBubble();

    size_t m_BlockSize;
    size_t m_BubbleSize;
    size_t m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles;
    void* m_FreeHead = nullptr;
    bool m_AllowGrowing = true;
    size_t m_Alignment;
    MemLabelId m_Label;
};

// The process-wide pool registry, so that pools can be listed and are destroyed
// at runtime cleanup. A registered pool must have been allocated under
// `PoolAlloc` with alignment 16: cleanup destroys it and frees it there.
void RegisterMemoryPool(MemoryPool* pool);
size_t GetRegisteredMemoryPoolCount();
// Destroys every registered pool, then the registry (the runtime cleanup step).
void CleanupMemoryPoolRegistry();
