#include "Runtime/Textures/Decode/PVRTCDecode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace
{
struct BlockColor
{
    int r, g, b, a; // 5-bit colour, 4-bit alpha
};

// How the pixels of a block get their modulation weights.
enum class Modulation
{
    Stored,         // every pixel stores its own (4 bits per pixel, or 2-bit mode flag clear)
    Interpolated,   // 2 bits per pixel: the unstored pixels average their four neighbours
    HorizontalOnly, // ... their left and right neighbours
    VerticalOnly,   // ... the neighbours above and below
};

struct Block
{
    BlockColor first;  // colour A, weight 0
    BlockColor second; // colour B, weight 8
    uint32_t modulation;
    bool modeFlag;
    Modulation mode;
};

// In the 2-bit interpolated modes the low bit of pixel (0, 0) selects the
// horizontal- or vertical-only modes and the low bit of pixel (4, 2) which of
// the two; each of those pixels keeps one bit of weight (0 or 8), repeated
// into the bit it lent out so that every stored pixel reads as two bits.
Modulation TwoBitModulation(uint32_t& modulation, bool modeFlag)
{
    if (!modeFlag)
        return Modulation::Stored;
    Modulation mode = Modulation::Interpolated;
    constexpr uint32_t kCentreLow = 1u << 20, kCentreHigh = 1u << 21;
    if ((modulation & 1u) != 0)
    {
        mode = (modulation & kCentreLow) != 0 ? Modulation::VerticalOnly : Modulation::HorizontalOnly;
        modulation = (modulation & kCentreHigh) != 0 ? modulation | kCentreLow : modulation & ~kCentreLow;
    }
    modulation = (modulation & 2u) != 0 ? modulation | 1u : modulation & ~1u;
    return mode;
}

int Widen4To5(int value)
{
    return (value << 1) | (value >> 3);
}

int Widen3To5(int value)
{
    return (value << 2) | (value >> 1);
}

// The high half of the colour word: RGB 5:5:5 when opaque, else ARGB 3:4:4:4.
BlockColor UnpackSecond(uint32_t half)
{
    if ((half & 0x8000u) != 0)
        return {int(half >> 10) & 31, int(half >> 5) & 31, int(half) & 31, 15};
    return {Widen4To5(int(half >> 8) & 15), Widen4To5(int(half >> 4) & 15), Widen4To5(int(half) & 15),
            (int(half >> 12) & 7) << 1};
}

// The low half: bit 0 is the modulation-mode flag, so blue has a bit less.
BlockColor UnpackFirst(uint32_t half)
{
    if ((half & 0x8000u) != 0)
        return {int(half >> 10) & 31, int(half >> 5) & 31, Widen4To5(int(half >> 1) & 15), 15};
    return {Widen4To5(int(half >> 8) & 15), Widen4To5(int(half >> 4) & 15), Widen3To5(int(half >> 1) & 7),
            (int(half >> 12) & 7) << 1};
}

// Morton order over the shorter axis; the longer axis's remaining bits on top.
uint32_t TwiddledIndex(uint32_t blocksX, uint32_t blocksY, uint32_t x, uint32_t y)
{
    const uint32_t shorter = std::min(blocksX, blocksY);
    uint32_t index = 0;
    int shift = 0;
    for (uint32_t bit = 1; bit < shorter; bit <<= 1, ++shift)
    {
        if ((y & bit) != 0)
            index |= 1u << (2 * shift);
        if ((x & bit) != 0)
            index |= 2u << (2 * shift);
    }
    const uint32_t longer = blocksX > blocksY ? x : y;
    return index | ((longer >> shift) << (2 * shift));
}

class PVRTCLevel
{
public:
    PVRTCLevel(const uint8_t* data, int blocksX, int blocksY, bool twoBits)
        : m_BlocksX(blocksX), m_BlocksY(blocksY), m_BlockWidth(twoBits ? 8 : 4), m_TwoBits(twoBits),
          m_Blocks(static_cast<size_t>(blocksX) * blocksY)
    {
        for (int y = 0; y < blocksY; ++y)
            for (int x = 0; x < blocksX; ++x)
            {
                const uint8_t* bytes = data + size_t(TwiddledIndex(blocksX, blocksY, x, y)) * 8;
                uint32_t modulation, colors;
                memcpy(&modulation, bytes, 4);
                memcpy(&colors, bytes + 4, 4);
                const bool modeFlag = (colors & 1u) != 0;
                const Modulation mode = twoBits ? TwoBitModulation(modulation, modeFlag) : Modulation::Stored;
                m_Blocks[size_t(y) * blocksX + x] = {UnpackFirst(colors & 0xFFFFu),
                                                     UnpackSecond(colors >> 16), modulation, modeFlag, mode};
            }
    }

    int Width() const { return m_BlocksX * m_BlockWidth; }
    int Height() const { return m_BlocksY * kBlockHeight; }

    void DecodePixel(int x, int y, uint8_t* rgba) const
    {
        int first[4], second[4];
        Interpolate(x, y, &Block::first, first);
        Interpolate(x, y, &Block::second, second);
        bool punchThrough = false;
        const int weight = Weight(x, y, punchThrough);
        for (int c = 0; c < 4; ++c)
            rgba[c] = static_cast<uint8_t>((weight * (second[c] - first[c]) + 8 * first[c]) / 8);
        if (punchThrough)
            rgba[3] = 0;
    }

private:
    static constexpr int kBlockHeight = 4;

    const Block& BlockAt(int x, int y) const
    {
        const int bx = ((x % m_BlocksX) + m_BlocksX) % m_BlocksX;
        const int by = ((y % m_BlocksY) + m_BlocksY) % m_BlocksY;
        return m_Blocks[size_t(by) * m_BlocksX + bx];
    }

    static int FloorDiv(int value, int divisor)
    {
        return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
    }

    // One colour bilinearly between the centres of the four blocks around the
    // pixel, widened to 8 bits.
    void Interpolate(int x, int y, BlockColor Block::*color, int out[4]) const
    {
        const int px = x - m_BlockWidth / 2;
        const int py = y - kBlockHeight / 2;
        const int bx = FloorDiv(px, m_BlockWidth);
        const int by = FloorDiv(py, kBlockHeight);
        const int u = px - bx * m_BlockWidth;
        const int v = py - by * kBlockHeight;
        const BlockColor& p = BlockAt(bx, by).*color;
        const BlockColor& q = BlockAt(bx + 1, by).*color;
        const BlockColor& r = BlockAt(bx, by + 1).*color;
        const BlockColor& s = BlockAt(bx + 1, by + 1).*color;
        const int wp = (m_BlockWidth - u) * (kBlockHeight - v), wq = u * (kBlockHeight - v);
        const int wr = (m_BlockWidth - u) * v, ws = u * v;
        const int scale = m_BlockWidth * kBlockHeight;
        const int channels[4][4] = {
            {p.r, q.r, r.r, s.r}, {p.g, q.g, r.g, s.g}, {p.b, q.b, r.b, s.b}, {p.a, q.a, r.a, s.a}};
        for (int c = 0; c < 4; ++c)
        {
            const int sum =
                channels[c][0] * wp + channels[c][1] * wq + channels[c][2] * wr + channels[c][3] * ws;
            const int widened = sum * (c == 3 ? 16 : 8) / scale;
            out[c] = std::min(widened + (widened >> (c == 3 ? 4 : 5)), 255);
        }
    }

    // The modulation weight of a pixel, 0 to 8.
    int Weight(int x, int y, bool& punchThrough) const
    {
        static constexpr int kWeights[4] = {0, 3, 5, 8};
        const Block& block = BlockAt(FloorDiv(x, m_BlockWidth), FloorDiv(y, kBlockHeight));
        const int lx = x - FloorDiv(x, m_BlockWidth) * m_BlockWidth;
        const int ly = y - FloorDiv(y, kBlockHeight) * kBlockHeight;
        if (!m_TwoBits)
        {
            const int value = int(block.modulation >> (2 * (ly * 4 + lx))) & 3;
            if (!block.modeFlag)
                return kWeights[value];
            punchThrough = value == 2;
            return value == 0 ? 0 : value == 3 ? 8 : 4;
        }
        if (block.mode == Modulation::Stored)
            return ((block.modulation >> (ly * 8 + lx)) & 1u) != 0 ? 8 : 0;
        // Half the pixels (a checkerboard) store two bits; the others take the
        // mean of their stored neighbours, which may lie in the next block.
        if (((lx + ly) & 1) == 0)
            return kWeights[int(block.modulation >> (2 * ((ly * 8 + lx) / 2))) & 3];
        const int horizontal = NeighbourWeight(x - 1, y) + NeighbourWeight(x + 1, y);
        const int vertical = NeighbourWeight(x, y - 1) + NeighbourWeight(x, y + 1);
        switch (block.mode)
        {
        case Modulation::HorizontalOnly:
            return (horizontal + 1) / 2;
        case Modulation::VerticalOnly:
            return (vertical + 1) / 2;
        default:
            return (horizontal + vertical + 2) / 4;
        }
    }

    // The weight of a pixel next to an unstored one, wrapping around the level.
    int NeighbourWeight(int x, int y) const
    {
        const int wrapWidth = Width(), wrapHeight = Height();
        bool unused = false;
        return Weight((x + wrapWidth) % wrapWidth, (y + wrapHeight) % wrapHeight, unused);
    }

    int m_BlocksX;
    int m_BlocksY;
    int m_BlockWidth;
    bool m_TwoBits;
    std::vector<Block> m_Blocks;
};
} // namespace

bool DecodePVRTCImage(uint8_t* output, const uint8_t* data, size_t dataBytes, int width, int height,
                      bool twoBitsPerPixel, int outputWidth, int outputHeight)
{
    if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return false;
    const int blockWidth = twoBitsPerPixel ? 8 : 4;
    const int blocksX = std::max(2, width / blockWidth);
    const int blocksY = std::max(2, height / 4);
    // Block addressing interleaves coordinate bits, which needs power-of-two counts.
    if (!std::has_single_bit(static_cast<uint32_t>(blocksX)) ||
        !std::has_single_bit(static_cast<uint32_t>(blocksY)) ||
        size_t(blocksX) * size_t(blocksY) * 8 > dataBytes)
        return false;
    // A side the grid does not cover is not a PVRTC level.
    if (blocksX * blockWidth < width || blocksY * 4 < height)
        return false;
    const PVRTCLevel level(data, blocksX, blocksY, twoBitsPerPixel);
    const int decodedWidth = std::min(width, outputWidth);
    const int decodedHeight = std::min(height, outputHeight);
    for (int y = 0; y < decodedHeight; ++y)
        for (int x = 0; x < decodedWidth; ++x)
            level.DecodePixel(x, y, output + (size_t(y) * outputWidth + x) * 4);
    return true;
}
