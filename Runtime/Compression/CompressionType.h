#pragma once

#include <cstdint>

// The compression numbers stored in archive headers and block records; the
// compressor and decompressor factories are keyed by them too.
enum CompressionType : uint32_t
{
    kCompressionNone = 0,
    // 5 property bytes, then the raw stream without an uncompressed-size field.
    kCompressionLzma = 1,
    kCompressionLz4 = 2,
    // Stored as an LZ4 block and decoded by the LZ4 decoder, like kCompressionLz4.
    kCompressionLz4Alternate = 3,
    // Types from here up to the 6-bit mask are not supported.
    kCompressionFirstUnsupported = 4,
};
