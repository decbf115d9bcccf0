#pragma once

#include <cstdint>

// Compresses blocks of one compression type (CompressionType.h). Objects hold
// no state: one may serve several threads at once. In/out sizes: on input the
// bytes available (source) or the room (destination), on success the bytes
// consumed or produced.
class ICompressor
{
public:
    ICompressor() = default;
    ICompressor(const ICompressor&) = delete;
    ICompressor& operator=(const ICompressor&) = delete;
    virtual ~ICompressor() = default;

    virtual uint32_t GetCompressionType() const = 0;
    // Worst-case output for `sourceSize` bytes; 0 when the size is beyond what
    // the format can compress.
    virtual uint32_t GetMaxCompressedSize(uint32_t sourceSize) const = 0;
    virtual bool Compress(const void* source, uint32_t sourceSize, void* destination,
                          uint32_t& destinationSize, int32_t level) const = 0;

    // Streaming; a compressor without a stream mode answers false, and callers
    // then store streamed blocks uncompressed.
    virtual bool CreateStreamContext(void*& context, int32_t level) const = 0;
    virtual void ReleaseStreamContext(void* context) const = 0;
    // `final`: no more source follows this call.
    virtual bool CompressStream(void* context, const void* source, uint32_t& sourceSize, void* destination,
                                uint32_t& destinationSize, bool final) const = 0;
};
