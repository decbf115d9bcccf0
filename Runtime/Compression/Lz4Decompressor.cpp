/*
 * Puts the LZ4 library's one-call block decoding behind the decompressor interface; the stream
 * functions refuse.
 */
#include "Runtime/Compression/Lz4Decompressor.h"

#include "Runtime/Compression/CompressionType.h"

#include <lz4.h>

// Larger sizes would turn negative when cast to the library's int.
static constexpr uint32_t kLargestLz4Size = 0x7FFFFFFF;

uint32_t Lz4Decompressor::GetCompressionType() const
{
    // Also the answer of an object made for kCompressionLz4Alternate.
    return kCompressionLz4;
}

bool Lz4Decompressor::Decompress(const void* source, uint32_t& sourceSize, void* destination,
                                 uint32_t& destinationSize) const
{
    if (sourceSize >= kLargestLz4Size || destinationSize >= kLargestLz4Size)
        return false;
    const int result = LZ4_decompress_safe(static_cast<const char*>(source), static_cast<char*>(destination),
                                           static_cast<int>(sourceSize), static_cast<int>(destinationSize));
    // Negative means malformed input or too little room. A block that decodes to nothing fails
    // too, and the destination size stays as passed.
    if (result <= 0)
        return false;
    destinationSize = static_cast<uint32_t>(result);
    return true;
}

bool Lz4Decompressor::CreateStreamContext(void*&) const
{
    return false;
}

void Lz4Decompressor::ReleaseStreamContext(void*) const {}

bool Lz4Decompressor::DecompressStream(void*, const void*, uint32_t&, void*, uint32_t&, uint32_t) const
{
    return false;
}
