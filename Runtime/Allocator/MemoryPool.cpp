/*
 * Hands out fixed-size blocks cut from larger allocations called bubbles, and keeps a registry of
 * pools to destroy at cleanup. Free blocks form a linked list stored in the blocks themselves:
 * Allocate takes the head, Deallocate puts a block back there, and an empty list makes AddBubble
 * fetch more memory. Free blocks stay poisoned, so each access to a link has to unpoison the block
 * first.
 */
#include "Runtime/Allocator/MemoryPool.h"

#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr size_t kBubbleGranularity = 4096;

size_t RoundUp(size_t value, size_t multiple)
{
    // Works for any multiple, not just powers of two: 5000 rounded to 4096 gives 8192.
    return (value + multiple - 1) / multiple * multiple;
}

// Free blocks hold the next free block in their first bytes; blocks need not
// be aligned for a pointer, so the link is copied rather than dereferenced.
void* NextFree(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void SetNextFree(void* block, void* next)
{
    std::memcpy(block, &next, sizeof(next));
}
} // namespace

// A block is never smaller than a pointer, as it must hold the link while free. The alignment
// applies to the start of a bubble; later blocks follow at multiples of the block size.
MemoryPool::MemoryPool(bool, const char*, size_t blockSize, size_t bubbleSize, MemLabelId label,
                       size_t alignment)
    : m_BlockSize(std::max(blockSize, sizeof(void*))), m_Bubbles(label), m_Alignment(alignment),
      m_Label(label)
{
    // A bubble holds at least one block, which AddBubble relies on when it subtracts one. Blocks
    // of 100 bytes in a 4096-byte bubble give 40 blocks and 96 unused bytes.
    m_BubbleSize = RoundUp(std::max(bubbleSize, m_BlockSize), kBubbleGranularity);
    m_BlocksPerBubble = m_BubbleSize / m_BlockSize;
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

bool MemoryPool::AddBubble()
{
    char* bubble = static_cast<char*>(
        AllocateWithLabel(m_BubbleSize, m_Alignment, m_Label, kAllocateOptionMayFail, "", __LINE__));
    if (bubble == nullptr)
    {
        ReportLogMessage("out of memory!", 0, "", __LINE__, kLogModeError);
        return false;
    }
    m_Bubbles.push_back(bubble);
    for (size_t i = 0; i + 1 < m_BlocksPerBubble; ++i)
        SetNextFree(bubble + i * m_BlockSize, bubble + (i + 1) * m_BlockSize);
    // The last block links to the previous head, so existing free blocks are kept.
    SetNextFree(bubble + (m_BlocksPerBubble - 1) * m_BlockSize, m_FreeHead);
    m_FreeHead = bubble;
    // Poisoning comes last because the links above are written into this memory.
    AllocatorPoisoning::Poison(bubble, m_BubbleSize);
    return true;
}

void* MemoryPool::Allocate(size_t amount)
{
    if (amount > m_BlockSize)
    {
        ReportLogMessage(FormatString("requested larger amount than block size! requested: %d, blocksize: %d",
                                      int(amount), int(m_BlockSize))
                             .c_str(),
                         0, "", __LINE__, kLogModeError);
        return nullptr;
    }
    if (m_FreeHead == nullptr && (!m_AllowGrowing || !AddBubble()))
        return nullptr;
    void* block = m_FreeHead;
    // Free blocks are poisoned, their link included; of a block handed out
    // only the amount asked for is readable.
    AllocatorPoisoning::Unpoison(block, m_BlockSize);
    m_FreeHead = NextFree(block);
    // Of a 64-byte block requested with 40, the last 24 bytes stay poisoned.
    AllocatorPoisoning::Poison(static_cast<char*>(block) + amount, m_BlockSize - amount);
    return block;
}

// The block must come from this pool. Its bubble is kept for reuse until DeallocateAll.
void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    AllocatorPoisoning::Unpoison(block, m_BlockSize);
    SetNextFree(block, m_FreeHead);
    m_FreeHead = block;
    AllocatorPoisoning::Poison(block, m_BlockSize);
}

// Invalidates every block still in use.
void MemoryPool::DeallocateAll()
{
    for (void* bubble : m_Bubbles)
        FreeWithLabel(bubble, m_Label);
    m_Bubbles.Clear();
    m_FreeHead = nullptr;
}

namespace
{
struct MemoryPoolRegistry
{
    dynamic_array<MemoryPool*> pools{kMemPoolAlloc};
};

MemoryPoolRegistry* g_PoolRegistry = nullptr;

void CreateMemoryPoolRegistry(void*)
{
    // Both the start-up callback and RegisterMemoryPool call this, in either order.
    if (g_PoolRegistry != nullptr)
        return;
    void* memory = NewWithLabel(sizeof(MemoryPoolRegistry), kMemPoolAlloc, 16, "", __LINE__);
    g_PoolRegistry = new (memory) MemoryPoolRegistry();
}

void CleanupMemoryPoolRegistryCallback(void*)
{
    CleanupMemoryPoolRegistry();
}

[[maybe_unused]] const bool g_PoolRegistryCallbacksRegistered =
    (RegisterInitCleanupCallbacks(&CreateMemoryPoolRegistry, &CleanupMemoryPoolRegistryCallback, 0, nullptr),
     true);
} // namespace

// The registry takes ownership: cleanup destroys the pool and frees it under kMemPoolAlloc, so it
// must have been allocated with that label.
void RegisterMemoryPool(MemoryPool* pool)
{
    CreateMemoryPoolRegistry(nullptr);
    g_PoolRegistry->pools.push_back(pool);
}

size_t GetRegisteredMemoryPoolCount()
{
    return g_PoolRegistry != nullptr ? g_PoolRegistry->pools.size() : 0;
}

void CleanupMemoryPoolRegistry()
{
    if (g_PoolRegistry == nullptr)
        return;
    for (MemoryPool* pool : g_PoolRegistry->pools)
    {
        pool->~MemoryPool();
        FreeWithLabel(pool, kMemPoolAlloc);
    }
    g_PoolRegistry->~MemoryPoolRegistry();
    FreeWithLabel(g_PoolRegistry, kMemPoolAlloc);
    // Makes a second cleanup harmless and lets a later registration start a new registry.
    g_PoolRegistry = nullptr;
}
