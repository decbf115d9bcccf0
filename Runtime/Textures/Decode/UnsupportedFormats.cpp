/*
 * Decides which compressed formats the device cannot sample, words the warning about them and
 * gives the smallest side of a decoded level. The functions share no state of their own; the
 * support test reads the device's capability table.
 */
#include "Runtime/Textures/Decode/UnsupportedFormats.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"

namespace
{
// Null for a format in no listed family; the caller then prints its number. The range tests rely
// on the enum keeping each family contiguous.
const char* FamilyName(int32_t format)
{
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT16B)
        return "DXT";
    if (format >= kTexFormatPVRTC2RGB && format <= kTexFormatPVRTC4RGBA)
        return "PVRTC";
    if (format == kTexFormatETC1)
        return "ETC";
    if (format == kTexFormatATC4RGB || format == kTexFormatATC8RGBA)
        return "ATC";
    if (format >= kTexFormatEAC1A && format <= kTexFormatEAC2B)
        return "EAC";
    if (format >= kTexFormatETC2RGB && format <= kTexFormatETC2RGBA8)
        return "ETC2";
    if (format >= kTexFormatASTC4x4RGB && format <= kTexFormatASTC12x12RGBA)
        return "ASTC";
    if (format == kTexFormatCrunchA || format == kTexFormatCrunchB)
        return "Crunch";
    return nullptr;
}
} // namespace

bool IsUnsupportedCompressedFormat(int32_t format)
{
    // The compressed test runs first, so the capability table is indexed only with formats it
    // accepts.
    return IsCompressedTextureFormat(format) && !GetGraphicsCaps().supportsTextureFormat[format];
}

void WarnUnsupportedCompressedFormat(int32_t format)
{
    if (const char* family = FamilyName(format))
        PrintConsole("WARNING: %s texture format is not supported, decompressing texture\n", family);
    else
        PrintConsole("WARNING: Compressed texture format (%d) is not supported, decompressing texture\n",
                     format);
}

int GetMinDecodeSize(int32_t format)
{
    // PVRTC is settled before the ranges below, because its minimum depends on the bits per pixel:
    // 16 at 2 bits, 8 at 4.
    switch (format)
    {
    case kTexFormatPVRTC2RGB:
    case kTexFormatPVRTC2RGBA:
        return 16;
    case kTexFormatPVRTC4RGB:
    case kTexFormatPVRTC4RGBA:
        return 8;
    default:
        break;
    }
    if ((format >= kTexFormatDXT1 && format <= kTexFormatDXT16B) ||
        (format >= kTexFormatETC1 && format <= kTexFormatATC8RGBA) ||
        (format >= kTexFormatEAC1A && format <= kTexFormatETC2RGBA8))
        return 4;
    return 1;
}
