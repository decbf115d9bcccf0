#pragma once

#include "Runtime/Math/ColorRGBA32.h"

#include <cstddef>
#include <cstdint>

// A view of pixel rows it does not own: format, size, the bytes from one row to
// the next and the first pixel. Rows run bottom-up in texture data (row 0 is the
// bottom row). A view over anything but a valid image format, an empty size or
// null data holds null data, and every operation skips a view with null data,
// so views over compressed levels are inert.
class ImageReference
{
public:
    ImageReference() = default;
    ImageReference(int width, int height, int rowBytes, int32_t format, void* data);

    int32_t GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Data; }
    uint8_t* GetRowPtr(int y) const { return m_Data + static_cast<intptr_t>(y) * m_RowBytes; }

    // The part of source inside the rectangle: x and y clamped into the
    // source, the size cut to what remains right of x and above y.
    static ImageReference ClipImage(const ImageReference& source, int x, int y, int width, int height);
    // Converts, and with modes 1 (nearest), 2 (bilinear) and 3 (high-quality
    // resampling) rescales when the sizes differ; mode 0 copies the overlap.
    static void BlitImage(const ImageReference& destination, const ImageReference& source, int mode);
    // Copies source with its bottom-left corner at (x, y), clipped to destination.
    static void BlitImageAt(const ImageReference& destination, int x, int y, const ImageReference& source);
    static void FlipImageY(const ImageReference& image);
    // channelMask: 1 the colour channels, 2 alpha.
    static void ClearImage(const ImageReference& image, ColorRGBA32 color, int channelMask);

protected:
    int32_t m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};

// Fills what lies outside [0, validWidth) x [0, validHeight): each valid row
// repeats its last valid pixel to the right edge, then every row above repeats
// the last valid row (its last valid pixel in the columns beyond).
void ExtendImageEdges(const ImageReference& image, int validWidth, int validHeight);

// Copies a block-compressed level into the corner of a larger block grid. With
// zeroFill the blocks beyond the source's are zeroed; otherwise left as they are.
// Only whole blocks inside sourceBytes are read (a stored level may be shorter
// than its block count) and nothing beyond destinationBytes is written.
void CopyCompressedBlocksPadded(int32_t format, const uint8_t* source, size_t sourceBytes, int sourceWidth,
                                int sourceHeight, uint8_t* destination, size_t destinationBytes,
                                int destinationWidth, int destinationHeight, bool zeroFill);
