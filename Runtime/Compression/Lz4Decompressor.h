#pragma once

#include "Runtime/Compression/IDecompressor.h"

// Decodes LZ4 blocks (both LZ4 compression types) with the library's bounds-
// checked decoder; there is no stream mode.
class Lz4Decompressor final : public IDecompressor
{
public:
    uint32_t GetCompressionType() const override;
    // The whole source is one block; only the destination size changes.
    bool Decompress(const void* source, uint32_t& sourceSize, void* destination,
                    uint32_t& destinationSize) const override;
    bool CreateStreamContext(void*& context) const override;
    void ReleaseStreamContext(void* context) const override;
    bool DecompressStream(void* context, const void* source, uint32_t& sourceSize, void* destination,
                          uint32_t& destinationSize, uint32_t finishMode) const override;
};
