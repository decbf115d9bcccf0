/*
 * Records copies and mipmap generation on a blit encoder and checks the texture bytes they leave.
 * Encoding only queues the work: a test ends the encoder, commits the buffer and waits before it
 * reads results. A refused copy adds an error and leaves no recorded call, while the rest of the
 * buffer still runs. The textures are a few texels in size, so the expected bytes can be worked
 * out by hand.
 */
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using BlitTest = MetalKitTest;

TEST_F(BlitTest, CopiesARegionBetweenTexturesOnTheQueue)
{
    auto source = MakeTexture(PixelFormat::R8Unorm, 4, 4);
    auto target = MakeTexture(PixelFormat::R8Unorm, 4, 4, 3);
    std::vector<unsigned char> bytes(16);
    // Each texel holds y * 4 + x, so a copied value tells where it came from.
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    source->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(0, 0, 4, 4), 0, bytes.data(), 4);
    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    // From x 2, y 1 a block of 2 x 2 holds 1 * 4 + 2 = 6 and 7, then 10 and 11 in the row below.
    // Level 1 of the 4 x 4 target is itself 2 x 2, so the block fills it.
    blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        source, 0, 0, Origin{2, 1, 0}, Size{2, 2, 1}, target, 0, 1, Origin{0, 0, 0});
    blit->endEncoding();
    EXPECT_EQ(Read(*target, 1), std::vector<unsigned char>(4, 0)) << "nothing runs before commit";
    CommitAndWait(buffer);
    EXPECT_EQ(Read(*target, 1), (std::vector<unsigned char>{6, 7, 10, 11}));
}

TEST_F(BlitTest, RefusedCopiesAreReportedAndDropped)
{
    auto source = MakeTexture(PixelFormat::R8Unorm, 4, 4);
    auto other = MakeTexture(PixelFormat::RGBA8Unorm, 4, 4);
    auto target = MakeTexture(PixelFormat::R8Unorm, 2, 2);
    // A value other than 0, so a single byte that a refused copy let through would show in the
    // destinations.
    Fill(*source, 9);
    struct Case
    {
        const char* name;
        std::shared_ptr<Texture> destination;
        Origin from;
        Size size;
        NSUInteger sourceLevel;
    };
    // Each case breaks one rule: one byte per texel against four, 3 x 3 texels into 2 x 2, a block
    // reaching 3 + 2 = 5 in a source 4 wide, and source level 1 where there is just level 0.
    const Case cases[] = {
        {"another format", other, {0, 0, 0}, {2, 2, 1}, 0},
        {"past the destination", target, {0, 0, 0}, {3, 3, 1}, 0},
        {"past the source", target, {3, 3, 0}, {2, 2, 1}, 0},
        {"a level the source lacks", target, {0, 0, 0}, {1, 1, 1}, 1},
    };
    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    for (const Case& c : cases)
        blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
            source, 0, c.sourceLevel, c.from, c.size, c.destination, 0, 0, Origin{});
    auto bytes = device->newBufferWithLengthoptions(8, 0);
    // Rows of two bytes from offset 6 take bytes 6 and 7, then 8 and 9, which lie past the
    // buffer's 8 bytes.
    blit->copyFromBuffersourceOffsetsourceBytesPerRowsourceBytesPerImagesourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        bytes, 6, 2, 4, Size{2, 2, 1}, target, 0, 0, Origin{});
    blit->endEncoding();
    CommitAndWait(buffer);
    // The four texture copies and the one from the buffer.
    EXPECT_EQ(Errors().size(), 5u);
    EXPECT_EQ(Read(*target), std::vector<unsigned char>(4, 0));
    EXPECT_EQ(Read(*other), std::vector<unsigned char>(64, 0));
    EXPECT_EQ(device->CommandRecorder().CommittedBuffers()[0].encoders[0].calls.size(), 1u) << "only endEncoding";
}

TEST_F(BlitTest, MipmapsAreTheBoxAverageOfTheLevelAbove)
{
    auto texture = MakeTexture(PixelFormat::RGBA8Unorm, 4, 2, 3);
    std::vector<unsigned char> top(32);
    // The left half has a row of 0 above a row of 100, the right half is 200 throughout.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            for (int c = 0; c < 4; ++c)
                top[(y * 4 + x) * 4 + c] = static_cast<unsigned char>(x < 2 ? (y == 0 ? 0 : 100) : 200);
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(0, 0, 4, 2), 0, top.data(), 16);
    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    blit->generateMipmapsForTexture(texture);
    blit->endEncoding();
    CommitAndWait(buffer);
    // The left 2 x 2 block averages (0 + 0 + 100 + 100) / 4 = 50 and the right one 200.
    EXPECT_EQ(Read(*texture, 1), (std::vector<unsigned char>{50, 50, 50, 50, 200, 200, 200, 200}));
    // Made from level 1, which is 2 x 1: with a single row left, two texels are averaged, (50 +
    // 200) / 2 = 125.
    EXPECT_EQ(Read(*texture, 2), (std::vector<unsigned char>{125, 125, 125, 125}));
}

TEST_F(BlitTest, VolumeTexturesKeepTheirPlanesAndAverageEightTexelsPerMip)
{
    TextureDescriptor d;
    d.textureType = TextureType::Type3D;
    d.pixelFormat = PixelFormat::R8Unorm;
    d.width = d.height = d.depth = 2;
    d.mipmapLevelCount = 2;
    auto volume = device->newTextureWithDescriptor(d);
    ASSERT_TRUE(volume);
    const std::vector<unsigned char> planes{0, 0, 0, 0, 80, 80, 80, 80};
    // With 2 bytes per row and 4 per image, the second plane starts at byte 4 of the data.
    volume->replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(Region{Origin{}, Size{2, 2, 2}}, 0, 0,
                                                                           planes.data(), 2, 4);
    std::vector<unsigned char> back(4);
    // Depth origin 1 reads the second plane alone, so planes that were swapped or merged would not
    // give 80.
    volume->getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(back.data(), 2, 4,
                                                                       Region{Origin{0, 0, 1}, Size{2, 2, 1}}, 0, 0);
    EXPECT_EQ(back, std::vector<unsigned char>(4, 80));
    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    blit->generateMipmapsForTexture(volume);
    blit->endEncoding();
    CommitAndWait(buffer);
    unsigned char top = 0;
    volume->getBytesbytesPerRowfromRegionmipmapLevel(&top, 1, RegionMake2D(0, 0, 1, 1), 1);
    // All eight texels count: (4 * 0 + 4 * 80) / 8 = 40. Averaging within one plane would give 0
    // or 80.
    EXPECT_EQ(top, 40);
}
