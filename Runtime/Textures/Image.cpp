/*
 * Manages the pixel buffer behind an image view: allocation, reuse, copying and conversion into a
 * new buffer. The size, format, stride and data pointer live in the base class, and only the
 * buffer's byte count is added here. Reinitialize decides whether the present buffer can stay;
 * ReformatImage always builds a second one and swaps it in.
 */
#include "Runtime/Textures/Image.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <utility>

namespace
{
constexpr size_t kImageTailBytes = 16;

size_t NeededBytes(int width, int height, int32_t format, size_t tail)
{
    return static_cast<size_t>(CalculateRowBytes(width, format)) * static_cast<size_t>(height) + tail;
}

bool CanHoldPixels(int width, int height, int32_t format)
{
    return width > 0 && height > 0 && IsValidImageFormat(format);
}
} // namespace

Image::Image(int width, int height, int32_t format)
{
    Allocate(width, height, format);
}

Image::~Image()
{
    Free();
}

// Overwrites m_Data without freeing it, so callers must hold no buffer or call Free first. A
// rejected size or format is still recorded, but gets no buffer.
void Image::Allocate(int width, int height, int32_t format)
{
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = CalculateRowBytes(width, format);
    if (!CanHoldPixels(width, height, format))
        return;
    m_BufferSize = NeededBytes(width, height, format, kImageTailBytes);
    m_Data = static_cast<uint8_t*>(
        AllocateWithLabel(m_BufferSize, 16, kMemNewDelete, kAllocateOptionNone, "", __LINE__));
}

// May be called repeatedly. Size and format keep their old values; only the data pointer and byte
// count are cleared.
void Image::Free()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemNewDelete);
    m_Data = nullptr;
    m_BufferSize = 0;
}

void Image::Reinitialize(int width, int height, int32_t format, bool shrinkToFit)
{
    const size_t needed = NeededBytes(width, height, format, static_cast<size_t>(GetBytesPerPixel(format)));
    // Worked out from the current size and format, not from m_BufferSize: once an image has shrunk
    // in place, only its smaller extent counts as held.
    const size_t held =
        NeededBytes(m_Width, m_Height, m_Format, static_cast<size_t>(GetBytesPerPixel(m_Format)));
    const bool keep = m_Data != nullptr && CanHoldPixels(width, height, format) &&
                      ((!shrinkToFit && held >= needed) || held == needed);
    if (keep)
    {
        m_Width = width;
        m_Height = height;
        m_Format = format;
        m_RowBytes = CalculateRowBytes(width, format);
        return;
    }
    Free();
    Allocate(width, height, format);
}

void Image::CopyImage(const ImageReference& source, bool shrinkToFit)
{
    // Reinitialize could free or relabel the very pixels that source points at.
    if (source.GetImageData() == m_Data)
        return;
    Reinitialize(source.GetWidth(), source.GetHeight(), source.GetFormat(), shrinkToFit);
    BlitImage(*this, source, 0);
}

void Image::ReformatImage(const ImageReference& source, int width, int height, int32_t format, int mode)
{
    // The old pixels must survive until the blit is done, since source may view them. After Free,
    // any other view of them dangles.
    Image converted(width, height, format);
    BlitImage(converted, source, mode);
    Free();
    // The swap leaves converted with a null pointer, so its destructor frees nothing.
    std::swap(static_cast<ImageReference&>(*this), static_cast<ImageReference&>(converted));
    std::swap(m_BufferSize, converted.m_BufferSize);
}

void Image::Reformat(int width, int height, int32_t format, int mode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ReformatImage(*this, width, height, format, mode);
}
