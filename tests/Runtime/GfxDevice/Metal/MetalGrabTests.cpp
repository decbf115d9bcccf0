/*
 * Copies a rectangle between textures with EncodeGrabBlit and reads the destination back to see
 * which texels arrived. Source texels carry their own position and the destination starts with a
 * marker value, so both the origin and the width of the copy can be told from the bytes. The
 * function returns whether it encoded a copy; the bytes change after the buffer has been committed
 * and has completed.
 */
#include "Runtime/GfxDevice/Metal/MetalGrab.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace
{
using metalkit::PixelFormat;

class MetalGrabTest : public ::testing::Test
{
protected:
    std::shared_ptr<metalkit::Texture> MakeTexture(PixelFormat format, int width, int height)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        return device->newTextureWithDescriptor(d);
    }

    // Each texel of the source holds its own column and row.
    void NumberTexels(metalkit::Texture& texture)
    {
        std::vector<uint8_t> bytes;
        for (int row = 0; row < static_cast<int>(texture.height()); ++row)
            for (int column = 0; column < static_cast<int>(texture.width()); ++column)
                bytes.insert(bytes.end(), {static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0, 1});
        texture.replaceRegionmipmapLevelwithBytesbytesPerRow(
            metalkit::RegionMake2D(0, 0, texture.width(), texture.height()), 0, bytes.data(), texture.width() * 4);
    }

    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("grab device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
};

TEST_F(MetalGrabTest, RectanglesReachingPastEitherTextureAreCutToBoth)
{
    struct Case
    {
        const char* name;
        int destinationSize;
        int x, y, width, height;
        bool copies;
        uint8_t cornerColumn, cornerRow; // what lands at the destination's corner
        int copiedWidth;                 // columns of the destination that changed
    };
    // The start at -3 with width 5 spans columns -3 to 1; only 0 and 1 exist, so two columns land
    // at the destination's corner. A start at 6 with width 10 is cut at 8 and also leaves two.
    // With INT_MAX, adding the start of 4 would overflow an int, so the cut has to come out as 8 -
    // 4 = 4 without forming that sum.
    const Case cases[] = {
        {"inside both", 8, 2, 3, 4, 4, true, 2, 3, 4},
        {"past the source's edges", 8, 6, 6, 10, 10, true, 6, 6, 2},
        {"before the source's origin", 8, -3, -3, 5, 5, true, 0, 0, 2},
        {"larger than the destination", 3, 0, 0, 8, 8, true, 0, 0, 3},
        {"a size that would wrap", 8, 4, 4, INT_MAX, INT_MAX, true, 4, 4, 4},
        {"wholly outside the source", 8, 9, 0, 2, 2, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh textures for each case keep one copy's texels from being mistaken for the next
        // one's.
        auto source = MakeTexture(PixelFormat::RGBA8Unorm, 8, 8);
        NumberTexels(*source);
        auto destination = MakeTexture(PixelFormat::RGBA8Unorm, c.destinationSize, c.destinationSize);
        const std::vector<uint8_t> untouched(c.destinationSize * c.destinationSize * 4, 0xEE);
        destination->replaceRegionmipmapLevelwithBytesbytesPerRow(
            metalkit::RegionMake2D(0, 0, c.destinationSize, c.destinationSize), 0, untouched.data(),
            c.destinationSize * 4);

        auto buffer = queue->commandBuffer();
        EXPECT_EQ(EncodeGrabBlit(*buffer, source, destination, c.x, c.y, c.width, c.height), c.copies);
        buffer->commit();
        // Reading the texture before the buffer has completed could still show the marker bytes.
        buffer->waitUntilCompleted();
        EXPECT_TRUE(device->Validation().Errors().empty()) << "Metal refused the copy";

        std::vector<uint8_t> row(c.destinationSize * 4);
        destination->getBytesbytesPerRowfromRegionmipmapLevel(row.data(), row.size(),
                                                              metalkit::RegionMake2D(0, 0, c.destinationSize, 1), 0);
        // When nothing is copied the corner holds the marker, so there is no source position to
        // compare.
        if (c.copies)
        {
            EXPECT_EQ(row[0], c.cornerColumn);
            EXPECT_EQ(row[1], c.cornerRow);
        }
        // Columns below copiedWidth must have lost the marker and the rest must keep it. With a
        // width of 0 the whole row has to be untouched.
        for (int column = 0; column < c.destinationSize; ++column)
            EXPECT_EQ(row[column * 4 + 2] == 0xEE, column >= c.copiedWidth) << "column " << column;
    }
}

TEST_F(MetalGrabTest, DifferentFormatsAreNotBlitted)
{
    // Both textures are 4 by 4 and the rectangle fits, so the format alone can be the reason for
    // refusing. A blit copies raw texels and does not convert between 4 and 8 bytes per texel.
    auto buffer = queue->commandBuffer();
    EXPECT_FALSE(EncodeGrabBlit(*buffer, MakeTexture(PixelFormat::RGBA8Unorm, 4, 4),
                                MakeTexture(PixelFormat::RGBA16Float, 4, 4), 0, 0, 4, 4));
    // A null source gives false instead of being dereferenced.
    EXPECT_FALSE(EncodeGrabBlit(*buffer, nullptr, MakeTexture(PixelFormat::RGBA8Unorm, 4, 4), 0, 0, 4, 4));
}
} // namespace
