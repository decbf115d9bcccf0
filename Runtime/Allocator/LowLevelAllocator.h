#pragma once

#include <cstddef>

// The system heap, as the allocators see it. Allocators take it as a template
// argument so that tests can put a heap that fails on request in its place.
struct LowLevelAllocator
{
    static void* Malloc(size_t size);
    static void* Realloc(void* pointer, size_t size);
    static void Free(void* pointer);
    // Zero-filled room for `count` elements of `size` bytes. Reports "Overflow in
    // memory allocator." and answers null when the product passes 32 bits.
    static void* Calloc(size_t count, size_t size);
};
