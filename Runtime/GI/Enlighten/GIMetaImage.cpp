/*
 * Cleans up a meta image on the CPU after it is read back: empty texels are filled from covered
 * ones around them, then the image is shrunk. PostProcessMetaImage drives both steps on its own
 * copies, so the caller's texels stay unchanged. Dilation reads one buffer and writes another,
 * while halving works inside a single buffer.
 */
#include "Runtime/GI/Enlighten/GIMetaImage.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
constexpr int kChannels = 4;

void FillFromNeighbours(const uint8_t* source, uint8_t* destination, int width, int height, int x, int y,
                        const int32_t* idMap)
{
    // The texel at x, y is empty itself, so the alpha test below leaves it out of its own average.
    const int own = y * width + x;
    float weightedColour[3] = {0, 0, 0};
    float alphaSum = 0;
    int counted = 0;
    for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
        {
            const int neighbour = ny * width + nx;
            const uint8_t* texel = source + neighbour * kChannels;
            if (texel[3] == 0 || (idMap && idMap[neighbour] != idMap[own]))
                continue;
            const float alpha = texel[3] / 255.0f;
            for (int channel = 0; channel < 3; ++channel)
                weightedColour[channel] += alpha * (texel[channel] / 255.0f);
            alphaSum += alpha;
            ++counted;
        }
    // Without this return the divisions below would be by zero.
    if (counted == 0)
        return;
    uint8_t* out = destination + own * kChannels;
    // Dividing by the alpha sum keeps faint neighbours from pulling the colour. Red 200 at alpha
    // 255 and red 100 at alpha 51 give (200 + 100 * 0.2) / 1.2, stored as 183. Alpha is instead a
    // plain mean over the counted neighbours.
    for (int channel = 0; channel < 3; ++channel)
        out[channel] = static_cast<uint8_t>(weightedColour[channel] / alphaSum * 255.0f);
    out[3] = static_cast<uint8_t>(alphaSum / counted * 255.0f);
}
} // namespace

void DilateMetaImage(const uint8_t* source, uint8_t* destination, int width, int height, const int32_t* idMap)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* texel = source + (y * width + x) * kChannels;
            if (texel[3] != 0)
                std::memcpy(destination + (y * width + x) * kChannels, texel, kChannels);
            else
                FillFromNeighbours(source, destination, width, height, x, y, idMap);
        }
}

void DownsampleMetaImage(uint8_t* texels, int& width, int& height)
{
    // An odd last row or column is dropped: width 5 gives 2, and column 4 is never read.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    for (int y = 0; y < halfHeight; ++y)
        for (int x = 0; x < halfWidth; ++x)
            for (int channel = 0; channel < kChannels; ++channel)
            {
                auto at = [&](int sx, int sy) { return texels[(sy * width + sx) * kChannels + channel]; };
                const int sum =
                    at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                // Row y of the output lies at or before row 2y of the input,
                // so writing in place never overwrites a texel still to be read.
                texels[(y * halfWidth + x) * kChannels + channel] = static_cast<uint8_t>(sum / 4);
            }
    // Set only after the loop, because `at` reads width as the row stride of the input.
    width = halfWidth;
    height = halfHeight;
}

void PostProcessMetaImage(const uint8_t* texels, int width, int height, int dilations, int downsamples,
                          const int32_t* idMap, uint8_t* output)
{
    const size_t bytes = static_cast<size_t>(width) * height * kChannels;
    std::vector<uint8_t> current(texels, texels + bytes);
    std::vector<uint8_t> next(bytes, 0);
    // Dilation comes before halving because the id map has one entry per texel of the full size.
    // Each pass grows coverage by at most one texel, and the swap makes its result the next pass's
    // source.
    for (int pass = 0; pass < dilations; ++pass)
    {
        DilateMetaImage(current.data(), next.data(), width, height, idMap);
        std::swap(current, next);
    }
    for (int pass = 0; pass < downsamples; ++pass)
        DownsampleMetaImage(current.data(), width, height);
    std::memcpy(output, current.data(), static_cast<size_t>(width) * height * kChannels);
}
