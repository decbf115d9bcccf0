#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Compression/CompressionType.h"

#include <cstdint>

class ICompressor;
class IDecompressor;

// Makes the compressor of a compression type under `label`; null for a type
// without one (only LZ4 compresses).
ICompressor* CreateCompressor(uint32_t type, MemLabelId label);
// Makes the decompressor of a compression type under `label`; null for stored
// bytes and unsupported types.
IDecompressor* CreateDecompressor(uint32_t type, MemLabelId label);

// Destroy what the factories made, with the label they were given; null is ignored.
void DestroyCompressor(ICompressor* compressor, MemLabelId label);
void DestroyDecompressor(IDecompressor* decompressor, MemLabelId label);
