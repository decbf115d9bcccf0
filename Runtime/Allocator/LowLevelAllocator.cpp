/*
 * Forwards to the C heap, adding only a size check and zero fill in Calloc.
 */
#include "Runtime/Allocator/LowLevelAllocator.h"

#include "Runtime/Logging/LogAssert.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

void* LowLevelAllocator::Malloc(size_t size)
{
    return malloc(size);
}

void* LowLevelAllocator::Realloc(void* pointer, size_t size)
{
    return realloc(pointer, size);
}

void LowLevelAllocator::Free(void* pointer)
{
    free(pointer);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    const uint64_t total = static_cast<uint64_t>(count) * size;
    // Dividing back exposes a product that wrapped in 64 bits. 65536 times 65536 does not wrap,
    // but is one above UINT32_MAX and is refused too.
    if ((size != 0 && total / size != count) || total > UINT32_MAX)
    {
        ReportLogMessage("Overflow in memory allocator.", 0, "", 0, kLogModeRegistryError);
        return nullptr;
    }
    void* memory = malloc(total);
    if (memory != nullptr)
        memset(memory, 0, total);
    return memory;
}
