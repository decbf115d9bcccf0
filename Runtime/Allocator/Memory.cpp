/*
 * Passes labelled requests to the memory manager unchanged, except that NewWithLabel fixes the
 * options to none, so its failures are not quiet.
 */
#include "Runtime/Allocator/Memory.h"

#include "Runtime/Allocator/MemoryManager.h"

void* AllocateWithLabel(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                        int line)
{
    return GetMemoryLabelManager().Allocate(size, alignment, label, options, file, line);
}

// The label comes before the alignment here, but after it in AllocateWithLabel; both are integers,
// so swapped arguments still compile.
void* NewWithLabel(size_t size, MemLabelId label, size_t alignment, const char* file, int line)
{
    return GetMemoryLabelManager().Allocate(size, alignment, label, kAllocateOptionNone, file, line);
}

void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                          const char* file, int line)
{
    return GetMemoryLabelManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeWithLabel(void* pointer, MemLabelId label)
{
    GetMemoryLabelManager().Deallocate(pointer, label);
}

// An exception escaping Deallocate would end the process here through std::terminate.
void FreeWithLabelNoThrow(void* pointer, MemLabelId label) noexcept
{
    GetMemoryLabelManager().Deallocate(pointer, label);
}
