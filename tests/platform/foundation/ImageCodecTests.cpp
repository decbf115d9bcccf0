/*
 * Encodes raw RGBA pixels to PNG and reads them back through a separate picture reader, so the
 * pixels, their row order and the size are checked together, along with the inputs that must be
 * refused.
 */
#include "platform/foundation/ImageCodec.h"

#include "tests/support/ShotPicture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
std::vector<uint8_t> Gradient(int32_t width, int32_t height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Red follows the column and green the row, so a flipped or swapped picture can't
            // compare equal. Products wrap at 256: column 16 gives 272, stored as 16.
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = static_cast<uint8_t>(x * 17);
            pixel[1] = static_cast<uint8_t>(y * 29);
            pixel[2] = static_cast<uint8_t>(x ^ y);
            pixel[3] = static_cast<uint8_t>(255 - x - y);
        }
    return rgba;
}

Picture ReadBack(const std::vector<uint8_t>& png)
{
    TemporaryFolder folder;
    const std::string path = folder / "picture.png";
    // The temporary stream closes the file at the end of this statement, before ReadPicture opens
    // it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    return ReadPicture(path);
}

TEST(ImageCodecTests, EncodedPixelsReadBackUnchangedTopRowFirst)
{
    struct Case
    {
        int32_t width, height;
    };
    // 7x3 and 3x7 hold equally many pixels, so mixing up width and height shows in the size.
    for (const Case c : {Case{1, 1}, Case{7, 3}, Case{3, 7}, Case{64, 2}})
    {
        const std::vector<uint8_t> rgba = Gradient(c.width, c.height);
        std::vector<uint8_t> png;
        ASSERT_TRUE(foundation::EncodePng(rgba.data(), c.width, c.height, png)) << c.width << "x" << c.height;
        const Picture picture = ReadBack(png);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.rgba, rgba) << c.width << "x" << c.height;
    }
}

TEST(ImageCodecTests, RefusesPicturesWithoutPixelsOrWithSidesOutOfRange)
{
    const std::vector<uint8_t> pixel(4, 9);
    struct Case
    {
        const uint8_t* rgba;
        int32_t width, height;
    };
    // The buffer holds a single pixel, so the oversized cases must be refused before any pixel is
    // read.
    const Case cases[] = {{nullptr, 1, 1},
                          {pixel.data(), 0, 1},
                          {pixel.data(), 1, 0},
                          {pixel.data(), -1, 1},
                          {pixel.data(), 1, -5},
                          {pixel.data(), foundation::kMaxImageSide + 1, 1},
                          {pixel.data(), 1, 2147483647}};
    for (const Case& c : cases)
    {
        // Starts with three bytes to show that a refusal empties the output and doesn't leave old
        // data behind.
        std::vector<uint8_t> png = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(foundation::EncodePng(c.rgba, c.width, c.height, png, &error)) << c.width << "x" << c.height;
        EXPECT_TRUE(png.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(ImageCodecTests, TheLargestSideEncodes)
{
    // One row exactly at the limit, the counterpart to the refused kMaxImageSide + 1.
    const std::vector<uint8_t> row(static_cast<size_t>(foundation::kMaxImageSide) * 4, 200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(foundation::EncodePng(row.data(), foundation::kMaxImageSide, 1, png));
    EXPECT_EQ(ReadBack(png).width, foundation::kMaxImageSide);
}
} // namespace
