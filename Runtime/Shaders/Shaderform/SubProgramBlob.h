#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Shaderform
{
// LZ4 cannot expand a byte to more than 255: a stored size beyond that is a
// lie, refused before any memory follows it.
constexpr uint64_t kMaxBlobExpansion = 255;

// Decompresses a shader's stored sub-program blob (LZ4) into `blob`. A
// `decompressedSize` larger than 255 times the stored bytes, a stream that
// does not decode, or one that does not fill exactly `decompressedSize` bytes
// leaves `blob` empty and logs why, naming the shader. Nothing stored or a
// size of 0 gives an empty blob without a message.
void DecompressSubProgramBlob(std::span<const uint8_t> stored, uint32_t decompressedSize,
                              const std::string& shaderName, std::vector<uint8_t>& blob);
} // namespace Shaderform
