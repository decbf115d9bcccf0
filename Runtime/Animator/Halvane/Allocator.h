#pragma once

#include <cstddef>

// What every run-time record of the animator is made from: its creator passes
// one explicitly and the record goes back into the same one, so one record
// tree can live in labelled heap blocks, in a flat buffer or in scratch memory
// without its code knowing which.
namespace halvane::memory
{
class Allocator
{
public:
    virtual ~Allocator() = default;
    // A block of at least `size` bytes at `alignment` (a power of two), or
    // null.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Takes back a block this allocator gave out; null does nothing.
    virtual void Deallocate(void* pointer) = 0;
};
} // namespace halvane::memory
