#pragma once

#include "platform/metal/PixelFormat.h"

struct GraphicsCaps;

// How a texture of an engine format is stored on Metal: the pixel format,
// the engine format its data is brought into first (the texture's own when
// it needs no conversion) and whether that means decoding a compressed
// format the device cannot sample.
struct MetalTextureFormat
{
    metalkit::PixelFormat pixelFormat = metalkit::PixelFormat::Invalid;
    int uploadFormat = 0;
    bool decoded = false;
};

// colorSpace 1 asks for the sRGB form where the format has one.
MetalTextureFormat MetalTextureFormatFor(const GraphicsCaps& caps, int format, int colorSpace);

// The levels a texture of the upload format gets out of mipCount: levels
// below the format's smallest size (16 for cube maps of 4-bit PVRTC) are
// not made.
int MetalTextureLevelCount(int uploadFormat, bool cube, int mipCount);
