/*
 * Turns a stack of layers into float RGBA pixels, and handles the later steps of rounding to bytes
 * and adding mip levels. PaintOutput resolves each layer's operands once, then has PaintLayer
 * compute every layer's colour at each pixel centre and multiplies the colours together. No state
 * outlives a call. AppendMipChain works on bytes, so quantizing comes before it.
 */
#include "platform/texkit/KitRender.h"

#include <algorithm>
#include <cmath>

namespace texkit
{
namespace
{
float OperandValue(const Operand& operand, const InputValues& values)
{
    if (operand.input.empty())
        return operand.number;
    const auto found = values.find(operand.input);
    return found == values.end() ? 0.0f : found->second[static_cast<size_t>(operand.component)];
}

// A layer with its operands read once, before the pixel walk.
struct ResolvedLayer
{
    LayerKind kind;
    bool vertical;
    // Slots depend on the kind: Fill uses 0-3, Gradient 0-3 and 4-7, Checker and Noise a cell
    // count in 0 and two colours in 1-4 and 5-8.
    float v[9];
    // Points into the caller's image map, which must outlive this layer; null when there is no
    // usable picture.
    const InputImage* image;
};

// The texel under (u, v), the nearest one.
void SampleImage(const InputImage& image, float u, float v, float* colour)
{
    // Truncation picks the column: width 4 and u 0.6 give 2.4, so 2. The min keeps u = 1 on the
    // last column; the width must be positive.
    const int x = std::min(image.width - 1, static_cast<int>(u * static_cast<float>(image.width)));
    const int y = std::min(image.height - 1, static_cast<int>(v * static_cast<float>(image.height)));
    const uint8_t* texel =
        &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                      4];
    for (int c = 0; c < 4; ++c)
        colour[c] = static_cast<float>(texel[c]) / 255.0f;
}

uint32_t MixBits(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

float LatticeValue(uint32_t seed, int x, int y)
{
    const uint32_t h = MixBits(seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                               static_cast<uint32_t>(y) * 0xC2B2AE3Du);
    // The upper 24 bits fit a float exactly, so the result stays in [0, 1) and cannot round up to
    // 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

int CellCount(float value)
{
    // Written as a negation so that NaN also gives 1. The result is never zero, which the modulo
    // in Noise relies on, and the cap comes before the cast because a float beyond int range has
    // no defined conversion.
    if (!(value >= 1.0f))
        return 1;
    return static_cast<int>(std::min(value, 4096.0f));
}

// Value noise over a wrapped lattice, so the picture tiles.
float Noise(uint32_t seed, int cells, float u, float v)
{
    const float fx = u * static_cast<float>(cells);
    const float fy = v * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix);
    float ty = fy - static_cast<float>(iy);
    // Eases the fraction so the slope is zero at the lattice lines and cells join without creases:
    // 0.25 becomes 0.0625 * 2.5 = 0.15625.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const int x0 = ix % cells;
    const int y0 = iy % cells;
    // The last cell borrows the first lattice point as its far corner: with 4 cells, x0 = 3 gives
    // x1 = 0.
    const int x1 = (x0 + 1) % cells;
    const int y1 = (y0 + 1) % cells;
    const float bottom =
        LatticeValue(seed, x0, y0) + (LatticeValue(seed, x1, y0) - LatticeValue(seed, x0, y0)) * tx;
    const float top =
        LatticeValue(seed, x0, y1) + (LatticeValue(seed, x1, y1) - LatticeValue(seed, x0, y1)) * tx;
    return bottom + (top - bottom) * ty;
}

void Mix(const float* from, const float* to, float t, float* colour)
{
    for (int c = 0; c < 4; ++c)
        colour[c] = from[c] + (to[c] - from[c]) * t;
}

void PaintLayer(const ResolvedLayer& layer, uint32_t seed, float u, float v, float* colour)
{
    switch (layer.kind)
    {
    case LayerKind::Fill:
        std::copy(layer.v, layer.v + 4, colour);
        return;
    case LayerKind::Gradient:
        Mix(layer.v, layer.v + 4, layer.vertical ? v : u, colour);
        return;
    case LayerKind::Checker:
    {
        const int cells = CellCount(layer.v[0]);
        const int cx = static_cast<int>(u * static_cast<float>(cells));
        const int cy = static_cast<int>(v * static_cast<float>(cells));
        // An even sum of column and row takes the first colour. With 2 cells, (0.75, 0.25) lies in
        // column 1, row 0, so it takes the second.
        const float* pick = ((cx + cy) & 1) == 0 ? layer.v + 1 : layer.v + 5;
        std::copy(pick, pick + 4, colour);
        return;
    }
    case LayerKind::Noise:
        Mix(layer.v + 1, layer.v + 5, Noise(seed, CellCount(layer.v[0]), u, v), colour);
        return;
    case LayerKind::Image:
        if (layer.image != nullptr)
            SampleImage(*layer.image, u, v, colour);
        else
            std::fill(colour, colour + 4, 0.0f);
        return;
    }
}
} // namespace

InputValues DefaultInputValues(const Graph& graph)
{
    InputValues values;
    for (const Input& input : graph.inputs)
        values[input.name] = {input.value[0], input.value[1], input.value[2], input.value[3]};
    return values;
}

std::vector<float> PaintOutput(const Output& output, const InputValues& values, const InputImages& images,
                               int width, int height)
{
    std::vector<ResolvedLayer> layers;
    for (const Layer& layer : output.layers)
    {
        // The empty braces zero all nine values, so an operand the layer lacks reads as 0.
        ResolvedLayer resolved{layer.kind, layer.vertical, {}, nullptr};
        if (layer.kind == LayerKind::Image && !layer.operands.empty())
        {
            const auto image = images.find(layer.operands[0].input);
            if (image != images.end() && image->second.width > 0 && image->second.height > 0)
                resolved.image = &image->second;
        }
        for (size_t i = 0; i < layer.operands.size() && i < 9; ++i)
            resolved.v[i] = OperandValue(layer.operands[i], values);
        layers.push_back(resolved);
    }
    const auto seedValue = values.find("$randomseed");
    const float seedFloat = seedValue == values.end() ? 0.0f : seedValue->second[0];
    // The range test also turns NaN into 0. Going through int32 gives negative seeds a defined
    // wrap: -1.0 becomes 0xFFFFFFFF, where a direct cast to unsigned would be undefined. Fractions
    // are cut, so 3.7 seeds like 3.
    const uint32_t seed =
        std::fabs(seedFloat) < 2147483648.0f ? static_cast<uint32_t>(static_cast<int32_t>(seedFloat)) : 0;

    std::vector<float> colours(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            float* colour =
                &colours[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            for (size_t i = 0; i < layers.size(); ++i)
            {
                float layerColour[4];
                PaintLayer(layers[i], seed, u, v, layerColour);
                // The first layer must replace the buffer's initial zero, since multiplying into
                // it would leave 0. Later layers scale the result, alpha included: 0.5 then 0.5
                // gives 0.25.
                for (int c = 0; c < 4; ++c)
                    colour[c] = i == 0 ? layerColour[c] : colour[c] * layerColour[c];
            }
        }
    return colours;
}

uint8_t QuantizeChannel(float value)
{
    // The negated test sends NaN to 0 along with negatives. In between, values round to nearest:
    // 0.5 gives 127.5, so 128.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(std::lround(value * 255.0f));
}

// Counts the full-size level too: 8 x 2 has longer sides 8, 4, 2, 1, so 4 levels.
int MipLevelCount(int width, int height)
{
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side >>= 1)
        ++levels;
    return levels;
}

// Averages each level from the one before it. On entry `pixels` must hold just the first level,
// since reading starts at offset 0 and each new level begins at the current end. A 4 x 2 picture
// grows from 32 bytes by 8 and 4 to 44.
void AppendMipChain(std::vector<uint8_t>& pixels, int width, int height)
{
    size_t levelStart = 0;
    while (width > 1 || height > 1)
    {
        const int nextWidth = std::max(1, width / 2);
        const int nextHeight = std::max(1, height / 2);
        const size_t nextStart = pixels.size();
        // Resizing can move the buffer, so texels are addressed by offset, not by pointers kept
        // across levels.
        pixels.resize(nextStart + static_cast<size_t>(nextWidth) * static_cast<size_t>(nextHeight) * 4);
        for (int y = 0; y < nextHeight; ++y)
            for (int x = 0; x < nextWidth; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    // The 2 x 2 block above (1 x 2 or 2 x 1 where a side is already 1).
                    unsigned sum = 0;
                    unsigned count = 0;
                    for (int dy = 0; dy < (height > 1 ? 2 : 1); ++dy)
                        for (int dx = 0; dx < (width > 1 ? 2 : 1); ++dx)
                        {
                            const size_t sx = static_cast<size_t>(std::min(width - 1, x * 2 + dx));
                            const size_t sy = static_cast<size_t>(std::min(height - 1, y * 2 + dy));
                            sum += pixels[levelStart + (sy * static_cast<size_t>(width) + sx) * 4 +
                                          static_cast<size_t>(c)];
                            ++count;
                        }
                    // Adding half the count rounds to nearest: 0, 0, 0 and 2 give (2 + 2) / 4 = 1
                    // instead of 0.
                    pixels[nextStart +
                           (static_cast<size_t>(y) * static_cast<size_t>(nextWidth) +
                            static_cast<size_t>(x)) *
                               4 +
                           static_cast<size_t>(c)] = static_cast<uint8_t>((sum + count / 2) / count);
                }
        levelStart = nextStart;
        width = nextWidth;
        height = nextHeight;
    }
}
} // namespace texkit
