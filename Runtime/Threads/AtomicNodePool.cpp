/*
 * Hands out nodes by popping a released one first and carving a new one only when none is free.
 * Carving claims a position with an atomic counter, finds its chunk and allocates that chunk on
 * first use.
 */
#include "Runtime/Threads/AtomicNodePool.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>
#include <new>

AtomicNodePool::AtomicNodePool(size_t nodeSize, ConstructNode construct)
    : m_NodeSize((nodeSize + kNodeAlignment - 1) & ~(kNodeAlignment - 1)), m_Construct(construct),
      m_FreeNodes(*this)
{
}

AtomicNodePool::~AtomicNodePool()
{
    for (std::atomic<char*>& chunk : m_Chunks)
    {
        if (char* memory = chunk.load())
            FreeWithLabel(memory, kMemThread);
    }
}

AtomicNode* AtomicNodePool::Allocate()
{
    if (AtomicNode* node = m_FreeNodes.Pop())
        return node;
    return Carve();
}

void AtomicNodePool::Release(AtomicNode* node)
{
    m_FreeNodes.Push(node);
}

void AtomicNodePool::ReleaseAll(AtomicNode* first, AtomicNode* last)
{
    m_FreeNodes.PushAll(first, last);
}

uint32_t AtomicNodePool::GetCarvedNodeCount() const
{
    const uint64_t carved = m_CarvedCount.load();
    // The counter keeps rising when carves fail for lack of indices, so it is capped here.
    return carved < kMaxNodes ? static_cast<uint32_t>(carved) : kMaxNodes;
}

AtomicNode* AtomicNodePool::Carve()
{
    // Each caller gets a position of its own without a lock. The counter has 64 bits, so going
    // past the 32-bit limit does not wrap it back to positions in use.
    const uint64_t position = m_CarvedCount.fetch_add(1);
    if (position >= kMaxNodes)
    {
        ReportLogMessage("Lock-free node pool is out of indices.", 0, "", 0, kLogModeError);
        return nullptr;
    }
    // Position 200 gives 200 >> 6 = 3, plus 1 is 4, which is 3 bits wide: chunk 2. That chunk
    // starts at 64 * 3 = 192, so the slot is 8.
    const uint32_t chunk = ChunkOf(static_cast<uint32_t>(position));
    char* memory = ChunkFor(chunk);
    if (memory == nullptr)
        return nullptr;
    const uint32_t slot = static_cast<uint32_t>(position) - ChunkStart(chunk);
    AtomicNode* node = m_Construct(memory + slot * m_NodeSize);
    // Indices are positions plus one, which keeps 0 free as the null link.
    node->index = static_cast<uint32_t>(position) + 1;
    return node;
}

char* AtomicNodePool::ChunkFor(uint32_t chunk)
{
    if (char* memory = m_Chunks[chunk].load(std::memory_order_acquire))
        return memory;

    // Only the first carve of each chunk takes the lock; everyone else who
    // reaches the chunk meanwhile waits here for the same allocation.
    Mutex::AutoLock lock(m_ChunkMutex);
    // Looks again under the lock, as another thread may have stored the chunk while this one
    // waited.
    char* memory = m_Chunks[chunk].load(std::memory_order_acquire);
    if (memory != nullptr)
        return memory;
    const uint64_t bytes = ChunkNodeCount(chunk) * m_NodeSize;
    memory = static_cast<char*>(AllocateWithLabel(static_cast<size_t>(bytes), kNodeAlignment, kMemThread,
                                                  kAllocateOptionNone, "", __LINE__));
    if (memory == nullptr)
        return nullptr;
    memset(memory, 0, static_cast<size_t>(bytes));
    // Published only after zeroing; release pairs with the acquire loads, so whoever sees the
    // pointer also sees the cleared memory.
    m_Chunks[chunk].store(memory, std::memory_order_release);
    return memory;
}
