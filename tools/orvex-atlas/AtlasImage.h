#pragma once

// RGBA32 pixels, rows from the top, with PNG reading and writing.

#include "tools/orvex-atlas/AtlasDescription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace atlas
{

struct Image
{
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels; // width * height * 4

    Image() = default;
    Image(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int32_t x, int32_t y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int32_t x, int32_t y) const
    {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    void Set(int32_t x, int32_t y, Rgba c)
    {
        uint8_t* p = At(x, y);
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    // Copies `source` with its top-left corner at (x, y).
    void Blit(const Image& source, int32_t x, int32_t y);
};

// False with `error` set when the bytes are no PNG or too large.
bool DecodePng(const std::vector<uint8_t>& bytes, Image& image, std::string& error);
bool ReadPngFile(const std::string& path, Image& image, std::string& error);
// RGBA, 8 bits a channel; the same pixels give the same bytes.
std::vector<uint8_t> EncodePng(const Image& image);
bool WritePngFile(const std::string& path, const Image& image);

} // namespace atlas
