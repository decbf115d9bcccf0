#pragma once

// One GZip member over in-memory buffers, through zlib.

#include <cstdint>
#include <span>
#include <vector>

namespace ScriptLibs
{

// Deflate at level 6 with a GZip header and trailer.
std::vector<uint8_t> GzipCompress(std::span<const uint8_t> bytes);

// Decompresses the first GZip member of `stream` into exactly `length` bytes:
// zeros fill the end when it holds less, what goes past is dropped. The
// member is always read to its end, so a corrupt or truncated one is found
// even when its content is cut, and `out` grows only with what is decoded
// until the member has proved whole. False when `stream` is not a whole GZip
// member.
bool GzipDecompress(std::span<const uint8_t> stream, size_t length, std::vector<uint8_t>& out);

} // namespace ScriptLibs
