#include "platform/metal/PixelBuffer.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using PixelBufferSizeTest = MetalKitTest;

// A pixel buffer whose bytes would wrap is refused rather than made over
// too little memory.
TEST_F(PixelBufferSizeTest, PixelBuffersWhoseBytesWrapAreRefused)
{
    std::shared_ptr<PixelBuffer> pixels;
    EXPECT_NE(CVPixelBufferCreate(NSUInteger{1} << 32, NSUInteger{1} << 30, kCVPixelFormatType_32BGRA, true, &pixels),
              kCVReturnSuccess);
    EXPECT_EQ(pixels, nullptr);
}

// A pixel buffer larger than any Metal texture (a wide video frame) exists,
// but the cache cannot give a texture over it: it answers an error and no
// texture, not one whose levels were never laid out.
TEST_F(PixelBufferSizeTest, ACacheTextureLargerThanMetalAllowsIsRefused)
{
    std::shared_ptr<MetalTextureCache> cache;
    ASSERT_EQ(CVMetalTextureCacheCreate(device, &cache), kCVReturnSuccess);
    std::shared_ptr<PixelBuffer> pixels;
    ASSERT_EQ(CVPixelBufferCreate(16385, 2, kCVPixelFormatType_32BGRA, true, &pixels), kCVReturnSuccess);
    std::shared_ptr<MetalTexture> cached;
    EXPECT_NE(CVMetalTextureCacheCreateTextureFromImage(*cache, pixels, PixelFormat::BGRA8Unorm, 16385, 2, 0, &cached),
              kCVReturnSuccess);
    EXPECT_EQ(cached, nullptr);
}
