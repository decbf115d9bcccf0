#pragma once

#include "Runtime/Textures/ImageReference.h"
#include "platform/metal/PixelFormat.h"

#include <cstdint>
#include <vector>

namespace metalkit
{
class Texture;
}

// The engine format a Metal pixel format reads back as; every 8-bit format
// that is not RGBA reads as BGRA.
int32_t EngineFormatForReadback(metalkit::PixelFormat format);

// Pixels read from level 0 of a texture, rows bottom-up as the engine's
// images run.
struct MetalReadback
{
    int32_t format = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    std::vector<uint8_t> pixels;

    ImageReference Image() { return ImageReference(width, height, rowBytes, format, pixels.data()); }
};

// Reads the rectangle (x, y from the bottom) of a texture whose queue work is
// done. The rectangle is cut to the texture first: a part outside it would be
// a region Metal refuses, and an empty cut reads nothing.
MetalReadback ReadBackTextureRegion(metalkit::Texture& texture, int x, int y, int width, int height);
