#include "Runtime/Textures/SharedTextureData.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr uint8_t kUninitializedFill = 0xCD;

uint8_t* AllocatePixels(size_t bytes, MemLabelId label)
{
    return static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, label, kAllocateOptionMayFail, "", __LINE__));
}
} // namespace

SharedTextureData::SharedTextureData(MemLabelId pixelLabel, int width, int height, int32_t format,
                                     int imageSize, int imageCount, int mipCount, bool fill, bool allocate)
    : m_PixelLabel(pixelLabel), m_Width(width), m_Height(height), m_Format(format), m_ImageSize(imageSize),
      m_ImageCount(imageCount), m_MipCount(mipCount)
{
    m_PixelBytes = static_cast<size_t>(std::max(imageSize, 0)) * static_cast<size_t>(std::max(imageCount, 0));
    if (!allocate)
        return;
    const size_t allocated = m_PixelBytes + static_cast<size_t>(GetBytesPerPixel(format));
    m_Pixels = AllocatePixels(allocated, pixelLabel);
    if (m_Pixels != nullptr && fill)
        memset(m_Pixels, kUninitializedFill, allocated);
}

SharedTextureData::~SharedTextureData()
{
    if (m_Pixels != nullptr)
        FreeWithLabel(m_Pixels, m_PixelLabel);
}

SharedTextureData* SharedTextureData::Create(MemLabelId pixelLabel, int width, int height, int32_t format,
                                             int imageSize, int imageCount, int mipCount, bool fill,
                                             bool allocate)
{
    void* memory = ORVEX_MALLOC(kMemTexture, sizeof(SharedTextureData));
    return new (memory)
        SharedTextureData(pixelLabel, width, height, format, imageSize, imageCount, mipCount, fill, allocate);
}

void SharedTextureData::MakeUnique(SharedTextureData*& data)
{
    if (data == nullptr || data->GetRefCount() == 1)
        return;
    SharedTextureData* copy =
        Create(data->m_PixelLabel, data->m_Width, data->m_Height, data->m_Format, data->m_ImageSize,
               data->m_ImageCount, data->m_MipCount, false, data->m_Pixels != nullptr);
    if (copy->m_Pixels != nullptr)
        memcpy(copy->m_Pixels, data->m_Pixels, data->m_PixelBytes + GetBytesPerPixel(data->m_Format));
    data->ThreadSharedObject::Release(kMemTexture);
    data = copy;
}

void SharedTextureData::Release(SharedTextureData*& data)
{
    if (data != nullptr)
        data->ThreadSharedObject::Release(kMemTexture);
    data = nullptr;
}

bool SharedTextureData::GetImageReference(ImageReference& image, int imageIndex, int mip) const
{
    if (m_Pixels == nullptr || IsCompressedTextureFormat(m_Format) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mip < 0 || mip >= std::max(m_MipCount, 1))
        return false;
    const int shift = std::min(mip, 31);
    const int width = std::max(m_Width >> shift, 1);
    const int height = std::max(m_Height >> shift, 1);
    const size_t offset = static_cast<size_t>(CalculateMipMapsSize(m_Width, m_Height, m_Format, mip)) +
                          static_cast<size_t>(imageIndex) * static_cast<size_t>(m_ImageSize);
    // Levels count at least one pixel a side, but a chain with an empty side
    // has no bytes at all: a level must lie inside the block.
    if (offset + static_cast<size_t>(CalculateImageSize(width, height, m_Format)) > m_PixelBytes)
        return false;
    image = ImageReference(width, height, CalculateRowBytes(width, m_Format), m_Format, m_Pixels + offset);
    return image.GetImageData() != nullptr;
}
