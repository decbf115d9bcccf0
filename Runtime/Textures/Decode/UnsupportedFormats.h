#pragma once

#include <cstdint>

// Compressed formats the device cannot sample are decoded on the processor and
// uploaded as RGBA32; these say which, warn once per upload, and size the
// decode buffer.

// True for a compressed format the current device does not support.
bool IsUnsupportedCompressedFormat(int32_t format);
// Prints the format family's decompression warning on the console.
void WarnUnsupportedCompressedFormat(int32_t format);
// The smallest side the device upload allocates for a level of the format.
int GetMinDecodeSize(int32_t format);
