#pragma once

#include "Runtime/Compression/ICompressor.h"

// LZ4 block compression at the library's default setting; the level is not
// used and there is no stream mode.
class Lz4Compressor final : public ICompressor
{
public:
    uint32_t GetCompressionType() const override;
    uint32_t GetMaxCompressedSize(uint32_t sourceSize) const override;
    bool Compress(const void* source, uint32_t sourceSize, void* destination, uint32_t& destinationSize,
                  int32_t level) const override;
    bool CreateStreamContext(void*& context, int32_t level) const override;
    void ReleaseStreamContext(void* context) const override;
    bool CompressStream(void* context, const void* source, uint32_t& sourceSize, void* destination,
                        uint32_t& destinationSize, bool final) const override;
};
