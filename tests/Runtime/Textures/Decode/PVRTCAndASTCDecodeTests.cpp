/*
 * Checks the PVRTC and ASTC software decoders, called directly and through
 * DecompressNativeTextureFormat, against blocks built in memory. Helpers repeat one block as often
 * as a test asks, so neighbouring blocks agree and the expected pixels can be worked out by hand.
 * Most output buffers start filled with 0x11, which tells a byte the decoder left alone from one
 * it wrote. A refused call must return false and leave that fill intact.
 */
#include "Runtime/Textures/Decode/ASTCDecode.h"
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/Decode/PVRTCDecode.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>
#include <vector>

using ::testing::Each;
using ::testing::ElementsAre;

namespace
{
using Pixels = std::vector<uint8_t>;

// PVRTC blocks that all hold the same modulation word and colour word.
Pixels UniformPVRTCBlocks(int blockCount, uint32_t modulation, uint16_t first, uint16_t second)
{
    Pixels blocks(size_t(blockCount) * 8);
    // The first colour takes the low half and the second the high half: black 0x8000 with white
    // 0xFFFF gives 0xFFFF8000.
    const uint32_t colors = uint32_t(first) | uint32_t(second) << 16;
    for (int i = 0; i < blockCount; ++i)
    {
        memcpy(blocks.data() + i * 8, &modulation, 4);
        memcpy(blocks.data() + i * 8 + 4, &colors, 4);
    }
    return blocks;
}

// Opaque black as colour A (mode flag clear), opaque white as colour B.
constexpr uint16_t kOpaqueBlack = 0x8000;
constexpr uint16_t kOpaqueWhite = 0xFFFF;

TEST(PVRTCDecode, ModulationBlendsTheTwoColoursOfTheBlocks)
{
    struct Case
    {
        uint32_t modulation;
        // Between black and white the weight shows directly, cut to a whole number: 255 * 3/8 =
        // 95.6 gives 95 and 255 * 5/8 = 159.4 gives 159.
        uint8_t value;
    };
    // 4 bits per pixel, mode 0: 2-bit values 0, 1, 2, 3 weigh B by 0, 3/8, 5/8, 1.
    const Case cases[] = {{0x00000000u, 0}, {0x55555555u, 95}, {0xAAAAAAAAu, 159}, {0xFFFFFFFFu, 255}};
    for (const Case& c : cases)
    {
        // One block would cover 4 x 4 pixels, but the decoder wants a grid of at least 2 x 2
        // blocks, hence four blocks or 32 bytes.
        const Pixels blocks = UniformPVRTCBlocks(4, c.modulation, kOpaqueBlack, kOpaqueWhite);
        Pixels out(4 * 4 * 4, 0x11);
        ASSERT_TRUE(DecodePVRTCImage(out.data(), blocks.data(), blocks.size(), 4, 4, false, 4, 4));
        for (size_t i = 0; i < out.size(); i += 4)
            EXPECT_THAT(Pixels(out.begin() + i, out.begin() + i + 4),
                        ElementsAre(c.value, c.value, c.value, 255))
                << "modulation " << std::hex << c.modulation;
    }
}

TEST(PVRTCDecode, TwoBitLevelsUseEightByFourBlocks)
{
    // With the mode flag clear, each of a block's 8 x 4 pixels has one modulation bit, so all ones
    // select white everywhere.
    const Pixels blocks = UniformPVRTCBlocks(4, 0xFFFFFFFFu, kOpaqueBlack, kOpaqueWhite);
    Pixels out(8 * 8 * 4, 0);
    ASSERT_TRUE(DecodePVRTCImage(out.data(), blocks.data(), blocks.size(), 8, 8, true, 8, 8));
    EXPECT_THAT(out, Each(255));
}

// 2-bit interpolated blocks whose stored pixels weigh 8 in even rows and 0
// in odd rows: an unstored pixel in an even row has 8 left and right and 0
// above and below, one in an odd row the reverse. Pixel (0, 0)'s low bit
// picks the horizontal- or vertical-only modes and pixel (4, 2)'s which one;
// both still weigh 8 (their high bits are set).
TEST(PVRTCDecode, TwoBitInterpolatedModesAverageTheirNeighbours)
{
    // Bit 0 of the first colour is the mode flag, so setting it leaves the black itself unchanged.
    constexpr uint16_t kBlackWithModeFlag = kOpaqueBlack | 1;
    struct Case
    {
        const char* name;
        // Each byte is a row of four stored 2-bit values, lowest byte first: 0xFF makes a row
        // weigh 8, 0x00 makes it weigh 0. Pixel (0, 0) owns bits 0 and 1, so 0xFE clears its low
        // bit; pixel (4, 2) owns bits 20 and 21, so 0xEF in the third byte clears its low bit.
        uint32_t modulation;
        // Four neighbours average (8 + 8 + 0 + 0) / 4 = 4 eighths, which is 127 of 255.
        uint8_t evenRow, oddRow; // the unstored pixels
    };
    const Case cases[] = {
        {"all four neighbours", 0x00FF00FEu, 127, 127},
        {"horizontal only", 0x00EF00FFu, 255, 0},
        {"vertical only", 0x00FF00FFu, 0, 255},
    };
    for (const Case& c : cases)
    {
        const Pixels blocks = UniformPVRTCBlocks(4, c.modulation, kBlackWithModeFlag, kOpaqueWhite);
        Pixels out(16 * 8 * 4, 0x11);
        ASSERT_TRUE(DecodePVRTCImage(out.data(), blocks.data(), blocks.size(), 16, 8, true, 16, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool stored = ((x + y) & 1) == 0;
                const uint8_t value = stored ? (y % 2 == 0 ? 255 : 0) : (y % 2 == 0 ? c.evenRow : c.oddRow);
                const Pixels pixel(out.begin() + (y * 16 + x) * 4, out.begin() + (y * 16 + x) * 4 + 4);
                EXPECT_THAT(pixel, ElementsAre(value, value, value, 255))
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(PVRTCDecode, RefusesShortDataAndGridsThatAreNotPowersOfTwo)
{
    // These 64 bytes exceed the 48 of a 3 x 2 grid, so the 12 x 4 call below fails for its grid
    // and not for its size.
    const Pixels blocks = UniformPVRTCBlocks(8, 0, kOpaqueBlack, kOpaqueWhite);
    Pixels out(16 * 16 * 4, 0x11);
    // One byte short of the 2 x 2 blocks that even a 4 x 4 level needs.
    EXPECT_FALSE(DecodePVRTCImage(out.data(), blocks.data(), 31, 4, 4, false, 4, 4));
    EXPECT_FALSE(DecodePVRTCImage(out.data(), blocks.data(), blocks.size(), 12, 4, false, 12, 4))
        << "3 blocks across";
    EXPECT_FALSE(DecodePVRTCImage(out.data(), blocks.data(), blocks.size(), 16, 16, false, 16, 16))
        << "16 blocks need 128 bytes";
    EXPECT_THAT(out, Each(0x11));
}

TEST(PVRTCDecode, OutputSmallerThanTheLevelIsClipped)
{
    const Pixels blocks = UniformPVRTCBlocks(4, 0xFFFFFFFFu, kOpaqueBlack, kOpaqueWhite);
    // The spare pixel at the end shows whether the decoder writes past the last row of the 3 x 2
    // output.
    Pixels out(3 * 2 * 4 + 4, 0x11);
    ASSERT_TRUE(DecodePVRTCImage(out.data(), blocks.data(), blocks.size(), 8, 8, false, 3, 2));
    EXPECT_THAT(Pixels(out.begin(), out.end() - 4), Each(255));
    EXPECT_THAT(Pixels(out.end() - 4, out.end()), Each(0x11));
}

// A constant-colour (void-extent) ASTC block of opaque red.
Pixels RedASTCBlocks(int count)
{
    // An ASTC block takes 16 bytes whatever its footprint, so the same bytes serve the 4 x 4, 5 x
    // 5 and 6 x 6 calls.
    const uint8_t block[16] = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    Pixels blocks;
    for (int i = 0; i < count; ++i)
        blocks.insert(blocks.end(), block, block + 16);
    return blocks;
}

TEST(ASTCDecode, SevenBySevenFromFiveByFiveBlocksWritesSevenRowsOfSeven)
{
    // Seven pixels need two blocks of five on each axis, the second cut off after two pixels,
    // hence four blocks. The output is 8 wide, so its row length differs from the level's width.
    const Pixels blocks = RedASTCBlocks(4);
    Pixels out(8 * 8 * 4, 0x11);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatASTC5x5RGBA, 7, 7, blocks.data(), blocks.size(), 8, 8,
                                              out.data()));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const Pixels pixel(out.begin() + (y * 8 + x) * 4, out.begin() + (y * 8 + x) * 4 + 4);
            if (x < 7 && y < 7)
                EXPECT_THAT(pixel, ElementsAre(255, 0, 0, 255)) << x << "," << y;
            else
                EXPECT_THAT(pixel, Each(0x11)) << x << "," << y;
        }
}

TEST(ASTCDecode, ShortDataAndOddBlockSizesAreRefused)
{
    const Pixels blocks = RedASTCBlocks(4);
    Pixels out(8 * 8 * 4, 0x11);
    // Four blocks are 64 bytes, so 63 is one too few; the next call has enough data and is refused
    // for its block edge of 7.
    EXPECT_FALSE(DecodeASTCImage(out.data(), blocks.data(), 63, 7, 7, 5, 8, 8));
    EXPECT_FALSE(DecodeASTCImage(out.data(), blocks.data(), blocks.size(), 7, 7, 7, 8, 8));
    EXPECT_THAT(out, Each(0x11));
    // A reserved block decodes to the error colour rather than failing.
    const Pixels zeros(16, 0);
    EXPECT_TRUE(DecodeASTCImage(out.data(), zeros.data(), zeros.size(), 4, 4, 4, 8, 8));
}

TEST(ASTCDecode, TwoThreadsShareTheContexts)
{
    // Nine blocks cover 12 x 12 pixels at edge 4; at edge 6 the image needs four of them. The
    // threads share the blocks for reading, while each call has its own output.
    const Pixels blocks = RedASTCBlocks(9);
    auto decodeMany = [&](int edge)
    {
        Pixels out(12 * 12 * 4);
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(DecodeASTCImage(out.data(), blocks.data(), blocks.size(), 12, 12, edge, 12, 12));
    };
    std::thread first(decodeMany, 4);
    std::thread second(decodeMany, 4);
    decodeMany(6);
    // The threads read blocks by reference, so both must end before it goes out of scope.
    first.join();
    second.join();
}

TEST(DecompressNativeTextureFormat, FormatsWithoutADecoderWriteNothing)
{
    const Pixels blocks(64, 0xAB);
    Pixels out(8 * 8 * 4, 0x11);
    // RGBA32 is refused as well: an uncompressed format gets false here, not a plain copy.
    for (int32_t format :
         {kTexFormatDXT1, kTexFormatCrunchA, kTexFormatATC4RGB, kTexFormatEAC1A, kTexFormatRGBA32})
        EXPECT_FALSE(
            DecompressNativeTextureFormat(format, 8, 8, blocks.data(), blocks.size(), 8, 8, out.data()));
    EXPECT_THAT(out, Each(0x11));
}
} // namespace
