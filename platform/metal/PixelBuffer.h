#pragma once

// Stands in for CoreVideo's pixel buffers and Metal texture cache
// (platform/metal): a BGRA pixel buffer in host memory, and cache textures
// that share its memory, so what a pass renders is in the buffer's bytes.
// Creation answers CoreVideo's status codes (0 success); tests inject others.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"
#include "platform/metal/PixelFormat.h"

#include <cstdint>
#include <memory>

namespace metalkit
{
class Device;
class Texture;
struct TexelStorage;

using CVReturn = std::int32_t;
inline constexpr CVReturn kCVReturnSuccess = 0;
inline constexpr CVReturn kCVReturnInvalidArgument = -6661;
inline constexpr CVReturn kCVReturnInvalidPixelFormat = -6680;
inline constexpr std::uint32_t kCVPixelFormatType_32BGRA = 0x42475241;  // 'BGRA'

class PixelBuffer : public Object
{
public:
    PixelBuffer(NSUInteger width, NSUInteger height, std::uint32_t pixelFormatType);

    NSUInteger width() const { return m_Width; }
    NSUInteger height() const { return m_Height; }
    NSUInteger bytesPerRow() const { return m_Width * 4; }
    std::uint32_t pixelFormatType() const { return m_FormatType; }
    // Reading the bytes while the queue may write them needs the lock held.
    void Lock();
    void Unlock();
    unsigned char* baseAddress();
    const std::shared_ptr<TexelStorage>& Storage() const { return m_Storage; }

private:
    NSUInteger m_Width;
    NSUInteger m_Height;
    std::uint32_t m_FormatType;
    std::shared_ptr<TexelStorage> m_Storage;
};

CVReturn CVPixelBufferCreate(NSUInteger width, NSUInteger height, std::uint32_t pixelFormatType, bool metalCompatible,
                             std::shared_ptr<PixelBuffer>* out);

class MetalTexture : public Object
{
public:
    explicit MetalTexture(std::shared_ptr<Texture> texture) : m_Texture(std::move(texture)) {}
    const std::shared_ptr<Texture>& texture() const { return m_Texture; }

private:
    std::shared_ptr<Texture> m_Texture;
};

class MetalTextureCache : public Object
{
public:
    explicit MetalTextureCache(std::shared_ptr<Device> device) : m_Device(std::move(device)) {}
    const std::shared_ptr<Device>& device() const { return m_Device; }
    NSUInteger FlushCount() const { return m_Flushes; }
    void Flush() { ++m_Flushes; }

private:
    std::shared_ptr<Device> m_Device;
    NSUInteger m_Flushes = 0;
};

CVReturn CVMetalTextureCacheCreate(std::shared_ptr<Device> device, std::shared_ptr<MetalTextureCache>* out);
void CVMetalTextureCacheFlush(MetalTextureCache& cache, std::uint64_t options);
// A texture of the given format over plane `plane` of the pixel buffer.
CVReturn CVMetalTextureCacheCreateTextureFromImage(MetalTextureCache& cache, const std::shared_ptr<PixelBuffer>& image,
                                                   PixelFormat format, NSUInteger width, NSUInteger height,
                                                   NSUInteger plane, std::shared_ptr<MetalTexture>* out);
} // namespace metalkit
