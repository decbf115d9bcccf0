#pragma once

#include "Runtime/Compression/IDecompressor.h"

#include <cstdint>

// Decodes LZMA: 5 property bytes, then the raw stream. The one-call form
// decodes straight into the destination and may stop before the stream ends;
// the stream form keeps the decoder's dictionary in its context (under the
// label File), so a long block is decoded window by window. That dictionary
// grows with the bytes decoded, up to the size the properties ask for.
class LzmaDecompressor final : public IDecompressor
{
public:
    static constexpr uint32_t kPropertiesSize = 5;
    // The smallest dictionary a stream decodes with, whatever its properties say.
    static constexpr uint32_t kMinDictionarySize = 4096;

    uint32_t GetCompressionType() const override;
    // False for a source without its property bytes.
    bool Decompress(const void* source, uint32_t& sourceSize, void* destination,
                    uint32_t& destinationSize) const override;
    bool CreateStreamContext(void*& context) const override;
    void ReleaseStreamContext(void* context) const override;
    // Stops when the stream ends with its end mark, when it needs more source,
    // when the output room is full, or when a step makes no progress (a stream
    // cut short without its end mark); the bytes produced so far are returned.
    bool DecompressStream(void* context, const void* source, uint32_t& sourceSize, void* destination,
                          uint32_t& destinationSize, uint32_t finishMode) const override;
};
