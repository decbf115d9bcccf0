/*
 * Fills a GraphicsCaps from the kit's device and checks the strings, sample counts, format tables
 * and memory estimate that come out. The fill takes the physical memory in megabytes as an
 * argument, so the tests choose it freely. It writes into an existing object, and entries it does
 * not set keep their earlier values.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalGraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "platform/metal/Device.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class MetalGraphicsCapsTest : public ::testing::Test
{
protected:
    GraphicsCaps caps;
    metalkit::Device device{"caps device"};
};

TEST_F(MetalGraphicsCapsTest, PrintsTheDeviceNameAndReportsItAsTheRenderer)
{
    LogCapture log;
    FillMetalGraphicsCaps(caps, device, 2048);
    EXPECT_EQ(log.TakeConsoleText(), "Initializing Metal device caps: caps device\n");
    EXPECT_EQ(caps.rendererString, "caps device");
    EXPECT_EQ(caps.vendorString, "Apple");
    EXPECT_FALSE(caps.isDesktopGL);
}

TEST_F(MetalGraphicsCapsTest, EveryRenderTextureFormatTakesTheSampleCountsTheDeviceSupports)
{
    // Bit n stands for n samples, so support for 2 and 4 gives 4 + 16 = 20 for each format.
    FillMetalGraphicsCaps(caps, device, 2048);
    // The kit's device supports 2 and 4 samples, not 8.
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        EXPECT_EQ(caps.supportedMSAASampleCounts[format], (1 << 2) | (1 << 4)) << format;
}

TEST_F(MetalGraphicsCapsTest, FormatsSampledNativelyAndThoseDecompressedOnUpload)
{
    // Formats the caps leave alone keep a marker, to show they were not touched.
    caps.supportsTextureFormat[34] = caps.supportsTextureFormat[48] = true;
    // Also set beforehand, but expected to be false below, which shows that the fill actively
    // clears this entry.
    caps.supportsTextureFormat[9] = true;
    FillMetalGraphicsCaps(caps, device, 2048);
    const std::pair<int, bool> textures[] = {{9, false}, {12, false}, {14, true}, {20, true}, {30, true},
                                             {33, true}, {41, true},  {47, true}, {34, true}, {48, true}};
    for (const auto& [format, supported] : textures)
        EXPECT_EQ(caps.supportsTextureFormat[format], supported) << "texture format " << format;
    // Render texture formats are numbered separately from texture formats: 9 is unsupported in the
    // table above and supported in this one.
    const std::pair<int, bool> targets[] = {{0, true}, {9, true}, {10, false}, {11, true}, {19, true}, {20, false}};
    for (const auto& [format, supported] : targets)
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], supported) << "render texture format " << format;
}

TEST_F(MetalGraphicsCapsTest, VideoMemoryIsAQuarterOfThePhysicalMemoryRoundedUpToAPowerOfTwo)
{
    // 1000 / 4 = 250 rounds up to 256, 1024 / 4 is already 256 and stays, and 3000 / 4 = 750
    // becomes 1024. Zero stays zero instead of being rounded up to 1.
    const std::pair<int, float> cases[] = {{0, 0.0f}, {1000, 256.0f}, {1024, 256.0f}, {3000, 1024.0f}};
    for (const auto& [physical, video] : cases)
    {
        FillMetalGraphicsCaps(caps, device, physical);
        EXPECT_EQ(caps.videoMemoryMB, video) << physical;
    }
}
} // namespace
