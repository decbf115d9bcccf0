/*
 * Copies rectangles of pixels between a level's raw bytes and colour arrays: SetImagePixels writes
 * float colours, GetImagePixels32 reads 32-bit ones. Both check the rectangle and the format
 * before touching a pixel, and then step through rows by row stride and pixel size. Reads of block
 * formats go through DecompressImageRegion, which decodes whole blocks into a temporary region,
 * and the wanted rectangle is cut out of that. Nothing is kept between calls.
 */
#include "Runtime/Textures/ImagePixels.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/PixelAccess.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// SetImagePixels also reports this when pixelBytes is too small for the level, not just for a
// wrong format.
constexpr const char* kUnsupportedSetFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
constexpr const char* kUnsupportedGetFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, "
                                              "BGRA32, RGB24, Alpha8, RGBAFloat, RGBAHalf or one "
                                              "of supported compressed formats.";

void ReportError(const char* message)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError, 0);
}

// A range test: it relies on the PVRTC values being consecutive, so a value placed between these
// two ends would count as PVRTC.
bool IsPVRTC(int32_t format)
{
    return format >= kTexFormatPVRTC2RGB && format <= kTexFormatPVRTC4RGBA;
}

// ETC1 stands outside the range and is tested by itself. A format accepted here must have a
// GetBlockEdge above zero, because DecompressImageRegion divides by it.
bool IsBlockDecodable(int32_t format)
{
    return format == kTexFormatETC1 || (format >= kTexFormatETC2RGB && format <= kTexFormatASTC12x12RGBA);
}

// The rectangle fits [0, width) x [0, height), computed wide so no sum wraps.
bool RectangleInside(int width, int height, int x, int y, int rectWidth, int rectHeight)
{
    // Callers reject sizes of zero or less first; a negative rectWidth would pass this test.
    return x >= 0 && y >= 0 && int64_t(x) + rectWidth <= width && int64_t(y) + rectHeight <= height;
}

// The whole level lies within the bytes given.
bool LevelFits(size_t pixelBytes, int width, int height, int32_t format)
{
    return static_cast<size_t>(CalculateImageSize(width, height, format)) <= pixelBytes;
}

// How many leading floats of a colour one pixel stores. 0 means the format is not written by plain
// copying; the half formats get 0 too and are converted by SetPixelFromColor.
int FloatChannels(int32_t format)
{
    switch (format)
    {
    case kTexFormatRFloat:
        return 1;
    case kTexFormatRGFloat:
        return 2;
    case kTexFormatRGBAFloat:
        return 4;
    default:
        return 0;
    }
}

// The 32-bit float formats are absent because FloatChannels accepts them. The list differs from
// IsReadableAs32: RHalf and RGHalf can be set but not read, BGRA32 read but not set.
bool IsSettableByColor(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatRGB565:
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
        return true;
    default:
        return false;
    }
}

bool IsReadableAs32(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGB565:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}

// For positive values: 5 with multiple 4 gives (5 + 3) / 4 * 4 = 8, and 8 stays 8.
int RoundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
} // namespace

bool SetImagePixels(uint8_t* pixels, size_t pixelBytes, int width, int height, int32_t format, int x, int y,
                    int rectWidth, int rectHeight, int colorCount, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ReportError(kUnsupportedSetFormat);
        return false;
    }
    if (rectWidth <= 0 || rectHeight <= 0)
    {
        ReportError("Width and height must be positive");
        return false;
    }
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and let any array
    // through. A longer array is accepted and its surplus colours are ignored.
    if (int64_t(colorCount) < int64_t(rectWidth) * rectHeight)
    {
        ReportError("Array size must be at least width*height");
        return false;
    }
    if (!RectangleInside(width, height, x, y, rectWidth, rectHeight))
    {
        ReportError("Texture rectangle is out of bounds");
        return false;
    }
    const int floats = FloatChannels(format);
    // LevelFits covers the whole level and the rectangle is already known to lie inside it, so the
    // loops below need no bounds test of their own.
    if ((floats == 0 && !IsSettableByColor(format)) || !LevelFits(pixelBytes, width, height, format))
    {
        ReportError(kUnsupportedSetFormat);
        return false;
    }
    const int pixelSize = GetBytesPerPixel(format);
    const int rowBytes = CalculateRowBytes(width, format);
    for (int row = 0; row < rectHeight; ++row)
    {
        uint8_t* pixel =
            pixels + static_cast<ptrdiff_t>(y + row) * rowBytes + static_cast<ptrdiff_t>(x) * pixelSize;
        // The colours are packed with no gap between rows, so the pointer just runs on from one
        // row to the next.
        for (int column = 0; column < rectWidth; ++column, pixel += pixelSize, ++colors)
        {
            // Copies from r onwards, which relies on the colour's floats lying one after another:
            // RGFloat takes 8 bytes, r and g. Values outside 0 to 1 are kept.
            if (floats != 0)
                memcpy(pixel, &colors->r, sizeof(float) * floats);
            else
                SetPixelFromColor(pixel, *colors, format);
        }
    }
    return true;
}

// The rectangle must already be checked: positive and inside the level. Callers find level pixel
// (x, y) at column x - originX, row y - originY of the region.
void DecompressImageRegion(DecompressedRegion& out, const uint8_t* pixels, size_t pixelBytes, int width,
                           int height, int32_t format, int x, int y, int rectWidth, int rectHeight)
{
    // A PVRTC pixel blends data from neighbouring blocks, so a part cannot be decoded alone.
    // Origin 0 and the level's own size keep the caller's offset arithmetic valid for this case
    // too.
    if (IsPVRTC(format))
    {
        out.blockEdge = 1;
        out.regionWidth = width;
        out.regionHeight = height;
        out.originX = 0;
        out.originY = 0;
        out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ColorRGBA32(0, 0, 0, 0));
        DecompressNativeTextureFormat(format, width, height, pixels, pixelBytes, width, height,
                                      reinterpret_cast<uint8_t*>(out.pixels.data()));
        return;
    }
    const int edge = GetBlockEdge(format);
    out.blockEdge = edge;
    // The origin rounds down to a block corner and the size grows to match. With edge 4, x = 5 and
    // rectWidth 6, originX is 4 and regionWidth is RoundUp(7, 4) = 8: columns 4 to 11 cover 5 to
    // 10.
    out.originX = x / edge * edge;
    out.originY = y / edge * edge;
    out.regionWidth = RoundUp(rectWidth + x - out.originX, edge);
    out.regionHeight = RoundUp(rectHeight + y - out.originY, edge);
    out.pixels.assign(static_cast<size_t>(out.regionWidth) * static_cast<size_t>(out.regionHeight),
                      ColorRGBA32(0, 0, 0, 0));
    // Block rows are placed by the image-size rule, which counts bits for the
    // ETC family: with sides that are not whole blocks it places rows short
    // of their blocks, so each read is bounded by the bytes that exist.
    const size_t columnOffset = static_cast<size_t>(CalculateImageSize(out.originX, edge, format));
    const size_t blockRowPixels = static_cast<size_t>(out.regionWidth) * static_cast<size_t>(edge);
    for (int row = 0; row < out.regionHeight / edge; ++row)
    {
        // The size of an image as high as the rows below is the offset of this block row. ETC1 at
        // 4 bits per pixel, width 16 and 4 rows below give 32 bytes, four 8-byte blocks. A level
        // narrower than a block still counts as one block wide.
        const size_t offset =
            static_cast<size_t>(CalculateImageSize(std::max(width, edge), out.originY + row * edge, format)) +
            columnOffset;
        // Offsets do not shrink as row grows, so no later row has bytes either; their pixels keep
        // the zero fill.
        if (offset >= pixelBytes)
            break;
        DecompressNativeTextureFormat(format, out.regionWidth, edge, pixels + offset, pixelBytes - offset,
                                      out.regionWidth, edge,
                                      reinterpret_cast<uint8_t*>(out.pixels.data() + row * blockRowPixels));
    }
}

bool GetImagePixels32(const uint8_t* pixels, size_t pixelBytes, int width, int height, int32_t format, int x,
                      int y, int rectWidth, int rectHeight, ColorRGBA32* output)
{
    if (rectWidth <= 0 || rectHeight <= 0)
    {
        ReportError("Width and height must be positive");
        return false;
    }
    if (!RectangleInside(width, height, x, y, rectWidth, rectHeight))
    {
        // Each failing test overwrites the message of the one before.
        std::string message;
        if (x < 0)
            message = FormatString("Texture rectangle is out of bounds (%d < 0)", x);
        if (y < 0)
            message = FormatString("Texture rectangle is out of bounds (%d < 0)", y);
        if (int64_t(x) + rectWidth > width)
            message = FormatString("Texture rectangle is out of bounds (%d + %d > %d)", x, rectWidth, width);
        if (int64_t(y) + rectHeight > height)
            message =
                FormatString("Texture rectangle is out of bounds (%d + %d > %d)", y, rectHeight, height);
        ReportError(message.c_str());
        return false;
    }
    const bool wholeImage = x == 0 && y == 0 && rectWidth == width && rectHeight == height;
    // A PVRTC rectangle smaller than the level falls through to the unsupported-format error
    // below. A block level that is too short still succeeds here with zero pixels, while the
    // per-pixel path refuses one.
    if (IsBlockDecodable(format) || (IsPVRTC(format) && wholeImage))
    {
        DecompressedRegion region;
        DecompressImageRegion(region, pixels, pixelBytes, width, height, format, x, y, rectWidth, rectHeight);
        for (int row = 0; row < rectHeight; ++row)
        {
            // Skips the region's extra rows and columns: with edge 4, x = 5 and y = 6 the copy
            // starts at column 1, row 2 of the region.
            const ColorRGBA32* source = region.pixels.data() +
                                        static_cast<size_t>(y - region.originY + row) * region.regionWidth +
                                        (x - region.originX);
            std::copy(source, source + rectWidth, output + static_cast<size_t>(row) * rectWidth);
        }
        return true;
    }
    if (!IsReadableAs32(format) || !LevelFits(pixelBytes, width, height, format))
    {
        ReportError(kUnsupportedGetFormat);
        return false;
    }
    const int pixelSize = GetBytesPerPixel(format);
    const int rowBytes = CalculateRowBytes(width, format);
    for (int row = 0; row < rectHeight; ++row)
    {
        const uint8_t* pixel =
            pixels + static_cast<ptrdiff_t>(y + row) * rowBytes + static_cast<ptrdiff_t>(x) * pixelSize;
        for (int column = 0; column < rectWidth; ++column, pixel += pixelSize)
            GetPixelAsRGBA32(pixel, format, *output++);
    }
    return true;
}
