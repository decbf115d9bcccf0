#pragma once

#include <cstdint>

// How a streaming decode may end when it fills the output room.
enum DecompressFinishMode : uint32_t
{
    // The stream may go on after the output room.
    kDecompressFinishAny = 0,
    // The output room covers the stream's last bytes.
    kDecompressFinishEnd = 1,
};

// Decompresses blocks of one compression type (CompressionType.h). Objects
// hold no state; a stream context is used by one thread at a time. In/out
// sizes as for ICompressor.
class IDecompressor
{
public:
    IDecompressor() = default;
    IDecompressor(const IDecompressor&) = delete;
    IDecompressor& operator=(const IDecompressor&) = delete;
    virtual ~IDecompressor() = default;

    virtual uint32_t GetCompressionType() const = 0;
    // A whole block in one call.
    virtual bool Decompress(const void* source, uint32_t& sourceSize, void* destination,
                            uint32_t& destinationSize) const = 0;

    // Creates a context when `context` is null, resets it otherwise.
    virtual bool CreateStreamContext(void*& context) const = 0;
    // Null is ignored.
    virtual void ReleaseStreamContext(void* context) const = 0;
    // Decodes the next part of a stream: each call takes the source bytes that
    // follow those the previous calls consumed.
    virtual bool DecompressStream(void* context, const void* source, uint32_t& sourceSize, void* destination,
                                  uint32_t& destinationSize, uint32_t finishMode) const = 0;
};
