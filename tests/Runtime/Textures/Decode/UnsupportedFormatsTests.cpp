/*
 * Checks the warning text for each compressed format family, the test for formats the device
 * lacks, and the smallest side to decode at. The warnings are read back through a console callback
 * that gathers text in g_Printed, and the device test edits the global graphics caps, so both put
 * the shared state back at the end.
 */
#include "Runtime/Textures/Decode/UnsupportedFormats.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
std::string g_Printed;

int CaptureConsole(int, const char* format, va_list args)
{
    char text[256];
    vsnprintf(text, sizeof(text), format, args);
    // Appending means that a warning printed twice, or in pieces, shows up in the comparison.
    g_Printed += text;
    return 0;
}

struct WarningCase
{
    int32_t format;
    const char* text;
};

TEST(UnsupportedFormats, EachFamilyPrintsItsOwnWarning)
{
    // The last case belongs to no named family, so its warning carries the format's number
    // instead.
    const WarningCase cases[] = {
        {kTexFormatDXT16B, "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {kTexFormatPVRTC2RGB, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {kTexFormatETC1, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {kTexFormatATC8RGBA, "WARNING: ATC texture format is not supported, decompressing texture\n"},
        {kTexFormatEAC2B, "WARNING: EAC texture format is not supported, decompressing texture\n"},
        {kTexFormatETC2RGBA1, "WARNING: ETC2 texture format is not supported, decompressing texture\n"},
        {kTexFormatASTC12x12RGBA, "WARNING: ASTC texture format is not supported, decompressing texture\n"},
        {kTexFormatCrunchA, "WARNING: Crunch texture format is not supported, decompressing texture\n"},
        {60, "WARNING: Compressed texture format (60) is not supported, decompressing texture\n"},
    };
    SetConsoleCallback(CaptureConsole);
    for (const WarningCase& c : cases)
    {
        g_Printed.clear();
        WarnUnsupportedCompressedFormat(c.format);
        EXPECT_EQ(g_Printed, c.text);
    }
    // The checks above use EXPECT, which carries on after a failure, so this reset is reached even
    // when a case fails.
    SetConsoleCallback(nullptr);
}

TEST(UnsupportedFormats, OnlyCompressedFormatsTheDeviceLacks)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // A full copy, because caps refers to the global object that the next lines change.
    const GraphicsCaps saved = caps;
    caps.supportsTextureFormat[kTexFormatETC1] = true;
    caps.supportsTextureFormat[kTexFormatDXT1] = false;
    caps.supportsTextureFormat[kTexFormatRGBA32] = false;
    EXPECT_FALSE(IsUnsupportedCompressedFormat(kTexFormatETC1));
    EXPECT_TRUE(IsUnsupportedCompressedFormat(kTexFormatDXT1));
    // The device lacks RGBA32 here too, but the format isn't compressed, so the answer stays
    // false.
    EXPECT_FALSE(IsUnsupportedCompressedFormat(kTexFormatRGBA32));
    EXPECT_FALSE(IsUnsupportedCompressedFormat(60));
    EXPECT_FALSE(IsUnsupportedCompressedFormat(-1));
    caps = saved;
}

TEST(UnsupportedFormats, MinimumDecodeSides)
{
    // PVRTC needs two blocks per axis: 2 * 8 pixels at 2 bits per pixel, 2 * 4 at 4 bits.
    const std::pair<int32_t, int> cases[] = {
        {kTexFormatPVRTC2RGBA, 16}, {kTexFormatPVRTC4RGB, 8}, {kTexFormatDXT1, 4},
        {kTexFormatATC4RGB, 4},     {kTexFormatEAC1A, 4},     {kTexFormatETC2RGBA8, 4},
        {kTexFormatASTC4x4RGB, 1},  {kTexFormatRGBA32, 1},    {kTexFormatCrunchA, 1},
    };
    for (const auto& [format, side] : cases)
        EXPECT_EQ(GetMinDecodeSize(format), side) << format;
}
} // namespace
