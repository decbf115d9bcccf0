#include "Runtime/GI/Enlighten/GIMetaImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using Texel = std::array<int, 4>;

// A 3 x 3 image, empty but for an opaque red texel at (0, 0) and a faint
// blue one beside it at (1, 0).
std::vector<uint8_t> RedAndFaintBlue()
{
    std::vector<uint8_t> texels(3 * 3 * 4, 0);
    const uint8_t red[4] = {255, 0, 0, 255};
    const uint8_t faintBlue[4] = {0, 0, 255, 51};
    std::copy(red, red + 4, texels.begin());
    std::copy(faintBlue, faintBlue + 4, texels.begin() + 4);
    return texels;
}

Texel At(const std::vector<uint8_t>& texels, int width, int x, int y)
{
    const uint8_t* texel = &texels[(y * width + x) * 4];
    return {texel[0], texel[1], texel[2], texel[3]};
}

void ExpectNear(const Texel& actual, const Texel& expected)
{
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1) << "channel " << channel;
}

TEST(MetaImage, ADilationFillsEmptyTexelsFromCoveredNeighboursWeightedByAlpha)
{
    const std::vector<uint8_t> source = RedAndFaintBlue();
    std::vector<uint8_t> once(source.size(), 0);
    DilateMetaImage(source.data(), once.data(), 3, 3, nullptr);
    struct Case
    {
        int x, y;
        Texel expected;
    };
    // Alphas 1 and 0.2: red 1 / 1.2 and blue 0.2 / 1.2 of full, alpha their mean.
    const Case cases[] = {
        {0, 0, {255, 0, 0, 255}},                             // covered texels are kept
        {1, 0, {0, 0, 255, 51}},   {0, 1, {212, 0, 42, 153}}, // border: its six neighbours hold both
        {2, 0, {0, 0, 255, 51}},                              // corner: only the faint blue is near
        {1, 1, {212, 0, 42, 153}},                            // inner: its nine hold both
        {2, 2, {0, 0, 0, 0}},                                 // nothing covered within reach yet
        {0, 2, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        ExpectNear(At(once, 3, c.x, c.y), c.expected);
    }

    std::vector<uint8_t> twice(source.size(), 0);
    DilateMetaImage(once.data(), twice.data(), 3, 3, nullptr);
    EXPECT_NE(At(twice, 3, 2, 2)[3], 0) << "the second pass reaches the far corner";
}

TEST(MetaImage, WithAnIdMapColourStaysWithinItsId)
{
    // Column 0 belongs to id 1, the rest to id 2.
    const int32_t ids[9] = {1, 2, 2, 1, 2, 2, 1, 2, 2};
    const std::vector<uint8_t> source = RedAndFaintBlue();
    std::vector<uint8_t> dilated(source.size(), 0);
    DilateMetaImage(source.data(), dilated.data(), 3, 3, ids);
    ExpectNear(At(dilated, 3, 0, 1), {255, 0, 0, 255});
    ExpectNear(At(dilated, 3, 1, 1), {0, 0, 255, 51});
    ExpectNear(At(dilated, 3, 2, 1), {0, 0, 255, 51});
}

TEST(MetaImage, DownsamplingAveragesBlocksTruncatedAndEachDilationStartsFromTheLast)
{
    // 4 x 2: two blocks, (1, 2, 3, 5) in every channel of the first, all 255
    // in the second.
    std::vector<uint8_t> texels(4 * 2 * 4, 255);
    const uint8_t firstBlock[4] = {1, 2, 3, 5};
    const int positions[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int channel = 0; channel < 4; ++channel)
            texels[(positions[i][1] * 4 + positions[i][0]) * 4 + channel] = firstBlock[i];
    int width = 4, height = 2;
    std::vector<uint8_t> halved = texels;
    DownsampleMetaImage(halved.data(), width, height);
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 1);
    EXPECT_EQ(At(halved, 2, 0, 0), (Texel{2, 2, 2, 2})) << "11 / 4";
    EXPECT_EQ(At(halved, 2, 1, 0), (Texel{255, 255, 255, 255}));

    // Two dilations reach the far corner only when the second reads what the
    // first wrote.
    const std::vector<uint8_t> source = RedAndFaintBlue();
    std::vector<uint8_t> once(source.size(), 0), twice(source.size(), 0), output(source.size(), 0xEE);
    DilateMetaImage(source.data(), once.data(), 3, 3, nullptr);
    DilateMetaImage(once.data(), twice.data(), 3, 3, nullptr);
    PostProcessMetaImage(source.data(), 3, 3, 2, 0, nullptr, output.data());
    EXPECT_EQ(output, twice);
}
} // namespace
