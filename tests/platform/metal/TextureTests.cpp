/*
 * Uploads bytes into texture regions and reads them back, checking both what lands in the storage
 * and what is refused. Refusals are seen in two ways: the contents stay as they were, and Errors()
 * grows by one for each refused call. That list keeps growing within a test until it is cleared,
 * so the expected counts are running totals. Block-compressed formats get tests of their own,
 * because their storage is counted in whole blocks and not in texels.
 */
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using TextureTest = MetalKitTest;

TEST_F(TextureTest, UploadsAndReadsBackARegionOfALevel)
{
    auto texture = MakeTexture(PixelFormat::RGBA8Unorm, 8, 8, 4);
    ASSERT_TRUE(texture);
    // Level 1 gets a background value so that texels beside the patch can be told from ones the
    // upload wrongly overwrote.
    Fill(*texture, 0x11, 1);
    const std::vector<unsigned char> patch{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // A 2 x 2 patch at (1, 2) of the 4 x 4 level 1, rows 8 bytes apart in the source.
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(1, 2, 2, 2), 1, patch.data(), 8);

    const std::vector<unsigned char> level = Read(*texture, 1);
    // Level 1 is 4 texels wide and Read returns its rows without padding, so texel (2, 3) starts
    // at byte (3 * 4 + 2) * 4 = 56.
    const auto texel = [&](int x, int y) { return std::vector<unsigned char>(level.begin() + (y * 4 + x) * 4, level.begin() + (y * 4 + x) * 4 + 4); };
    EXPECT_EQ(texel(1, 2), (std::vector<unsigned char>{1, 2, 3, 4}));
    // The patch's second row starts 8 bytes into the source, so its second texel is source bytes
    // 13 to 16. A wrong source pitch would show here and not at (1, 2).
    EXPECT_EQ(texel(2, 3), (std::vector<unsigned char>{13, 14, 15, 16}));
    EXPECT_EQ(texel(0, 0), (std::vector<unsigned char>{0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(Read(*texture, 0), std::vector<unsigned char>(256, 0)) << "level 0 untouched";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TextureTest, RefusesRegionsLevelsAndSlicesOutsideTheTexture)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        Region region;
        NSUInteger level, slice, bytesPerRow;
    };
    // Each case breaks one rule for an 8 x 8 texture with 2 levels. Level 1 is 4 x 4, so rows 3
    // and 4 run past its bottom although they would fit level 0. The far origin is 2^64 - 2:
    // adding the width 4 wraps to 2, so a check that merely compares origin + width with 8 would
    // let it through. Four RGBA8 texels need 16 bytes a row, hence the refused 12, and ETC2 blocks
    // are 4 texels wide, so x = 2 falls inside one.
    const Case cases[] = {
        {"level past the last", PixelFormat::RGBA8Unorm, RegionMake2D(0, 0, 1, 1), 3, 0, 4},
        {"slice of a 2D texture", PixelFormat::RGBA8Unorm, RegionMake2D(0, 0, 1, 1), 0, 1, 4},
        {"region past the right edge", PixelFormat::RGBA8Unorm, RegionMake2D(6, 0, 4, 1), 0, 0, 16},
        {"region past the level's bottom", PixelFormat::RGBA8Unorm, RegionMake2D(0, 3, 4, 2), 1, 0, 16},
        {"origin far outside", PixelFormat::RGBA8Unorm, RegionMake2D(~0ull - 1, 0, 4, 1), 0, 0, 16},
        {"empty region", PixelFormat::RGBA8Unorm, RegionMake2D(0, 0, 0, 1), 0, 0, 16},
        {"rows shorter than the region", PixelFormat::RGBA8Unorm, RegionMake2D(0, 0, 4, 2), 0, 0, 12},
        {"block-compressed origin inside a block", PixelFormat::ETC2_RGB8, RegionMake2D(2, 0, 4, 4), 0, 0, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Errors left by the previous case would otherwise add to the counts of 1 and 2 expected
        // below.
        device->Validation().Clear();
        auto texture = MakeTexture(c.format, 8, 8, 2);
        ASSERT_TRUE(texture);
        const std::vector<unsigned char> before = Read(*texture);
        std::vector<unsigned char> bytes(1024, 0x7F);
        texture->replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(c.region, c.level, c.slice,
                                                                                bytes.data(), c.bytesPerRow, 1024);
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Read(*texture), before);
        // The same bad region is now read. The 0x55 pattern shows that a refused read leaves the
        // caller's memory alone, without even zeroing it.
        std::vector<unsigned char> out(1024, 0x55);
        texture->getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(out.data(), c.bytesPerRow, 1024, c.region,
                                                                           c.level, c.slice);
        EXPECT_EQ(Errors().size(), 2u);
        EXPECT_EQ(out, std::vector<unsigned char>(1024, 0x55)) << "nothing read";
    }
}

TEST_F(TextureTest, KeepsEachCubeFaceApartAndChecksSixSlices)
{
    TextureDescriptor d;
    d.textureType = TextureType::TypeCube;
    d.pixelFormat = PixelFormat::R8Unorm;
    d.width = d.height = 4;
    auto cube = device->newTextureWithDescriptor(d);
    ASSERT_TRUE(cube);
    const std::vector<unsigned char> face(16, 5);
    // Slice 5 is the last face, as a cube's slices run from 0 to 5. One 4 x 4 face of one-byte
    // texels takes 16 bytes.
    cube->replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(RegionMake2D(0, 0, 4, 4), 0, 5, face.data(), 4, 16);
    EXPECT_EQ(Read(*cube, 0, 5), face);
    EXPECT_EQ(Read(*cube, 0, 4), std::vector<unsigned char>(16, 0));
    // Slice 6 is the first one past the end and must be refused with a single error.
    cube->replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(RegionMake2D(0, 0, 4, 4), 0, 6, face.data(), 4, 16);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TextureTest, SmallPVRTCLevelsKeepTheirMinimumBlocks)
{
    // 2 bits per pixel: 8 x 4 blocks of 8 bytes, never fewer than 2 x 2 blocks.
    auto texture = MakeTexture(PixelFormat::PVRTC_RGBA_2BPP, 256, 256, 9);
    ASSERT_TRUE(texture);
    // 256 x 256 texels make 32 x 64 blocks of 8 bytes, 16384 in all, the same as 2 bits a texel.
    // At level 4 the 16 x 16 texels make 2 x 4 blocks, 64 bytes. The plain formula stops working
    // further down: level 8 is one texel but still takes 2 x 2 blocks, 32 bytes.
    EXPECT_EQ(texture->LevelImageBytes(0), 256u * 256 * 2 / 8);
    EXPECT_EQ(texture->LevelImageBytes(4), 16u * 16 * 2 / 8);
    EXPECT_EQ(texture->LevelImageBytes(8), 32u) << "a 1 x 1 level is still 2 x 2 blocks";
    std::vector<unsigned char> tiny{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    // Metal takes PVRTC data without pitches, and only whole levels.
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(0, 0, 1, 1), 8, tiny.data(), 0);
    EXPECT_TRUE(Errors().empty());
    std::vector<unsigned char> back(32);
    texture->getBytesbytesPerRowfromRegionmipmapLevel(back.data(), 0, RegionMake2D(0, 0, 1, 1), 8);
    EXPECT_EQ(back, tiny);
    // Both refused uploads differ from an accepted one in a single point: here the pitch is 16
    // instead of 0, and below the region covers 8 of the level's 16 columns.
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(0, 0, 1, 1), 8, tiny.data(), 16);
    std::vector<unsigned char> level4(64, 1);
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(0, 0, 8, 16), 4, level4.data(), 0);
    EXPECT_EQ(Errors().size(), 2u) << "a pitch, and half a level";
}

TEST_F(TextureTest, RefusesDescriptorsMetalRefuses)
{
    struct Case
    {
        const char* name;
        TextureDescriptor descriptor;
    };
    TextureDescriptor tooManyLevels;
    // A 4 x 4 texture has three levels at most, 4, 2 and 1 texels wide, so four is the smallest
    // count that is too many.
    tooManyLevels.width = tooManyLevels.height = 4;
    tooManyLevels.mipmapLevelCount = 4;
    TextureDescriptor multisampledMips;
    multisampledMips.textureType = TextureType::Type2DMultisample;
    multisampledMips.sampleCount = 4;
    multisampledMips.width = multisampledMips.height = 4;
    multisampledMips.mipmapLevelCount = 2;
    TextureDescriptor zeroWidth;
    zeroWidth.width = 0;
    TextureDescriptor oblongCube;
    oblongCube.textureType = TextureType::TypeCube;
    oblongCube.width = 4;
    oblongCube.height = 2;
    for (const Case& c : {Case{"too many levels", tooManyLevels}, Case{"multisampled with mips", multisampledMips},
                          Case{"zero width", zeroWidth}, Case{"oblong cube", oblongCube}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(device->newTextureWithDescriptor(c.descriptor), nullptr);
    }
    // One error for each of the four descriptors; nothing clears the list between them.
    EXPECT_EQ(Errors().size(), 4u);
}

TEST_F(TextureTest, BlockFormatsStoreWholeBlocksAndAcceptRegionsEndingAtTheEdge)
{
    struct Case
    {
        PixelFormat format;
        NSUInteger width, height, imageBytes;
        Region edgeRegion;  // ends at the level's edge, not on a block boundary
    };
    // Sizes are rounded up to whole blocks in each direction: 13 x 13 texels in 12 x 12 blocks
    // need 2 x 2 blocks of 16 bytes, and 6 x 6 texels in 4 x 4 blocks need 2 x 2 blocks of 8.
    // RGBA32Float stands for the uncompressed case, with 16 bytes for each of 3 x 2 texels.
    const Case cases[] = {
        {PixelFormat::ETC2_RGB8, 6, 6, 4 * 8, RegionMake2D(4, 4, 2, 2)},
        {PixelFormat::EAC_RGBA8, 8, 4, 2 * 16, RegionMake2D(4, 0, 4, 4)},
        {PixelFormat::ASTC_5x5_LDR, 10, 7, 4 * 16, RegionMake2D(5, 5, 5, 2)},
        {PixelFormat::ASTC_12x12_sRGB, 13, 13, 4 * 16, RegionMake2D(12, 0, 1, 13)},
        {PixelFormat::RGBA32Float, 3, 2, 6 * 16, RegionMake2D(2, 1, 1, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto texture = MakeTexture(c.format, c.width, c.height);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->LevelImageBytes(0), c.imageBytes);
        std::vector<unsigned char> bytes(256, 0x21);
        // The 64 byte pitch is more than any of these regions needs for a row of blocks, so the
        // source rows lie apart while the stored ones do not.
        texture->replaceRegionmipmapLevelwithBytesbytesPerRow(c.edgeRegion, 0, bytes.data(), 64);
        // The streamed front() is evaluated only if the expectation fails, which means there is an
        // error to print.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        const std::vector<unsigned char> level = Read(*texture);
        EXPECT_EQ(level.back(), 0x21) << "the last block is the region's";
        EXPECT_EQ(level.front(), 0) << "the first is not";
    }
}
