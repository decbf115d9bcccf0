/*
 * Turns 4x4 blocks of 8 or 16 bytes into RGBA pixels, one block at a time. The three public
 * functions differ only in the variant they give DecodeBlocks, which walks the blocks in raster
 * order, clips each to the output and passes it on as a BlockTarget. DecodeColourBlock reads the
 * block as one big-endian 64-bit number, finds its mode and calls the matching painter. For RGBA8
 * an alpha pass then overwrites the alpha bytes the colour pass wrote. There is no shared mutable
 * state.
 */
#include "Runtime/Textures/Decode/ETCDecode.h"

#include <algorithm>

namespace
{
// Each row holds a small and a large brightness step; the low bit of a pixel's index picks the
// step and the high bit makes it negative.
constexpr int kModifierTable[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                      {18, 60}, {24, 80}, {33, 106}, {47, 183}};
constexpr int kDistanceTable[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// In each row the first four entries lower the alpha and the last four raise it or leave it alone.
constexpr int kAlphaModifierTable[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
};

// Components are ints because sums with modifiers may leave 0 to 255; WritePixel clamps them at
// the end.
struct RGB
{
    int r, g, b;
};

// The pixels one block writes: a rectangle of the output, clipped.
struct BlockTarget
{
    uint8_t* origin; // pixel (0, 0) of the block
    int stride;      // bytes per output row
    int width, height;

    uint8_t* Pixel(int x, int y) const { return origin + y * stride + x * 4; }
};

// Built by shifting, so byte 0 lands in bits 63 to 56 whatever the host's byte order or the
// pointer's alignment.
uint64_t ReadBigEndian64(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Both bounds are inclusive: Bits(block, 39, 37) shifts by 37 and masks with 7. The range must be
// narrower than 64 bits, or the mask's shift would be undefined.
int Bits(uint64_t value, int high, int low)
{
    return static_cast<int>((value >> low) & ((uint64_t(1) << (high - low + 1)) - 1));
}

uint8_t Clamp255(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// This and the next three repeat the top bits in the freed low bits, so that the full range is
// reached: 15 becomes 255 here, and in Extend5 16 becomes 128 + 4 = 132.
int Extend4(int v)
{
    return (v << 4) | v;
}
int Extend5(int v)
{
    return (v << 3) | (v >> 2);
}
int Extend6(int v)
{
    return (v << 2) | (v >> 4);
}
int Extend7(int v)
{
    return (v << 1) | (v >> 6);
}

// Three-bit two's complement, from -4 to 3: 5 becomes -3.
int SignExtend3(int v)
{
    return v >= 4 ? v - 8 : v;
}

// Index of pixel (x, y): one bit from each half, stored column by column.
int PixelIndex(uint64_t block, int x, int y)
{
    // Pixel (1, 2) has bit 6 as its low index bit and bit 22 as its high one.
    const int bit = x * 4 + y;
    return (((block >> (bit + 16)) & 1) << 1) | ((block >> bit) & 1);
}

void WritePixel(uint8_t* pixel, RGB colour, uint8_t alpha)
{
    pixel[0] = Clamp255(colour.r);
    pixel[1] = Clamp255(colour.g);
    pixel[2] = Clamp255(colour.b);
    pixel[3] = alpha;
}

void WriteTransparentBlack(uint8_t* pixel)
{
    std::fill(pixel, pixel + 4, uint8_t(0));
}

void DecodeSubBlocks(uint64_t block, RGB base1, RGB base2, bool punchThrough, bool opaque,
                     const BlockTarget& target)
{
    // When set, the halves lie one above the other; when clear, side by side.
    const bool flip = (block >> 32) & 1;
    const int table1 = Bits(block, 39, 37);
    const int table2 = Bits(block, 36, 34);
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
        {
            const bool first = flip ? y < 2 : x < 2;
            const RGB base = first ? base1 : base2;
            const int* modifiers = kModifierTable[first ? table1 : table2];
            const int index = PixelIndex(block, x, y);
            uint8_t* pixel = target.Pixel(x, y);
            // In a block that is not opaque, index 2 means transparent and index 0 means the
            // unmodified base colour; indices 1 and 3 keep the large step.
            if (punchThrough && !opaque && index == 2)
            {
                WriteTransparentBlack(pixel);
                continue;
            }
            // With table 0, indices 0 to 3 of an opaque block give +2, +8, -2 and -8.
            int modifier = modifiers[index & 1];
            if ((index & 1) == 0 && punchThrough && !opaque)
                modifier = 0;
            if (index & 2)
                modifier = -modifier;
            WritePixel(pixel, {base.r + modifier, base.g + modifier, base.b + modifier}, 255);
        }
}

void DecodePaintColours(uint64_t block, const RGB (&paint)[4], bool punchThrough, bool opaque,
                        const BlockTarget& target)
{
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
        {
            const int index = PixelIndex(block, x, y);
            if (punchThrough && !opaque && index == 2)
                WriteTransparentBlack(target.Pixel(x, y));
            else
                WritePixel(target.Pixel(x, y), paint[index], 255);
        }
}

RGB Offset(RGB c, int d)
{
    return {c.r + d, c.g + d, c.b + d};
}

// Red skips bits 63 to 61 and bit 58. Those are left free to push the red sum out of range, which
// is how a block selects this mode.
void DecodeTMode(uint64_t block, bool punchThrough, bool opaque, const BlockTarget& target)
{
    const RGB c1 = {Extend4((Bits(block, 60, 59) << 2) | Bits(block, 57, 56)), Extend4(Bits(block, 55, 52)),
                    Extend4(Bits(block, 51, 48))};
    const RGB c2 = {Extend4(Bits(block, 47, 44)), Extend4(Bits(block, 43, 40)), Extend4(Bits(block, 39, 36))};
    // Bit 33 is passed over because it is the differential or opaque flag. Bits 35 and 34 holding
    // 2 with bit 32 set give index 5, a distance of 32.
    const int d = kDistanceTable[(Bits(block, 35, 34) << 1) | Bits(block, 32, 32)];
    const RGB paint[4] = {c1, Offset(c2, d), c2, Offset(c2, -d)};
    DecodePaintColours(block, paint, punchThrough, opaque, target);
}

void DecodeHMode(uint64_t block, bool punchThrough, bool opaque, const BlockTarget& target)
{
    const int r1 = Bits(block, 62, 59);
    const int g1 = (Bits(block, 58, 56) << 1) | Bits(block, 52, 52);
    const int b1 = (Bits(block, 51, 51) << 3) | Bits(block, 49, 47);
    const int r2 = Bits(block, 46, 43);
    const int g2 = Bits(block, 42, 39);
    const int b2 = Bits(block, 38, 35);
    // The order of the two colours carries the lowest bit of the distance index, so swapping them
    // changes the distance unless they are equal. With bit 34 set, bit 32 clear and the first
    // colour larger, the index is 4 + 1 = 5.
    const bool firstNotSmaller = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2);
    const int d =
        kDistanceTable[(Bits(block, 34, 34) << 2) | (Bits(block, 32, 32) << 1) | (firstNotSmaller ? 1 : 0)];
    const RGB c1 = {Extend4(r1), Extend4(g1), Extend4(b1)};
    const RGB c2 = {Extend4(r2), Extend4(g2), Extend4(b2)};
    const RGB paint[4] = {Offset(c1, d), Offset(c1, -d), Offset(c2, d), Offset(c2, -d)};
    DecodePaintColours(block, paint, punchThrough, opaque, target);
}

// The bits that hold pixel indices in other modes hold colours here, so no pixel can be marked
// transparent and alpha is 255 in both layouts.
void DecodePlanar(uint64_t block, const BlockTarget& target)
{
    const RGB o = {Extend6(Bits(block, 62, 57)), Extend7((Bits(block, 56, 56) << 6) | Bits(block, 54, 49)),
                   Extend6((Bits(block, 48, 48) << 5) | (Bits(block, 44, 43) << 3) | Bits(block, 41, 39))};
    const RGB h = {Extend6((Bits(block, 38, 34) << 1) | Bits(block, 32, 32)), Extend7(Bits(block, 31, 25)),
                   Extend6(Bits(block, 24, 19))};
    const RGB v = {Extend6(Bits(block, 18, 13)), Extend7(Bits(block, 12, 6)), Extend6(Bits(block, 5, 0))};
    // Interpolates in quarters with rounding: origin 0 and horizontal 100 give (100 + 2) >> 2 = 25
    // at x = 1. The horizontal and vertical colours belong to x = 4 and y = 4, just outside the
    // block. Results may overshoot: origin 255 with both others 0 gives -127 at (3, 3), which
    // WritePixel clamps to 0.
    const auto at = [](int x, int y, int origin, int horizontal, int vertical)
    { return (x * (horizontal - origin) + y * (vertical - origin) + 4 * origin + 2) >> 2; };
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            WritePixel(target.Pixel(x, y),
                       {at(x, y, o.r, h.r, v.r), at(x, y, o.g, h.g, v.g), at(x, y, o.b, h.b, v.b)}, 255);
}

// In the punch-through layout the differential bit is the opaque bit and
// every block is read as differential, T, H or planar.
void DecodeColourBlock(const uint8_t* bytes, bool punchThrough, const BlockTarget& target)
{
    const uint64_t block = ReadBigEndian64(bytes);
    const bool differentialBit = (block >> 33) & 1;
    if (!punchThrough && !differentialBit)
    {
        // Without the differential bit both base colours are stored in full, four bits per
        // channel.
        const RGB base1 = {Extend4(Bits(block, 63, 60)), Extend4(Bits(block, 55, 52)),
                           Extend4(Bits(block, 47, 44))};
        const RGB base2 = {Extend4(Bits(block, 59, 56)), Extend4(Bits(block, 51, 48)),
                           Extend4(Bits(block, 43, 40))};
        DecodeSubBlocks(block, base1, base2, false, true, target);
        return;
    }
    const bool opaque = !punchThrough || differentialBit;
    const int r = Bits(block, 63, 59), g = Bits(block, 55, 51), b = Bits(block, 47, 43);
    const int r2 = r + SignExtend3(Bits(block, 58, 56));
    const int g2 = g + SignExtend3(Bits(block, 50, 48));
    const int b2 = b + SignExtend3(Bits(block, 42, 40));
    // A sum outside 0 to 31 is a mode signal, not an error. The order of the tests matters, as the
    // first channel out of range decides: red 30 with a difference of 3 gives 33 and selects T
    // mode, whatever green and blue hold.
    if (r2 < 0 || r2 > 31)
        DecodeTMode(block, punchThrough, opaque, target);
    else if (g2 < 0 || g2 > 31)
        DecodeHMode(block, punchThrough, opaque, target);
    else if (b2 < 0 || b2 > 31)
        DecodePlanar(block, target);
    else
        DecodeSubBlocks(block, {Extend5(r), Extend5(g), Extend5(b)}, {Extend5(r2), Extend5(g2), Extend5(b2)},
                        punchThrough, opaque, target);
}

void DecodeAlphaBlock(const uint8_t* bytes, const BlockTarget& target)
{
    const uint64_t block = ReadBigEndian64(bytes);
    const int base = Bits(block, 63, 56);
    const int multiplier = Bits(block, 55, 52);
    const int* modifiers = kAlphaModifierTable[Bits(block, 51, 48)];
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
        {
            // Indices run down from the top, column by column: pixel (0, 0) uses bits 47 to 45 and
            // pixel (3, 3) bits 2 to 0.
            const int index = Bits(block, 47 - 3 * (x * 4 + y), 45 - 3 * (x * 4 + y));
            // Base 100, multiplier 3 and table row 0 give 100 - 45 = 55 for index 3 and 100 + 42 =
            // 142 for index 7. A multiplier of 0 leaves the base everywhere.
            target.Pixel(x, y)[3] = Clamp255(base + modifiers[index] * multiplier);
        }
}

enum class Variant
{
    kOpaque,
    kPunchThrough,
    kRGBA8,
};

bool DecodeBlocks(Variant variant, uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width,
                  int height, int outputWidth, int outputHeight)
{
    // An empty level or output counts as fully decoded.
    if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return true;
    const size_t bytesPerBlock = variant == Variant::kRGBA8 ? 16 : 8;
    const int blocksPerRow = (width + 3) / 4;
    const int blockRows = (height + 3) / 4;
    const size_t stride = size_t(outputWidth) * 4;
    size_t offset = 0;
    for (int row = 0; row < blockRows; ++row)
        for (int column = 0; column < blocksPerRow; ++column, offset += bytesPerBlock)
        {
            // The first test keeps the unsigned subtraction from wrapping. Both run before
            // clipping, so missing data is reported even for a block outside the output.
            if (blockBytes < bytesPerBlock || offset > blockBytes - bytesPerBlock)
                return false;
            // With an output 6 pixels wide, column 1 gets a width of 2 and column 2 gets -2, which
            // is skipped while the loop still advances the offset.
            const int rectWidth = std::min(4, outputWidth - 4 * column);
            const int rectHeight = std::min(4, outputHeight - 4 * row);
            if (rectWidth <= 0 || rectHeight <= 0)
                continue;
            const BlockTarget target = {output + size_t(row) * 4 * stride + size_t(column) * 16, int(stride),
                                        rectWidth, rectHeight};
            const uint8_t* block = blocks + offset;
            if (variant == Variant::kRGBA8)
            {
                // Colour must come first: it writes alpha 255 to each pixel, which the alpha block
                // then replaces.
                DecodeColourBlock(block + 8, false, target);
                DecodeAlphaBlock(block, target);
            }
            else
                DecodeColourBlock(block, variant == Variant::kPunchThrough, target);
        }
    return true;
}
} // namespace

// ETC1 data can share this path because a valid ETC1 block keeps its colour sums within 0 to 31
// and so never selects the T, H or planar mode.
bool DecodeETCImage(uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width, int height,
                    int outputWidth, int outputHeight)
{
    return DecodeBlocks(Variant::kOpaque, output, blocks, blockBytes, width, height, outputWidth,
                        outputHeight);
}

bool DecodeETC2PunchThroughImage(uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width,
                                 int height, int outputWidth, int outputHeight)
{
    return DecodeBlocks(Variant::kPunchThrough, output, blocks, blockBytes, width, height, outputWidth,
                        outputHeight);
}

// Each block takes 16 bytes, so an 8x8 level needs 64 where the other two variants need 32.
bool DecodeETC2RGBA8Image(uint8_t* output, const uint8_t* blocks, size_t blockBytes, int width, int height,
                          int outputWidth, int outputHeight)
{
    return DecodeBlocks(Variant::kRGBA8, output, blocks, blockBytes, width, height, outputWidth,
                        outputHeight);
}
