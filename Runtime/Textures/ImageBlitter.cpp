/*
 * Copies, converts, scales, flips and clears uncompressed pixels on the processor. Blit first
 * detaches the source from an overlapping destination, then takes the cheapest path that fits: a
 * row copy, a conversion at equal size, an integer halving, or a general rescale through float
 * channels. BlitAt reduces a placed copy to two clipped views of equal size and hands them to
 * Blit. Images are passed as views, so the functions write straight into the caller's pixels and
 * keep no state between calls.
 */
#include "Runtime/Textures/ImageBlitter.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/PixelChannels.h"
#include "Runtime/Textures/PixelLayout.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Halving (or keeping a side of 1) in each axis.
bool IsExactHalving(int source, int destination)
{
    // 8 to 4 and 1 to 1 pass; 5 to 2 does not, and such a size goes through Rescale.
    return source == destination * 2 || (source == 1 && destination == 1);
}

// Rounded average of each 2x2 block, byte by byte: what bilinear filtering gives
// at the centre of the block, quantised back with rounding.
void HalveBytes(const ImageReference& source, const ImageReference& destination)
{
    const int bytes = GetBytesPerPixel(source.GetFormat());
    const int width = destination.GetWidth();
    // On a side of 1 the offset to the neighbour is 0, so the same pixel counts twice and the
    // divisor of 4 still holds. A 1x2 column with bytes 10 and 21 gives (10 + 10 + 21 + 21 + 2) >>
    // 2 = 16.
    const int nextColumn = source.GetWidth() > 1 ? bytes : 0;
    const int nextRow = source.GetHeight() > 1 ? 1 : 0;
    for (int y = 0; y < destination.GetHeight(); ++y)
    {
        const uint8_t* lower = source.GetRowPtr(y * (1 + nextRow));
        const uint8_t* upper = source.GetRowPtr(y * (1 + nextRow) + nextRow);
        uint8_t* out = destination.GetRowPtr(y);
        for (int x = 0; x < width; ++x)
        {
            for (int b = 0; b < bytes; ++b)
                out[b] = static_cast<uint8_t>(
                    (lower[b] + lower[b + nextColumn] + upper[b] + upper[b + nextColumn] + 2) >> 2);
            out += bytes;
            lower += bytes + nextColumn;
            upper += bytes + nextColumn;
        }
    }
}

void CopyRows(const ImageReference& source, const ImageReference& destination)
{
    // The length comes from the width, not from either view's stride, because the strides may
    // differ and a clipped view's stride also spans pixels outside it.
    const size_t rowBytes = static_cast<size_t>(CalculateRowBytes(source.GetWidth(), source.GetFormat()));
    for (int y = 0; y < source.GetHeight(); ++y)
        memmove(destination.GetRowPtr(y), source.GetRowPtr(y), rowBytes);
}

// Same size, another format: every pixel through the float channels.
void ConvertPixels(const ImageReference& source, const ImageReference& destination)
{
    const PixelLayout& from = GetPixelLayout(source.GetFormat());
    const PixelLayout& to = GetPixelLayout(destination.GetFormat());
    for (int y = 0; y < source.GetHeight(); ++y)
    {
        const uint8_t* in = source.GetRowPtr(y);
        uint8_t* out = destination.GetRowPtr(y);
        for (int x = 0; x < source.GetWidth(); ++x)
        {
            float rgba[4];
            ReadPixelChannels(in, from, rgba);
            WritePixelChannels(out, to, rgba);
            in += from.bytesPerPixel;
            out += to.bytesPerPixel;
        }
    }
}

int NearestSource(int destination, int sourceSize, int destinationSize)
{
    // Maps the centre of the destination pixel into the source, in integers: from 4 pixels to 2,
    // indices 0 and 1 read 1 and 3; from 2 to 4, the indices read 0, 0, 1, 1. The 64-bit product
    // cannot overflow for int sizes.
    const int64_t index = (int64_t(destination) * 2 + 1) * sourceSize / (int64_t(destinationSize) * 2);
    return static_cast<int>(std::min<int64_t>(index, sourceSize - 1));
}

// The two source pixels blended along one axis for one destination pixel.
struct BilinearTap
{
    int first;
    int second;
    float weight; // of the second
};

BilinearTap BilinearSource(int destination, int sourceSize, int destinationSize)
{
    // Pixel centres lie at half units, hence the 0.5 added before scaling and taken off after.
    // From 4 pixels to 2, index 0 lands at 0.5: pixels 0 and 1 at equal weight.
    const float position = (static_cast<float>(destination) + 0.5f) * static_cast<float>(sourceSize) /
                               static_cast<float>(destinationSize) -
                           0.5f;
    // Positions beyond the outer centres stick to the edge pixel. From 2 pixels to 4, index 0
    // gives -0.25, which becomes 0, and index 3 gives 1.25, which becomes 1 with weight 0. Being
    // non-negative, the value can be truncated as a floor.
    const float clamped = std::clamp(position, 0.0f, static_cast<float>(sourceSize - 1));
    const int first = static_cast<int>(clamped);
    const int second = std::min(first + 1, sourceSize - 1);
    return {first, second, clamped - static_cast<float>(first)};
}

void Rescale(const ImageReference& source, const ImageReference& destination, bool bilinear)
{
    const PixelLayout& from = GetPixelLayout(source.GetFormat());
    const PixelLayout& to = GetPixelLayout(destination.GetFormat());
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const int width = destination.GetWidth();
    const int height = destination.GetHeight();
    // The horizontal taps are the same for every row, so they are worked out once.
    std::vector<BilinearTap> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = bilinear ? BilinearSource(x, sourceWidth, width)
                              : BilinearTap{NearestSource(x, sourceWidth, width), 0, 0.0f};
    for (int y = 0; y < height; ++y)
    {
        // In nearest mode the second index is a placeholder 0: it still forms a valid row pointer,
        // but nothing is read through it.
        const BilinearTap row = bilinear ? BilinearSource(y, sourceHeight, height)
                                         : BilinearTap{NearestSource(y, sourceHeight, height), 0, 0.0f};
        const uint8_t* lower = source.GetRowPtr(row.first);
        const uint8_t* upper = source.GetRowPtr(row.second);
        uint8_t* out = destination.GetRowPtr(y);
        for (int x = 0; x < width; ++x, out += to.bytesPerPixel)
        {
            const BilinearTap& column = columns[x];
            float rgba[4];
            ReadPixelChannels(lower + column.first * from.bytesPerPixel, from, rgba);
            if (bilinear)
            {
                float samples[3][4];
                ReadPixelChannels(lower + column.second * from.bytesPerPixel, from, samples[0]);
                ReadPixelChannels(upper + column.first * from.bytesPerPixel, from, samples[1]);
                ReadPixelChannels(upper + column.second * from.bytesPerPixel, from, samples[2]);
                for (int c = 0; c < 4; ++c)
                {
                    // Blends along x in both rows, then along y between the two results.
                    const float bottom = rgba[c] + (samples[0][c] - rgba[c]) * column.weight;
                    const float top = samples[1][c] + (samples[2][c] - samples[1][c]) * column.weight;
                    rgba[c] = bottom + (top - bottom) * row.weight;
                }
            }
            WritePixelChannels(out, to, rgba);
        }
    }
}

// The bytes a view covers, from its lowest row to the end of its highest.
std::pair<uintptr_t, uintptr_t> ByteSpan(const ImageReference& image)
{
    // Rows may run downwards in memory, so the lowest address can belong to either end row.
    // Integers allow comparing addresses from unrelated buffers.
    const uintptr_t first = reinterpret_cast<uintptr_t>(image.GetRowPtr(0));
    const uintptr_t last = reinterpret_cast<uintptr_t>(image.GetRowPtr(image.GetHeight() - 1));
    return {std::min(first, last), std::max(first, last) + static_cast<uintptr_t>(CalculateRowBytes(
                                                               image.GetWidth(), image.GetFormat()))};
}

bool IsFloatLayout(int32_t format)
{
    return GetPixelLayout(format).kind != kPixelLayoutInteger;
}
} // namespace

namespace ImageBlitter
{
ImageReference Unaliased(const ImageReference& source, const ImageReference& destination,
                         std::vector<uint8_t>& copy)
{
    // The spans are half-open, so views that merely touch do not overlap. The test is
    // conservative: two side-by-side views of one image share no pixel, yet their spans cross and
    // a copy is made.
    const auto [sourceLow, sourceHigh] = ByteSpan(source);
    const auto [destinationLow, destinationHigh] = ByteSpan(destination);
    if (sourceHigh <= destinationLow || destinationHigh <= sourceLow)
        return source;
    const int rowBytes = CalculateRowBytes(source.GetWidth(), source.GetFormat());
    copy.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(source.GetHeight()));
    for (int y = 0; y < source.GetHeight(); ++y)
        memcpy(copy.data() + static_cast<size_t>(y) * rowBytes, source.GetRowPtr(y),
               static_cast<size_t>(rowBytes));
    // This view points into copy, which must outlive it and not be resized meanwhile.
    return ImageReference(source.GetWidth(), source.GetHeight(), rowBytes, source.GetFormat(), copy.data());
}

void Blit(const ImageReference& aliasedSource, const ImageReference& destination, int mode)
{
    std::vector<uint8_t> copy;
    const ImageReference source = Unaliased(aliasedSource, destination, copy);
    const bool sameSize =
        source.GetWidth() == destination.GetWidth() && source.GetHeight() == destination.GetHeight();
    const bool sameFormat = source.GetFormat() == destination.GetFormat();
    // Tested before the pixel layouts, so a plain copy works even for a format that has none.
    // Without a layout on both sides, anything else returns with the destination untouched.
    if (sameSize && sameFormat)
    {
        CopyRows(source, destination);
        return;
    }
    if (!HasPixelLayout(source.GetFormat()) || !HasPixelLayout(destination.GetFormat()))
        return;
    if (sameSize)
    {
        ConvertPixels(source, destination);
        return;
    }
    // Both axes must qualify: 8x1 to 4x1 is halved here, while 8x8 to 4x8 is rescaled.
    if (mode == 2 && sameFormat && HasByteChannels(source.GetFormat()) &&
        IsExactHalving(source.GetWidth(), destination.GetWidth()) &&
        IsExactHalving(source.GetHeight(), destination.GetHeight()))
    {
        HalveBytes(source, destination);
        return;
    }
    // Mode 2 is bilinear; every other value samples the nearest pixel.
    Rescale(source, destination, mode == 2);
}

void BlitAt(const ImageReference& source, const ImageReference& destination, int x, int y)
{
    // An 8-pixel-wide source at x = -3 in a 16-wide destination gives left 0 and right 5, so
    // source columns 3 to 7 are used. The sums are 64-bit so that a large offset cannot wrap.
    const int left = std::max(x, 0);
    const int bottom = std::max(y, 0);
    const int right = std::min<int64_t>(int64_t(x) + source.GetWidth(), destination.GetWidth());
    const int top = std::min<int64_t>(int64_t(y) + source.GetHeight(), destination.GetHeight());
    if (right <= left || top <= bottom)
        return;
    const ImageReference from =
        ImageReference::ClipImage(source, left - x, bottom - y, right - left, top - bottom);
    const ImageReference to =
        ImageReference::ClipImage(destination, left, bottom, right - left, top - bottom);
    // The clipped views have equal sizes, so the mode plays no part.
    Blit(from, to, 0);
}

void FlipRows(const ImageReference& image)
{
    const size_t rowBytes = static_cast<size_t>(CalculateRowBytes(image.GetWidth(), image.GetFormat()));
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from both ends inwards; the middle row of an odd height stays where it is.
    for (int lower = 0, upper = image.GetHeight() - 1; lower < upper; ++lower, --upper)
    {
        memcpy(row.data(), image.GetRowPtr(lower), rowBytes);
        memcpy(image.GetRowPtr(lower), image.GetRowPtr(upper), rowBytes);
        memcpy(image.GetRowPtr(upper), row.data(), rowBytes);
    }
}

void Clear(const ImageReference& image, ColorRGBA32 color, int channelMask)
{
    if (IsFloatLayout(image.GetFormat()))
    {
        ReportLogMessage("Clearing float images not supported in player", 0, "", 0, kLogModeError);
        return;
    }
    if (!HasPixelLayout(image.GetFormat()))
        return;
    const PixelLayout& layout = GetPixelLayout(image.GetFormat());
    const float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    // Bit 0 of channelMask selects the three colour channels (7) and bit 1 alpha (8), so a mask of
    // 3 writes all four (15).
    const uint32_t writeMask = ((channelMask & 1) != 0 ? 7u : 0u) | ((channelMask & 2) != 0 ? 8u : 0u);
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        uint8_t* pixel = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x, pixel += layout.bytesPerPixel)
            WritePixelChannelsMasked(pixel, layout, rgba, writeMask);
    }
}
} // namespace ImageBlitter
