#pragma once

#include <cstddef>
#include <cstdint>

// What the client's writer and the worker's reader agree on besides the
// command table: every reservation is a whole number of 4-byte words, and a
// block larger than half a ring travels in chunks.
namespace gfx_command_stream
{
constexpr size_t kWordSize = 4;
// References and result slots hold one address; lengths and counts are
// 32-bit words.
constexpr size_t kRefSize = (sizeof(void*) + kWordSize - 1) / kWordSize * kWordSize;
constexpr size_t kChunkSize = 4096;
constexpr size_t kChunkAlignment = 4;

constexpr size_t RoundToWords(size_t bytes)
{
    return (bytes + kWordSize - 1) / kWordSize * kWordSize;
}
} // namespace gfx_command_stream
