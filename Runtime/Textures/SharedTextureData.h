#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <cstddef>
#include <cstdint>

class ImageReference;

// The reference-counted pixel block of a 2D texture or cubemap: every image
// back to back, each holding its mip chain largest level first. Shared with
// the upload path; written only after MakeUnique. The block itself lives under
// the "Texture" label; its pixels under the owner's label.
class SharedTextureData : public ThreadSharedObject
{
public:
    // With allocate, the pixels are imageSize * imageCount bytes plus the
    // format's bytes per pixel as a tail pad, filled with 0xCD when asked.
    // Without it (or when the memory cannot be had) the block holds no pixels.
    SharedTextureData(MemLabelId pixelLabel, int width, int height, int32_t format, int imageSize,
                      int imageCount, int mipCount, bool fill, bool allocate);
    ~SharedTextureData() override;

    static SharedTextureData* Create(MemLabelId pixelLabel, int width, int height, int32_t format,
                                     int imageSize, int imageCount, int mipCount, bool fill, bool allocate);
    // Copy on write: the caller's reference becomes one to a block nobody
    // else holds (a copy when it was shared).
    static void MakeUnique(SharedTextureData*& data);
    static void Release(SharedTextureData*& data);

    uint8_t* GetData() const { return m_Pixels; }
    // imageSize * imageCount when allocated, else 0.
    size_t GetDataSize() const { return m_Pixels != nullptr ? m_PixelBytes : 0; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int32_t GetFormat() const { return m_Format; }
    int GetImageSize() const { return m_ImageSize; }
    int GetImageCount() const { return m_ImageCount; }
    int GetMipCount() const { return m_MipCount; }

    // A view of one level of one image; false for a compressed format, a
    // block without pixels or a level that does not lie inside the block.
    bool GetImageReference(ImageReference& image, int imageIndex, int mip) const;

private:
    MemLabelId m_PixelLabel;
    uint8_t* m_Pixels = nullptr;
    size_t m_PixelBytes = 0;
    int m_Width;
    int m_Height;
    int32_t m_Format;
    int m_ImageSize;
    int m_ImageCount;
    int m_MipCount;
};
