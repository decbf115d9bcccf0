#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of IEEE 802.3 and zlib, computed over a stream in pieces:
// Crc32Finish(Crc32Update(Crc32Begin(), data, length)).
uint32_t Crc32Begin();
uint32_t Crc32Update(uint32_t state, const void* data, size_t length);
uint32_t Crc32Finish(uint32_t state);
