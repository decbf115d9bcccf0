#pragma once

#include "Runtime/Textures/ImageEncode.h"
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstdint>
#include <vector>

// Writes an RGBA32 image (rows bottom-up, as read back from a device) as PNG
// and loads it into the texture, which holds ARGB32 afterwards. The number
// of pixels that came back different, or -1 when a step failed or the size
// changed.
inline int PixelsChangedByPngRoundTrip(const ImageReference& image, Texture2D& loaded)
{
    std::vector<uint8_t> png;
    if (!EncodeImageToPNG(image, png) || !LoadImage(loaded, png.data(), png.size(), false, false))
        return -1;
    ImageReference pixels;
    if (loaded.GetDataWidth() != image.GetWidth() || loaded.GetDataHeight() != image.GetHeight() ||
        !loaded.GetWritableImageReference(pixels, 0, 0))
        return -1;
    int changed = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const uint8_t* argb = pixels.GetRowPtr(y) + x * 4;
            const uint8_t* rgba = image.GetRowPtr(y) + x * 4;
            changed += argb[0] != rgba[3] || argb[1] != rgba[0] || argb[2] != rgba[1] || argb[3] != rgba[2];
        }
    return changed;
}
