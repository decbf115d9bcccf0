#pragma once

// Makes LZMA data for tests (the engine itself never compresses LZMA). Only
// for test programs that link OrvexCompression, which builds the encoder.

#include <lzma/LzmaEnc.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace LzmaTestEncoder
{
inline void* Allocate(void*, size_t size)
{
    return std::malloc(size);
}
inline void Free(void*, void* address)
{
    std::free(address);
}

// The 5 property bytes followed by the raw stream, as archive blocks store it.
// With `endMark` the stream ends with the end marker.
inline std::vector<uint8_t> Encode(const uint8_t* data, size_t size, bool endMark = false,
                                   uint32_t dictionarySize = 1 << 16)
{
    ISzAlloc allocator = {Allocate, Free};
    CLzmaEncProps properties;
    LzmaEncProps_Init(&properties);
    properties.level = 5;
    properties.dictSize = dictionarySize;
    LzmaEncProps_Normalize(&properties);
    std::vector<uint8_t> out(size + size / 2 + 1024);
    SizeT propertiesSize = 5;
    SizeT streamSize = out.size() - 5;
    const SRes result = LzmaEncode(out.data() + 5, &streamSize, data, size, &properties, out.data(),
                                   &propertiesSize, endMark ? 1 : 0, nullptr, &allocator, &allocator);
    if (result != SZ_OK || propertiesSize != 5)
        throw std::runtime_error("LZMA test encoding failed");
    out.resize(5 + streamSize);
    return out;
}

inline std::vector<uint8_t> Encode(const std::vector<uint8_t>& data, bool endMark = false,
                                   uint32_t dictionarySize = 1 << 16)
{
    return Encode(data.data(), data.size(), endMark, dictionarySize);
}
} // namespace LzmaTestEncoder
