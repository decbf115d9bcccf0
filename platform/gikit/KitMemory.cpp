/*
 * Routes the kit's allocations through one replaceable allocator, held in an atomic pointer whose
 * null value means the plain heap.
 */
#include "platform/gikit/KitMemory.h"

#include <atomic>
#include <cstdlib>

namespace gikit
{
namespace
{
PlainHeapAllocator g_PlainHeap;
std::atomic<IAllocator*> g_Allocator{nullptr};
} // namespace

void* PlainHeapAllocator::Allocate(size_t size, size_t alignment, const char*, int, const char*)
{
    if (alignment < alignof(std::max_align_t))
        alignment = alignof(std::max_align_t);
    // aligned_alloc wants a multiple of the alignment; a zero-byte block still
    // gets an address of its own.
    size_t rounded = size == 0 ? alignment : (size + alignment - 1) / alignment * alignment;
    // Rounding 20 bytes to an alignment of 16 gives 32, but near the largest size_t the sum wraps
    // to a smaller value, which is refused here.
    if (rounded < size)
        return nullptr;
    return std::aligned_alloc(alignment, rounded);
}

void PlainHeapAllocator::Free(void* pointer, const char*, int, const char*)
{
    std::free(pointer);
}

void SetAllocator(IAllocator* allocator)
{
    g_Allocator.store(allocator);
}

IAllocator* GetAllocator()
{
    // Looked up on every call, so swapping allocators while blocks are live would hand them to one
    // that did not make them.
    IAllocator* allocator = g_Allocator.load();
    return allocator ? allocator : &g_PlainHeap;
}

void* Allocate(size_t size, size_t alignment, const char* label, const char* file, int line)
{
    return GetAllocator()->Allocate(size, alignment, file, line, label);
}

void Free(void* pointer, const char* label, const char* file, int line)
{
    if (pointer)
        GetAllocator()->Free(pointer, file, line, label);
}
} // namespace gikit
