#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <cstring>
#include <string>

// A written Texture2D turned into one whose pixels lie in a stream file: no
// stored bytes, and the stream record naming where they are instead.
inline dynamic_array<uint8_t> WithPixelsInStream(const dynamic_array<uint8_t>& written, uint32_t pixelBytes,
                                                 uint32_t offset, const std::string& path)
{
    auto putWord = [](dynamic_array<uint8_t>& bytes, uint32_t value) {
        uint8_t word[4];
        memcpy(word, &value, 4);
        for (uint8_t byte : word)
            bytes.push_back(byte);
    };
    // The stream record (offset, size, empty path) ends the object; the
    // aligned pixels and their byte count come before it.
    const size_t byteCount = written.size() - 12 - (pixelBytes + 3) / 4 * 4 - 4;
    dynamic_array<uint8_t> streamed;
    streamed.assign(written.begin(), written.begin() + byteCount);
    putWord(streamed, 0);
    putWord(streamed, offset);
    putWord(streamed, pixelBytes);
    putWord(streamed, static_cast<uint32_t>(path.size()));
    for (char c : path)
        streamed.push_back(static_cast<uint8_t>(c));
    while (streamed.size() % 4 != 0)
        streamed.push_back(0);
    return streamed;
}
