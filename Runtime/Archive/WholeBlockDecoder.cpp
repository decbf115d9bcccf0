#include "Runtime/Archive/WholeBlockDecoder.h"

#include "Runtime/Compression/CompressionType.h"
#include "Runtime/Compression/IDecompressor.h"

#include <algorithm>

namespace
{
// The first output buffer of a growing decode: most chunks fit it at once.
constexpr uint64_t kFirstOutputSize = 1 << 20;

bool DecodeInOneCall(const IDecompressor& decompressor, const uint8_t* stored, uint32_t storedSize,
                     uint32_t decodedSize, dynamic_array<uint8_t>& output)
{
    output.resize_with_value(decodedSize);
    uint32_t consumed = storedSize;
    uint32_t produced = decodedSize;
    const bool decoded = decompressor.Decompress(stored, consumed, output.data(), produced);
    if (!decoded)
        produced = 0;
    output.resize_with_value(std::min(produced, decodedSize));
    return decoded && produced == decodedSize;
}

// Each attempt decodes from the start into twice the room of the last; an
// attempt that leaves room unused has found the block's true size. The work is
// at most twice that of the last attempt.
bool DecodeGrowing(const IDecompressor& decompressor, const uint8_t* stored, uint32_t storedSize,
                   uint32_t decodedSize, dynamic_array<uint8_t>& output)
{
    uint64_t room =
        std::min<uint64_t>(decodedSize, std::max<uint64_t>(kFirstOutputSize, uint64_t(storedSize) * 8));
    for (;;)
    {
        output.resize_with_value(static_cast<size_t>(room));
        uint32_t consumed = storedSize;
        uint32_t produced = static_cast<uint32_t>(room);
        if (!decompressor.Decompress(stored, consumed, output.data(), produced))
        {
            output.clear();
            return false;
        }
        if (produced < room || room == decodedSize)
        {
            output.resize_with_value(produced);
            return produced == decodedSize;
        }
        room = std::min<uint64_t>(decodedSize, room * 2);
    }
}
} // namespace

bool IsDecodedSizeBelievable(uint32_t type, uint64_t storedSize, uint64_t decodedSize)
{
    if (decodedSize > dynamic_array<uint8_t>::kMaxCapacity)
        return false;
    switch (type)
    {
    case kCompressionNone:
        return decodedSize <= storedSize;
    case kCompressionLzma:
        return true;
    default:
        return decodedSize <= storedSize * 256 + 64;
    }
}

bool DecodeWholeBlock(const IDecompressor& decompressor, const uint8_t* stored, uint32_t storedSize,
                      uint32_t decodedSize, dynamic_array<uint8_t>& output)
{
    if (decompressor.GetCompressionType() == kCompressionLzma)
        return DecodeGrowing(decompressor, stored, storedSize, decodedSize, output);
    if (!IsDecodedSizeBelievable(decompressor.GetCompressionType(), storedSize, decodedSize))
        return false;
    return DecodeInOneCall(decompressor, stored, storedSize, decodedSize, output);
}
