#pragma once

#include "Runtime/Allocator/MemoryLabels.h"

#include <cstddef>
#include <cstdint>

// The labelled allocation entry points of the engine. Every engine allocation
// goes through these; they forward to the memory manager, which routes each
// request to the allocator of its label.

enum AllocateOptions : uint32_t
{
    kAllocateOptionNone = 0,
    // The call may fail quietly: a null result is returned without the
    // out-of-memory report (size overflow is then only a warning).
    kAllocateOptionMayFail = 1 << 0,
};

// Returns a block of at least `size` bytes aligned to the effective alignment
// (a multiple of 16, at least 16), or null. `file` and `line` only feed the
// out-of-memory report.
void* AllocateWithLabel(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                        int line);
void* NewWithLabel(size_t size, MemLabelId label, size_t alignment, const char* file, int line);
void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                          const char* file, int line);
void FreeWithLabel(void* pointer, MemLabelId label);
// Same effect as FreeWithLabel; the form used on unwinding paths.
void FreeWithLabelNoThrow(void* pointer, MemLabelId label) noexcept;

#define ORVEX_MALLOC(label, size) AllocateWithLabel((size), 16, (label), kAllocateOptionNone, "", __LINE__)
#define ORVEX_MALLOC_ALIGNED(label, size, alignment)                                                         \
    AllocateWithLabel((size), (alignment), (label), kAllocateOptionNone, "", __LINE__)
#define ORVEX_REALLOC(label, pointer, size)                                                                  \
    ReallocateWithLabel((pointer), (size), 16, (label), kAllocateOptionNone, "", __LINE__)
#define ORVEX_FREE(label, pointer) FreeWithLabel((pointer), (label))
