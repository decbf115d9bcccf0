/*
 * Builds ETC blocks bit field by bit field, decodes them and compares pixels with values worked
 * out from the format. Pixels within a block are numbered down the columns, so (x, y) has number x
 * * 4 + y, while the decoded image runs in rows of RGBA. Output buffers start out as 0xEE, which
 * makes bytes the decoder did not write visible. The last two tests cover images that do not fill
 * their blocks and input that ends too soon.
 */
#include "Runtime/Textures/Decode/ETCDecode.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using Pixels = std::vector<uint8_t>;

// A 64-bit block built from fields, written big-endian.
struct BlockBits
{
    uint64_t value = 0;

    // ORs the field in without masking or clearing, so a field must fit its width and be set once.
    // Returns the block itself for chaining. Set(59, 16) sets bit 63, the top bit of a 5-bit red.
    BlockBits& Set(int low, uint64_t field)
    {
        value |= field << low;
        return *this;
    }
    // Pixel (x, y) gets index (x * 4 + y) % 4 unless given.
    BlockBits& CyclingIndices()
    {
        for (int bit = 0; bit < 16; ++bit)
        {
            // An index is stored as two separate bits, the high one 16 places above the low one.
            // Pixel (0, 2) has index 2, which sets bit 18 and leaves bit 2 clear.
            const int index = bit % 4;
            Set(bit + 16, (index >> 1) & 1);
            Set(bit, index & 1);
        }
        return *this;
    }
    std::array<uint8_t, 8> Bytes() const
    {
        std::array<uint8_t, 8> bytes{};
        // Byte 0 takes bits 56 to 63, byte 7 bits 0 to 7, whatever the byte order of the machine.
        for (int i = 0; i < 8; ++i)
            bytes[i] = uint8_t(value >> (56 - 8 * i));
        return bytes;
    }
};

std::array<uint8_t, 4> PixelAt(const Pixels& pixels, int width, int x, int y)
{
    const uint8_t* p = &pixels[(y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

using RGBA = std::array<uint8_t, 4>;

Pixels DecodeOne(const std::array<uint8_t, 8>& block, bool punchThrough)
{
    // 16 pixels of 4 bytes; both decoders take the same 8-byte block.
    Pixels out(64, 0xEE);
    const bool complete = punchThrough ? DecodeETC2PunchThroughImage(out.data(), block.data(), 8, 4, 4, 4, 4)
                                       : DecodeETCImage(out.data(), block.data(), 8, 4, 4, 4, 4);
    EXPECT_TRUE(complete);
    return out;
}

TEST(ETCDecode, AllZeroBlockIsIndividualModeWithSmallestModifier)
{
    // Bit 33 is clear, so each half has a base of its own, here 0, and index 0 of table 0 adds 2.
    const Pixels out = DecodeOne(BlockBits().Bytes(), false);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(PixelAt(out, 4, i % 4, i / 4), (RGBA{2, 2, 2, 255}));
}

TEST(ETCDecode, DifferentialSubBlocksUseTheirOwnBaseAndTable)
{
    // R 16 with delta -1 (5-bit 16 -> 132, 15 -> 123); tables 0 and 1; side by side.
    const BlockBits block = BlockBits().Set(59, 16).Set(56, 7).Set(37, 0).Set(34, 1).Set(33, 1);
    const Pixels out = DecodeOne(block.Bytes(), false);
    // The left half is 132 + 2 and 0 + 2. The right half, columns 2 and 3, uses table 1, whose
    // index 0 adds 5: 123 + 5 and 0 + 5.
    EXPECT_EQ(PixelAt(out, 4, 0, 0), (RGBA{134, 2, 2, 255}));
    EXPECT_EQ(PixelAt(out, 4, 1, 3), (RGBA{134, 2, 2, 255}));
    EXPECT_EQ(PixelAt(out, 4, 2, 0), (RGBA{128, 5, 5, 255}));
    EXPECT_EQ(PixelAt(out, 4, 3, 3), (RGBA{128, 5, 5, 255}));
}

TEST(ETCDecode, ModesChosenByDifferentialOverflow)
{
    // T: red 0 with a negative delta; second colour 0x88, distance 3.
    const BlockBits t = BlockBits().Set(58, 1).Set(44, 8).Set(40, 8).Set(36, 8).Set(33, 1).CyclingIndices();
    // H: green 0 with a negative delta; first colour 0, second 0x88, distance 3.
    const BlockBits h = BlockBits().Set(50, 1).Set(43, 8).Set(39, 8).Set(35, 8).Set(33, 1).CyclingIndices();
    // Planar: blue 0 with a negative delta; horizontal red 63, the rest 0.
    const BlockBits planar = BlockBits().Set(42, 1).Set(34, 31).Set(32, 1).Set(33, 1);

    // Index 0 is the first colour; 1, 2 and 3 are the second colour plus the distance, unchanged,
    // and minus it: 136 + 3, 136, 136 - 3.
    const Pixels tOut = DecodeOne(t.Bytes(), false);
    EXPECT_EQ(PixelAt(tOut, 4, 0, 0), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(tOut, 4, 0, 1), (RGBA{139, 139, 139, 255}));
    EXPECT_EQ(PixelAt(tOut, 4, 0, 2), (RGBA{136, 136, 136, 255}));
    EXPECT_EQ(PixelAt(tOut, 4, 0, 3), (RGBA{133, 133, 133, 255}));

    // Here both colours are spread by the distance: 0 + 3, 0 - 3 clamped to 0, 136 + 3, 136 - 3.
    const Pixels hOut = DecodeOne(h.Bytes(), false);
    EXPECT_EQ(PixelAt(hOut, 4, 1, 0), (RGBA{3, 3, 3, 255}));
    EXPECT_EQ(PixelAt(hOut, 4, 1, 1), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(hOut, 4, 1, 2), (RGBA{139, 139, 139, 255}));
    EXPECT_EQ(PixelAt(hOut, 4, 1, 3), (RGBA{133, 133, 133, 255}));

    const Pixels planarOut = DecodeOne(planar.Bytes(), false);
    // Horizontal red 63 is split around bit 33 into 31 and 1, and widens to 255. Column x is then
    // (x * 255 + 2) >> 2: 257 >> 2 = 64, 512 >> 2 = 128, 767 >> 2 = 191.
    const uint8_t expectedRed[4] = {0, 64, 128, 191};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(planarOut, 4, x, 2), (RGBA{expectedRed[x], 0, 0, 255})) << x;
}

TEST(ETCDecode, PunchThroughIndexTwoIsTransparentBlackUnlessOpaque)
{
    // Differential, red 16, table 0 for both halves.
    const BlockBits transparent = BlockBits().Set(59, 16).CyclingIndices();
    // In this format bit 33 says whether the block is opaque, since the mode is differential
    // anyway. It is clear here.
    const Pixels out = DecodeOne(transparent.Bytes(), true);
    EXPECT_EQ(PixelAt(out, 4, 0, 0), (RGBA{132, 0, 0, 255})); // index 0: no modifier
    // Index 1 adds 8 to 132 and to 0; index 3 subtracts 8, which clamps green and blue at 0.
    EXPECT_EQ(PixelAt(out, 4, 0, 1), (RGBA{140, 8, 8, 255}));
    EXPECT_EQ(PixelAt(out, 4, 0, 2), (RGBA{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(out, 4, 0, 3), (RGBA{124, 0, 0, 255}));

    // Works on a copy, so only bit 33 differs. The usual modifiers are back: index 0 adds 2 and
    // index 2 subtracts 2.
    const Pixels opaque = DecodeOne(BlockBits(transparent).Set(33, 1).Bytes(), true);
    EXPECT_EQ(PixelAt(opaque, 4, 0, 0), (RGBA{134, 2, 2, 255}));
    EXPECT_EQ(PixelAt(opaque, 4, 0, 2), (RGBA{130, 0, 0, 255}));
}

TEST(ETCDecode, EACAlphaAppliesTableTimesMultiplier)
{
    // 16 bytes: the alpha block comes first, the colour block second. The colour half stays zero,
    // which decodes to 2, 2, 2.
    std::array<uint8_t, 16> block{};
    // With multiplier 0 the table has no effect, so each pixel has the base alpha 77 whatever its
    // index.
    const BlockBits alphaZeroMultiplier = BlockBits().Set(56, 77).Set(48, 13).CyclingIndices();
    const auto alphaBytes = alphaZeroMultiplier.Bytes();
    std::copy(alphaBytes.begin(), alphaBytes.end(), block.begin());
    Pixels out(64, 0xEE);
    ASSERT_TRUE(DecodeETC2RGBA8Image(out.data(), block.data(), block.size(), 4, 4, 4, 4));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(PixelAt(out, 4, i % 4, i / 4), (RGBA{2, 2, 2, 77}));

    // Base 250, multiplier 3, table 0; pixel (0, 0) index 7 (+14), (0, 1) index 3 (-15).
    const BlockBits alpha = BlockBits().Set(56, 250).Set(52, 3).Set(45, 7).Set(42, 3);
    const auto bytes = alpha.Bytes();
    std::copy(bytes.begin(), bytes.end(), block.begin());
    ASSERT_TRUE(DecodeETC2RGBA8Image(out.data(), block.data(), block.size(), 4, 4, 4, 4));
    // 250 + 14 * 3 = 292 does not fit a byte.
    EXPECT_EQ(PixelAt(out, 4, 0, 0)[3], 255); // clamped
    EXPECT_EQ(PixelAt(out, 4, 0, 1)[3], 250 - 45);
    // Index 0 of the table is -3, times the multiplier 3.
    EXPECT_EQ(PixelAt(out, 4, 1, 0)[3], 250 - 9); // index 0
}

TEST(ETCDecode, PartialBlocksAreClippedToTheOutput)
{
    // 6x6: four blocks, each with its own red base so every pixel shows its block.
    std::vector<uint8_t> blocks;
    for (int k = 0; k < 4; ++k)
    {
        // Individual mode: the same 4-bit red goes into both halves, so the whole block has one
        // colour.
        const auto bytes = BlockBits().Set(60, uint64_t(k + 1)).Set(56, uint64_t(k + 1)).Bytes();
        blocks.insert(blocks.end(), bytes.begin(), bytes.end());
    }
    // One guard row past the output catches writes outside it.
    Pixels out(6 * 7 * 4, 0xEE);
    ASSERT_TRUE(DecodeETCImage(out.data(), blocks.data(), blocks.size(), 6, 6, 6, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            // Blocks are stored row by row, two to a row. Pixel (5, 1) lies in block 1, whose red
            // is 2 * 17 + 2 = 36: a 4-bit value widens by 17 and index 0 adds 2.
            const int k = (y / 4) * 2 + x / 4;
            EXPECT_EQ(PixelAt(out, 6, x, y)[0], (k + 1) * 17 + 2) << x << "," << y;
        }
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(PixelAt(out, 6, x, 6), (RGBA{0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(ETCDecode, ShortInputDecodesOnlyTheWholeBlocksPresent)
{
    // A 5x5 level stores 13 bytes although its blocks would need 32.
    const std::vector<uint8_t> stored(13, 0);
    Pixels out(5 * 5 * 4, 0xEE);
    EXPECT_FALSE(DecodeETCImage(out.data(), stored.data(), stored.size(), 5, 5, 5, 5));
    // The first 8 bytes make up block 0, which covers (3, 3). The 5 bytes left are no whole block,
    // so (4, 0) keeps its fill.
    EXPECT_EQ(PixelAt(out, 5, 3, 3), (RGBA{2, 2, 2, 255}));
    EXPECT_EQ(PixelAt(out, 5, 4, 0), (RGBA{0xEE, 0xEE, 0xEE, 0xEE}));

    Pixels small(16 * 4, 0xEE);
    // 7 bytes are less than one 16-byte block, so nothing is written.
    EXPECT_FALSE(DecodeETC2RGBA8Image(small.data(), stored.data(), 7, 4, 4, 4, 4));
    EXPECT_EQ(small, Pixels(16 * 4, 0xEE));
    // An image of size 0 needs no blocks: null data of length 0 counts as complete.
    EXPECT_TRUE(DecodeETCImage(small.data(), nullptr, 0, 0, 0, 4, 4));
}
} // namespace
