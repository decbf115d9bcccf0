/*
 * Puts the LZ4 library's one-call block compression behind the compressor interface, converting
 * between its signed sizes and results and the interface's unsigned sizes and bool. The stream
 * functions refuse and hold nothing.
 */
#include "Runtime/Compression/Lz4Compressor.h"

#include "Runtime/Compression/CompressionType.h"

#include <lz4.h>

// The library takes sizes as int; both sides are refused from here up.
static constexpr uint32_t kLargestLz4Size = 0x7FFFFFFF;

uint32_t Lz4Compressor::GetCompressionType() const
{
    return kCompressionLz4;
}

uint32_t Lz4Compressor::GetMaxCompressedSize(uint32_t sourceSize) const
{
    if (sourceSize > LZ4_MAX_INPUT_SIZE)
        return 0;
    // LZ4's bound for data that does not compress: 1000 bytes need at most 1000 + 3 + 16 = 1019.
    return sourceSize + sourceSize / 255 + 16;
}

bool Lz4Compressor::Compress(const void* source, uint32_t sourceSize, void* destination,
                             uint32_t& destinationSize, int32_t) const
{
    if (sourceSize >= kLargestLz4Size || destinationSize >= kLargestLz4Size)
        return false;
    const int result = LZ4_compress_default(static_cast<const char*>(source), static_cast<char*>(destination),
                                            static_cast<int>(sourceSize), static_cast<int>(destinationSize));
    // The library answers 0 when the output does not fit. The size is then set to 0, while the
    // refusal above leaves it untouched.
    destinationSize = result > 0 ? static_cast<uint32_t>(result) : 0;
    return result > 0;
}

bool Lz4Compressor::CreateStreamContext(void*&, int32_t) const
{
    return false;
}

void Lz4Compressor::ReleaseStreamContext(void*) const {}

bool Lz4Compressor::CompressStream(void*, const void*, uint32_t&, void*, uint32_t&, bool) const
{
    return false;
}
