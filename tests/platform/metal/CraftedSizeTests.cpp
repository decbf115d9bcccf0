#include "tests/platform/metal/MetalKitTest.h"

#include <limits>

using namespace metalkit;

using CraftedSizeTest = MetalKitTest;

// Sizes whose byte counts wrap past 64 bits, or that no device could hold,
// make no texture: a wrapped size would back the texture with too few bytes
// for the regions it then accepts.
TEST_F(CraftedSizeTest, TexturesTooLargeForAnyDeviceAreRefused)
{
    struct Case
    {
        const char* name;
        TextureType type;
        NSUInteger width, height, depth;
        NSUInteger samples = 1;
    };
    const NSUInteger wraps = NSUInteger{1} << 32;
    const Case cases[] = {
        {"sides whose product wraps", TextureType::Type2D, wraps, wraps, 1},
        {"a side past the largest", TextureType::Type2D, 16385, 1, 1},
        {"a cube past the largest", TextureType::TypeCube, 16385, 16385, 1},
        {"a volume past the largest depth", TextureType::Type3D, 4, 4, 2049},
        {"a volume whose bytes wrap", TextureType::Type3D, wraps, wraps, wraps},
        {"samples whose bytes wrap", TextureType::Type2DMultisample, 4, 4, 1, NSUInteger{1} << 60},
    };
    for (const Case& c : cases)
    {
        TextureDescriptor d;
        d.textureType = c.type;
        d.pixelFormat = PixelFormat::RGBA8Unorm;
        d.width = c.width;
        d.height = c.height;
        d.depth = c.depth;
        d.sampleCount = c.samples;
        EXPECT_EQ(device->newTextureWithDescriptor(d), nullptr) << c.name;
    }
    EXPECT_EQ(Errors().size(), std::size(cases));

    TextureDescriptor largest;
    largest.pixelFormat = PixelFormat::R8Unorm;
    largest.width = 16384;
    largest.height = 1;
    EXPECT_NE(device->newTextureWithDescriptor(largest), nullptr);
}

// Row and image pitches whose products wrap must not pass the check that the
// region lies in the buffer: the copy would read far outside it.
TEST_F(CraftedSizeTest, BufferToTexturePitchesThatWrapAreRefused)
{
    TextureDescriptor volume;
    volume.textureType = TextureType::Type3D;
    volume.pixelFormat = PixelFormat::R8Unorm;
    volume.width = 4;
    volume.height = 4;
    volume.depth = 2;
    auto target = device->newTextureWithDescriptor(volume);
    ASSERT_NE(target, nullptr);
    auto bytes = device->newBufferWithLengthoptions(64, 0);
    const NSUInteger huge = std::numeric_limits<NSUInteger>::max();
    struct Case
    {
        const char* name;
        NSUInteger bytesPerRow, bytesPerImage;
        Size size;
    };
    const Case cases[] = {
        {"rows wrapping", NSUInteger{1} << 63, 16, Size{4, 3, 1}},
        {"images wrapping", 4, huge, Size{4, 4, 2}},
        {"images wrapping to just short", 4, huge - 7, Size{4, 2, 2}},
    };
    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    for (const Case& c : cases)
        blit->copyFromBuffersourceOffsetsourceBytesPerRowsourceBytesPerImagesourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
            bytes, 0, c.bytesPerRow, c.bytesPerImage, c.size, target, 0, 0, Origin{});
    blit->endEncoding();
    CommitAndWait(buffer);
    EXPECT_EQ(Errors().size(), std::size(cases));
    EXPECT_EQ(device->CommandRecorder().CommittedBuffers()[0].encoders[0].calls.size(), 1u) << "only endEncoding";
}
