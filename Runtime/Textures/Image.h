#pragma once

#include "Runtime/Textures/ImageReference.h"

#include <cstddef>

// An image that owns its pixels: rows of CalculateRowBytes(width, format)
// bytes, 16 more bytes at the end, under the "NewDelete" label. No buffer for a
// size or format that a view would reject.
class Image : public ImageReference
{
public:
    Image() = default;
    Image(int width, int height, int32_t format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Keeps the buffer when it is large enough and shrinkToFit is false, or
    // when the needed size is unchanged. The contents are not converted.
    void Reinitialize(int width, int height, int32_t format, bool shrinkToFit = false);
    // A copy of source in its size and format; copying the image onto itself
    // does nothing.
    void CopyImage(const ImageReference& source, bool shrinkToFit = false);
    // Blits source (which may be this image) into a new buffer of the size and
    // format, then adopts that buffer.
    void ReformatImage(const ImageReference& source, int width, int height, int32_t format, int mode);
    void Reformat(int width, int height, int32_t format, int mode);

private:
    void Allocate(int width, int height, int32_t format);
    void Free();

    size_t m_BufferSize = 0;
};
