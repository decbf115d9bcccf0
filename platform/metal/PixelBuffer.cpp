/*
 * Creates BGRA pixel buffers in host memory and textures laid over the same TexelStorage. Each
 * creation call first nulls its out pointer, then returns an injected fault status if one is set,
 * then checks its arguments, and fills the pointer only on the way to success. A caller goes from
 * device to cache, then passes the cache and a pixel buffer to get a texture.
 */
#include "platform/metal/PixelBuffer.h"

#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"
#include "platform/metal/Texture.h"

namespace metalkit
{
PixelBuffer::PixelBuffer(NSUInteger width, NSUInteger height, std::uint32_t pixelFormatType)
    : m_Width(width), m_Height(height), m_FormatType(pixelFormatType), m_Storage(std::make_shared<TexelStorage>())
{
    m_Storage->bytes.assign(width * height * 4, 0);
}

void PixelBuffer::Lock()
{
    m_Storage->lock.lock();
}

void PixelBuffer::Unlock()
{
    m_Storage->lock.unlock();
}

unsigned char* PixelBuffer::baseAddress()
{
    return m_Storage->bytes.data();
}

CVReturn CVPixelBufferCreate(NSUInteger width, NSUInteger height, std::uint32_t pixelFormatType, bool,
                             std::shared_ptr<PixelBuffer>* out)
{
    *out = nullptr;
    if (Faults().pixelBufferCreateStatus != kCVReturnSuccess)
        return Faults().pixelBufferCreateStatus;
    // Four bytes a pixel: sizes whose byte count wraps have no memory.
    NSUInteger bytes = 0;
    // Each product is checked in turn, because the pixel count can fit when the byte count does
    // not: with a 64-bit NSUInteger, 2^31 x 2^31 is 2^62 pixels, and four times that wraps to 0.
    if (width == 0 || height == 0 || __builtin_mul_overflow(width, height, &bytes) ||
        __builtin_mul_overflow(bytes, NSUInteger{4}, &bytes))
        return kCVReturnInvalidArgument;
    if (pixelFormatType != kCVPixelFormatType_32BGRA)
        return kCVReturnInvalidPixelFormat;
    *out = std::make_shared<PixelBuffer>(width, height, pixelFormatType);
    return kCVReturnSuccess;
}

CVReturn CVMetalTextureCacheCreate(std::shared_ptr<Device> device, std::shared_ptr<MetalTextureCache>* out)
{
    *out = nullptr;
    if (Faults().textureCacheCreateStatus != kCVReturnSuccess)
        return Faults().textureCacheCreateStatus;
    if (!device)
        return kCVReturnInvalidArgument;
    *out = std::make_shared<MetalTextureCache>(std::move(device));
    return kCVReturnSuccess;
}

void CVMetalTextureCacheFlush(MetalTextureCache& cache, std::uint64_t)
{
    cache.Flush();
}

CVReturn CVMetalTextureCacheCreateTextureFromImage(MetalTextureCache& cache, const std::shared_ptr<PixelBuffer>& image,
                                                   PixelFormat format, NSUInteger width, NSUInteger height,
                                                   NSUInteger plane, std::shared_ptr<MetalTexture>* out)
{
    *out = nullptr;
    if (Faults().textureFromImageStatus != kCVReturnSuccess)
        return Faults().textureFromImageStatus;
    // The size must match exactly: a 64x64 buffer gives no 32x32 texture. A BGRA buffer has one
    // plane, so only plane 0 exists.
    if (!image || plane != 0 || width != image->width() || height != image->height())
        return kCVReturnInvalidArgument;
    // Both formats take four bytes a texel, the same as the buffer's pixels.
    if (format != PixelFormat::BGRA8Unorm && format != PixelFormat::BGRA8Unorm_sRGB)
        return kCVReturnInvalidPixelFormat;
    TextureDescriptor descriptor =
        TextureDescriptor::texture2DDescriptorWithPixelFormatwidthheightmipmapped(format, width, height, false);
    // Handing over the image's own storage is what puts the texture's texels in the pixel buffer's
    // bytes.
    auto texture = std::make_shared<Texture>(descriptor, cache.device()->SharedValidation(), image->Storage());
    // Larger than Metal's largest texture.
    if (!texture->IsValid())
        return kCVReturnInvalidArgument;
    *out = std::make_shared<MetalTexture>(std::move(texture));
    return kCVReturnSuccess;
}
} // namespace metalkit
