/*
 * Checks the path from a Metal texture back to engine pixels: which rows and columns a region
 * covers, which engine format the bytes are labelled with, and what a clear leaves behind. The
 * fixture uploads a texture whose bytes spell out their own position, so one wrong row or column
 * shows up as a wrong value. The last test renders into that same texture, and its pass has to be
 * committed and waited for before the pixels are read.
 */
#include "Runtime/GfxDevice/Metal/MetalReadback.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/TextureFormat.h"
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

// A 4 x 4 RGBA texture whose pixel at Metal row r, column c holds (r, c, 7, 9).
class MetalReadbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = PixelFormat::RGBA8Unorm;
        d.width = kSize;
        d.height = kSize;
        texture = device->newTextureWithDescriptor(d);
        std::vector<uint8_t> bytes;
        for (int row = 0; row < kSize; ++row)
            for (int column = 0; column < kSize; ++column)
                bytes.insert(bytes.end(), {static_cast<uint8_t>(row), static_cast<uint8_t>(column), 7, 9});
        texture->replaceRegionmipmapLevelwithBytesbytesPerRow(metalkit::RegionMake2D(0, 0, kSize, kSize), 0,
                                                              bytes.data(), kSize * 4);
    }

    static constexpr int kSize = 4;
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("readback device");
    std::shared_ptr<metalkit::Texture> texture;
};

TEST_F(MetalReadbackTest, RowsCountFromTheBottomOfTheSurface)
{
    // Regions are given with y counted upwards: y 0 with height 1 is Metal row 3, so the first
    // byte, which holds the Metal row, must be 3.
    MetalReadback bottomRow = ReadBackTextureRegion(*texture, 0, 0, kSize, 1);
    ASSERT_EQ(bottomRow.height, 1);
    EXPECT_EQ(bottomRow.format, kTexFormatRGBA32);
    EXPECT_EQ(bottomRow.pixels[0], kSize - 1) << "Metal's last row is the engine's row 0";

    MetalReadback whole = ReadBackTextureRegion(*texture, 0, 0, kSize, kSize);
    // Steps by the returned rowBytes rather than by an assumed stride. Image row 0 starts with 3
    // and image row 3 with 0.
    for (int row = 0; row < kSize; ++row)
        EXPECT_EQ(whole.pixels[row * whole.rowBytes], kSize - 1 - row) << "image row " << row;
}

TEST_F(MetalReadbackTest, RectanglesReachingPastTheSurfaceAreCutToIt)
{
    struct Case
    {
        const char* name;
        int x, y, width, height;
        int expectWidth, expectHeight;
        int firstMetalRow, firstColumn; // of the bottom-left pixel read
    };
    // The requested span is intersected with 0..3 on both axes. From -2 with size 4 only 0 and 1
    // survive, so the size is 2 and the read starts at engine row 0, Metal row 3. From 1 with
    // INT_MAX, 3 remain, although 1 + INT_MAX does not fit an int; engine row 1 is Metal row 2.
    const Case cases[] = {
        {"below and left of the origin", -2, -2, 4, 4, 2, 2, 3, 0},
        {"past the right and top edges", 3, 3, 10, 10, 1, 1, 0, 3},
        {"a size that would wrap", 1, 1, INT_MAX, INT_MAX, 3, 3, 2, 1},
        {"wholly outside", 5, 0, 2, 2, 0, 0, 0, 0},
        {"negative size", 1, 1, -3, 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MetalReadback read = ReadBackTextureRegion(*texture, c.x, c.y, c.width, c.height);
        EXPECT_EQ(read.width, c.expectWidth);
        EXPECT_EQ(read.height, c.expectHeight);
        // The first two bytes exist only when something was read; an empty result must carry no
        // pixels at all.
        if (c.expectWidth > 0)
        {
            ASSERT_GE(read.pixels.size(), 2u);
            EXPECT_EQ(read.pixels[0], c.firstMetalRow);
            EXPECT_EQ(read.pixels[1], c.firstColumn);
        }
        else
        {
            EXPECT_TRUE(read.pixels.empty());
        }
    }
    EXPECT_TRUE(device->Validation().Errors().empty()) << "no region Metal would refuse was asked for";
}

TEST_F(MetalReadbackTest, FormatsWithoutAnEngineTwinReadAsBgra)
{
    // The last entry is the fallback: RGB10A2Unorm is reported as BGRA32, just like a real BGRA8
    // texture. The sRGB variant shares the label of its linear form.
    const std::pair<PixelFormat, int32_t> cases[] = {
        {PixelFormat::RGBA8Unorm_sRGB, kTexFormatRGBA32}, {PixelFormat::RGBA16Float, kTexFormatRGBAHalf},
        {PixelFormat::RGBA32Float, kTexFormatRGBAFloat},   {PixelFormat::BGRA8Unorm, kTexFormatBGRA32},
        {PixelFormat::RGB10A2Unorm, kTexFormatBGRA32},
    };
    for (const auto& [metal, engine] : cases)
        EXPECT_EQ(EngineFormatForReadback(metal), engine) << static_cast<int>(metal);
}

TEST_F(MetalReadbackTest, AClearedPassReadsBackAsItsClearColourOnceCommitted)
{
    RenderSurfaceMetal color{};
    color.width = color.height = kSize;
    color.samples = 1;
    color.colorSurface = 1;
    color.texture = texture;
    // Empty back surfaces are enough here, because the targets are chosen explicitly before the
    // pass begins.
    RenderSurfaceMetal backColor{}, backDepth{};
    MetalRenderPasses passes{backColor, backDepth};
    auto queue = device->newCommandQueue();
    passes.SetCommandBuffer(queue->commandBuffer());
    RenderTargetSetup setup{};
    setup.color[0] = &color;
    setup.colorCount = 1;
    passes.SetTargets(setup);
    MetalPassClear clear;
    clear.flags = kMetalClearColor;
    clear.color[0] = 1.0f;
    clear.color[3] = 1.0f;
    passes.BeginPass(clear);
    // No draw is recorded, so the clear alone must reach the texture. Waiting matters: the bytes
    // are read on the CPU straight afterwards.
    passes.CommitAndWait();
    EXPECT_EQ(passes.CommandBuffer(), nullptr);
    // Committing keeps the targets selected, whereas EndPass leaves the state at Ended.
    EXPECT_EQ(passes.PassState(), MetalRenderPasses::State::TargetsChosen) << "the next draw reopens a pass";

    MetalReadback read = ReadBackTextureRegion(*texture, 0, 0, kSize, kSize);
    for (int pixel = 0; pixel < kSize * kSize; ++pixel)
    {
        const uint8_t* rgba = read.pixels.data() + pixel * 4;
        EXPECT_EQ(rgba[0], 255);
        EXPECT_EQ(rgba[1], 0);
        EXPECT_EQ(rgba[3], 255);
    }
}
} // namespace
