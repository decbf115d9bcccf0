/*
 * Maps compression numbers to compressor and decompressor objects and builds each in memory of the
 * caller's label. Such an object has to go back through the matching Destroy function with the
 * same label, not through delete.
 */
#include "Runtime/Compression/Compression.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Compression/Lz4Compressor.h"
#include "Runtime/Compression/Lz4Decompressor.h"
#include "Runtime/Compression/LzmaDecompressor.h"

#include <new>

namespace
{
template <class T>
T* NewCompressionObject(MemLabelId label)
{
    // A failed allocation also gives null, so callers cannot tell it from an unsupported type.
    void* memory = NewWithLabel(sizeof(T), label, alignof(T), "", __LINE__);
    return memory ? new (memory) T : nullptr;
}

template <class T>
void DeleteCompressionObject(T* object, MemLabelId label)
{
    if (object == nullptr)
        return;
    // The virtual destructor reaches the real class. The interface pointer is then freed as it
    // stands, so it must equal the allocated address.
    object->~T();
    FreeWithLabel(object, label);
}
} // namespace

ICompressor* CreateCompressor(uint32_t type, MemLabelId label)
{
    if (type == kCompressionLz4)
        return NewCompressionObject<Lz4Compressor>(label);
    return nullptr;
}

IDecompressor* CreateDecompressor(uint32_t type, MemLabelId label)
{
    switch (type)
    {
    case kCompressionLzma:
        return NewCompressionObject<LzmaDecompressor>(label);
    case kCompressionLz4:
    case kCompressionLz4Alternate:
        return NewCompressionObject<Lz4Decompressor>(label);
    default:
        return nullptr;
    }
}

void DestroyCompressor(ICompressor* compressor, MemLabelId label)
{
    DeleteCompressionObject(compressor, label);
}

void DestroyDecompressor(IDecompressor* decompressor, MemLabelId label)
{
    DeleteCompressionObject(decompressor, label);
}
