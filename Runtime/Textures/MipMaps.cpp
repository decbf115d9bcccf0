/*
 * Builds a mip chain by repeatedly halving the previous level, each result becoming the source of
 * the next. Flat levels need one blit; levels with depth blit two neighbouring slices and average
 * them through a temporary slice. The buffer must already have room for the whole chain, as
 * nothing here checks its size.
 */
#include "Runtime/Textures/MipMaps.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>

namespace
{
size_t SliceBytes(int width, int height, int32_t format)
{
    return static_cast<size_t>(CalculateRowBytes(width, format)) * static_cast<size_t>(height);
}

ImageReference Slice(uint8_t* data, int width, int height, int32_t format)
{
    return ImageReference(width, height, CalculateRowBytes(width, format), format, data);
}
} // namespace

void CreateMipMap(uint8_t* buffer, int width, int height, int depth, int32_t format)
{
    const int levels = CalculateMipCount(width, height, depth);
    if (buffer == nullptr || levels < 2 || !IsValidImageFormat(format))
        return;
    uint8_t* scratch = nullptr;
    uint8_t* level = buffer;
    int w = width, h = height, d = depth;
    for (int index = 0; index < levels - 1; ++index)
    {
        // Each dimension halves on its own and stops at 1, so 8x2x1 goes to 4x1x1, then 2x1x1.
        const int nextW = std::max(w / 2, 1), nextH = std::max(h / 2, 1), nextD = std::max(d / 2, 1);
        const size_t slice = SliceBytes(w, h, format);
        const size_t nextSlice = SliceBytes(nextW, nextH, format);
        uint8_t* next = level + slice * d;
        if (d < 2)
            ImageReference::BlitImage(Slice(next, nextW, nextH, format), Slice(level, w, h, format), 2);
        else
        {
            // Allocated once, at the first level with depth. Later levels have slices no larger,
            // so the same block serves them all.
            if (scratch == nullptr)
                scratch =
                    static_cast<uint8_t*>(ORVEX_MALLOC(kMemTempAlloc, nextSlice + GetBytesPerPixel(format)));
            for (int k = 0; k < nextD; ++k)
            {
                uint8_t* out = next + nextSlice * k;
                ImageReference::BlitImage(Slice(out, nextW, nextH, format),
                                          Slice(level + slice * (2 * k), w, h, format), 2);
                ImageReference::BlitImage(Slice(scratch, nextW, nextH, format),
                                          Slice(level + slice * (2 * k + 1), w, h, format), 2);
                // The sum is computed as int, so it can't wrap, and the shift rounds down: 3 and 4
                // give 3.
                for (size_t b = 0; b < nextSlice; ++b)
                    out[b] = static_cast<uint8_t>((out[b] + scratch[b]) >> 1);
            }
        }
        level = next;
        w = nextW;
        h = nextH;
        d = nextD;
    }
    if (scratch != nullptr)
        ORVEX_FREE(kMemTempAlloc, scratch);
}
