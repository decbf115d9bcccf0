#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class IDecompressor;

// Decodes whole blocks of an archive (chunk blocks, a compressed blocks info)
// whose decoded size the archive claims. A claim is untrusted: the memory used
// follows what the decoder actually produces, never the claim.

// Whether a block of `storedSize` bytes of the compression type can decode to
// `decodedSize` bytes and fit one buffer. LZ4 yields at most 255 bytes per
// stored byte; LZMA's ratio has no useful bound, so only the buffer limit holds.
bool IsDecodedSizeBelievable(uint32_t type, uint64_t storedSize, uint64_t decodedSize);

// Decodes into `output`, resized to the bytes that came out. An LZMA block is
// decoded into a buffer that starts small and doubles only while the decoder
// fills it; an LZ4 block, whose decoder cannot stop early, into the claimed
// size after IsDecodedSizeBelievable. True only when exactly `decodedSize`
// bytes came out.
bool DecodeWholeBlock(const IDecompressor& decompressor, const uint8_t* stored, uint32_t storedSize,
                      uint32_t decodedSize, dynamic_array<uint8_t>& output);
