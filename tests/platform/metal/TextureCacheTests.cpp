/*
 * Clears a texture wrapped around a pixel buffer and looks for the colour in the buffer's own
 * bytes, then walks the failure paths of the calls that make the cache, the buffer and the
 * texture. Failures come either from bad arguments or from a status planted in Faults(), which
 * ResetFaults() removes before the next call that has to succeed.
 */
#include "platform/metal/PixelBuffer.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using TextureCacheTest = MetalKitTest;

TEST_F(TextureCacheTest, ACacheTextureSharesItsPixelBuffersMemory)
{
    std::shared_ptr<MetalTextureCache> cache;
    ASSERT_EQ(CVMetalTextureCacheCreate(device, &cache), kCVReturnSuccess);
    std::shared_ptr<PixelBuffer> pixels;
    ASSERT_EQ(CVPixelBufferCreate(320, 240, kCVPixelFormatType_32BGRA, true, &pixels), kCVReturnSuccess);
    std::shared_ptr<MetalTexture> cached;
    ASSERT_EQ(CVMetalTextureCacheCreateTextureFromImage(*cache, pixels, PixelFormat::BGRA8Unorm, 320, 240, 0, &cached),
              kCVReturnSuccess);
    const auto& texture = cached->texture();
    EXPECT_EQ(texture->pixelFormat(), PixelFormat::BGRA8Unorm);
    EXPECT_EQ(texture->width(), 320u);
    EXPECT_EQ(texture->height(), 240u);

    auto buffer = queue->commandBuffer();
    RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = texture;
    pass.colorAttachments[0].loadAction = LoadAction::Clear;
    pass.colorAttachments[0].storeAction = StoreAction::Store;
    pass.colorAttachments[0].clearColor = ClearColor{1, 0, 0, 1};
    buffer->renderCommandEncoderWithDescriptor(pass)->endEncoding();
    CommitAndWait(buffer);
    // The bytes are read after CommitAndWait, when the GPU has finished writing them, and between
    // Lock and Unlock, as Core Video asks for CPU access.
    pixels->Lock();
    // Rows are stepped by bytesPerRow and not by 320 * 4, because a pixel buffer may pad its rows.
    // This is pixel (319, 239), the bottom right one; opaque red reads as 0, 0, 255, 255 since the
    // bytes run blue, green, red, alpha.
    const unsigned char* last = pixels->baseAddress() + 239 * pixels->bytesPerRow() + 319 * 4;
    EXPECT_EQ(std::vector<unsigned char>(last, last + 4), (std::vector<unsigned char>{0, 0, 255, 255}));
    pixels->Unlock();
    CVMetalTextureCacheFlush(*cache, 0);
    EXPECT_EQ(cache->FlushCount(), 1u);
}

TEST_F(TextureCacheTest, CreationAnswersCoreVideoStatusCodes)
{
    std::shared_ptr<MetalTextureCache> cache;
    EXPECT_EQ(CVMetalTextureCacheCreate(nullptr, &cache), kCVReturnInvalidArgument);
    EXPECT_EQ(cache, nullptr);
    Faults().textureCacheCreateStatus = -6660;
    EXPECT_EQ(CVMetalTextureCacheCreate(device, &cache), -6660);
    ResetFaults();
    ASSERT_EQ(CVMetalTextureCacheCreate(device, &cache), kCVReturnSuccess);

    std::shared_ptr<PixelBuffer> pixels;
    EXPECT_EQ(CVPixelBufferCreate(4, 4, 0x34323076, true, &pixels), kCVReturnInvalidPixelFormat);
    Faults().pixelBufferCreateStatus = -6662;
    EXPECT_EQ(CVPixelBufferCreate(4, 4, kCVPixelFormatType_32BGRA, true, &pixels), -6662);
    ResetFaults();
    ASSERT_EQ(CVPixelBufferCreate(4, 4, kCVPixelFormatType_32BGRA, true, &pixels), kCVReturnSuccess);

    std::shared_ptr<MetalTexture> cached;
    EXPECT_EQ(CVMetalTextureCacheCreateTextureFromImage(*cache, pixels, PixelFormat::RGBA8Unorm, 4, 4, 0, &cached),
              kCVReturnInvalidPixelFormat);
    EXPECT_EQ(CVMetalTextureCacheCreateTextureFromImage(*cache, pixels, PixelFormat::BGRA8Unorm, 8, 4, 0, &cached),
              kCVReturnInvalidArgument);
    // The arguments are valid this time, so the planted status alone explains the failure.
    Faults().textureFromImageStatus = -6683;
    EXPECT_EQ(CVMetalTextureCacheCreateTextureFromImage(*cache, pixels, PixelFormat::BGRA8Unorm, 4, 4, 0, &cached),
              -6683);
    // None of the three refused calls may leave a texture behind in the output pointer.
    EXPECT_EQ(cached, nullptr);
}
