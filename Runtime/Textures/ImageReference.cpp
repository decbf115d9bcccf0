/*
 * Builds and clips views of pixel rows, hands blits, flips and clears to ImageBlitter or the
 * resampler, and pads images that do not fill their storage. The constructor and ClipImage decide
 * whether a view gets a data pointer, and the view operations return early without one. Padding
 * comes in two forms: ExtendImageEdges repeats edge pixels through a view, while
 * CopyCompressedBlocksPadded works on raw block data that a view cannot describe.
 */
#include "Runtime/Textures/ImageReference.h"

#include "Runtime/Textures/ImageBlitter.h"
#include "Runtime/Textures/ImageResize.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Size, stride and format are stored even when the data is refused, so test GetImageData, not the
// size, to learn whether a view is usable.
ImageReference::ImageReference(int width, int height, int rowBytes, int32_t format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    if (data != nullptr && width > 0 && height > 0 && IsValidImageFormat(format))
        m_Data = static_cast<uint8_t*>(data);
}

ImageReference ImageReference::ClipImage(const ImageReference& source, int x, int y, int width, int height)
{
    ImageReference clipped;
    clipped.m_Format = source.m_Format;
    if (source.m_Data == nullptr)
        return clipped;
    // Clamping moves the corner without shortening the size: in a source 10 wide, x = -2 with
    // width 4 gives columns 0 to 3. At x = 8 the same width is cut to 2. A negative width ends as
    // 0.
    x = std::clamp(x, 0, source.m_Width);
    y = std::clamp(y, 0, source.m_Height);
    clipped.m_Width = std::max(std::min(width, source.m_Width - x), 0);
    clipped.m_Height = std::max(std::min(height, source.m_Height - y), 0);
    clipped.m_RowBytes = source.m_RowBytes;
    // The clipped view points into the source's memory and keeps its stride, so it is valid only
    // as long as those pixels are.
    if (clipped.m_Width > 0 && clipped.m_Height > 0)
        clipped.m_Data = source.GetRowPtr(y) + static_cast<intptr_t>(x) * GetBytesPerPixel(source.m_Format);
    return clipped;
}

void ImageReference::BlitImage(const ImageReference& destination, const ImageReference& source, int mode)
{
    if (destination.m_Data == nullptr || source.m_Data == nullptr)
        return;
    if (mode >= 0 && mode <= 2)
        ImageBlitter::BlitImagePixels(source, destination, mode);
    else if (mode == 3)
    {
        // Resampling reads the source while writing the destination, so the two must not share
        // memory. The buffer is declared here to outlive the call that reads from it.
        std::vector<uint8_t> copy;
        BlitResampled(destination, ImageBlitter::Unaliased(source, destination, copy));
    }
}

void ImageReference::BlitImageAt(const ImageReference& destination, int x, int y,
                                 const ImageReference& source)
{
    if (destination.m_Data != nullptr && source.m_Data != nullptr)
        ImageBlitter::BlitImageRect(source, destination, x, y);
}

void ImageReference::FlipImageY(const ImageReference& image)
{
    if (image.m_Data != nullptr)
        ImageBlitter::FlipImageRows(image);
}

void ImageReference::ClearImage(const ImageReference& image, ColorRGBA32 color, int channelMask)
{
    if (image.m_Data != nullptr)
        ImageBlitter::ClearImagePixels(image, color, channelMask);
}

void ExtendImageEdges(const ImageReference& image, int validWidth, int validHeight)
{
    uint8_t* data = image.GetImageData();
    if (data == nullptr || validWidth <= 0 || validHeight <= 0)
        return;
    validWidth = std::min(validWidth, image.GetWidth());
    validHeight = std::min(validHeight, image.GetHeight());
    const size_t bytes = static_cast<size_t>(GetBytesPerPixel(image.GetFormat()));
    // Columns go first so that the row copied upwards is already complete. In a 4 x 4 image with 3
    // x 2 valid, column 3 of rows 0 and 1 is filled, then row 1 is copied to rows 2 and 3.
    for (int y = 0; y < validHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* last = row + (validWidth - 1) * bytes;
        for (int x = validWidth; x < image.GetWidth(); ++x)
            memcpy(row + x * bytes, last, bytes);
    }
    // The last valid row now runs to the right edge with its last pixel.
    const uint8_t* lastRow = image.GetRowPtr(validHeight - 1);
    // Taken from the width, not the view's stride: the stride of a clipped view also spans pixels
    // of its parent that must stay untouched.
    const size_t rowBytes = static_cast<size_t>(CalculateRowBytes(image.GetWidth(), image.GetFormat()));
    for (int y = validHeight; y < image.GetHeight(); ++y)
        memcpy(image.GetRowPtr(y), lastRow, rowBytes);
}

namespace
{
// Formats not listed count as 16 bytes per block, so a new 8-byte format has to be added here.
int CompressedBlockBytes(int32_t format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC1:
    case kTexFormatATC4RGB:
    case kTexFormatEAC1A:
    case kTexFormatEAC1B:
    case kTexFormatETC2RGB:
    case kTexFormatETC2RGBA1:
        return 8;
    default:
        return 16;
    }
}

// The fallback of 4 keeps the block counts from dividing by zero when GetBlockEdge gives no edge.
int CompressedBlockEdge(int32_t format)
{
    const int edge = GetBlockEdge(format);
    return edge > 0 ? edge : 4;
}
} // namespace

// With edge 4 and 8-byte blocks, a 5 x 5 source has 2 x 2 blocks and a 16 x 16 destination 4 x 4.
// Rows 0 and 1 each take 16 bytes and, with zeroFill, 16 zeros; rows 2 and 3 copy nothing.
void CopyCompressedBlocksPadded(int32_t format, const uint8_t* source, size_t sourceBytes, int sourceWidth,
                                int sourceHeight, uint8_t* destination, size_t destinationBytes,
                                int destinationWidth, int destinationHeight, bool zeroFill)
{
    const int edge = CompressedBlockEdge(format);
    const size_t blockBytes = static_cast<size_t>(CompressedBlockBytes(format));
    const size_t sourceColumns = static_cast<size_t>((std::max(sourceWidth, 0) + edge - 1) / edge);
    const size_t sourceRows = static_cast<size_t>((std::max(sourceHeight, 0) + edge - 1) / edge);
    const size_t columns = static_cast<size_t>((std::max(destinationWidth, 0) + edge - 1) / edge);
    const size_t rows = static_cast<size_t>((std::max(destinationHeight, 0) + edge - 1) / edge);
    const size_t rowBytes = columns * blockBytes;
    // Rounds down, so a partial block at the end is not read: 20 bytes hold two 8-byte blocks.
    const size_t sourceBlocks = sourceBytes / blockBytes;
    for (size_t row = 0; row < rows && (row + 1) * rowBytes <= destinationBytes; ++row)
    {
        uint8_t* out = destination + row * rowBytes;
        // The blocks of this source row that exist, within the destination's row.
        const size_t first = row * sourceColumns;
        size_t copied = 0;
        // The test against sourceBlocks must precede the subtraction, which is unsigned and would
        // wrap to a huge count.
        if (row < sourceRows && first < sourceBlocks)
            copied = std::min({sourceColumns, columns, sourceBlocks - first});
        memcpy(out, source + first * blockBytes, copied * blockBytes);
        if (zeroFill)
            memset(out + copied * blockBytes, 0, rowBytes - copied * blockBytes);
    }
}
