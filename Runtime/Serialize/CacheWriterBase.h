#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstddef>
#include <cstdint>

// A sink of fixed-size blocks for CachedWriter. Block i covers the absolute
// positions [i * GetCacheSize(), (i + 1) * GetCacheSize()).
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // The stream is finished at `finalSize` bytes; false when the sink failed.
    virtual bool CompleteWriting(size_t finalSize) = 0;
    // Makes block `index` writable: [*begin, *end), a whole block. Both are null
    // when the sink cannot provide it.
    virtual void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int32_t index) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual EngineString GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The whole output when it lies contiguously in memory; otherwise an error
    // and null.
    virtual uint8_t* GetAddressOfMemory();
};
