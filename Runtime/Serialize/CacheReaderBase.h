#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstddef>
#include <cstdint>

// A source of fixed-size blocks for CachedReader. Block i covers the absolute
// positions [i * GetCacheSize(), (i + 1) * GetCacheSize()); only the last block
// of a source may be shorter.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies [position, position + size) to the destination without touching
    // the reader's current block. Bytes past the end of the source are zeros.
    virtual void DirectRead(void* destination, size_t position, size_t size);
    // Makes block `index` readable: [*begin, *end). Both are null when the
    // block lies at or past the end of the source.
    virtual void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int32_t index) = 0;
    virtual size_t GetCacheSize() const = 0;
    // A name for messages.
    virtual EngineString GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The whole source when it lies contiguously in memory; otherwise an error
    // and null.
    virtual const uint8_t* GetAddressOfMemory();
};
