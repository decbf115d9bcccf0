/*
 * Numbers the texture formats and sorts them into uncompressed and compressed by ranges of code.
 * Both tests compare against the numeric order, so a code added inside a range joins that class
 * with no further edit. The two classes do not overlap, and codes in the gaps, such as 22 or 37,
 * belong to neither.
 */
#pragma once

#include <cstdint>

// Texture format codes, shared by textures, images, uploads and the device's
// capability table (indexed by code, 0 to kTextureFormatCount - 1).
enum TextureFormat : int32_t
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlpha16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT16A = 11,
    kTexFormatDXT16B = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRHalf = 15,
    kTexFormatRGHalf = 16,
    kTexFormatRGBAHalf = 17,
    kTexFormatRFloat = 18,
    kTexFormatRGFloat = 19,
    kTexFormatRGBAFloat = 20,
    kTexFormatPacked16 = 21,
    kTexFormatRGBFloat = 23,
    kTexFormatCrunchA = 28,
    kTexFormatCrunchB = 29,
    kTexFormatPVRTC2RGB = 30,
    kTexFormatPVRTC2RGBA = 31,
    kTexFormatPVRTC4RGB = 32,
    kTexFormatPVRTC4RGBA = 33,
    kTexFormatETC1 = 34,
    kTexFormatATC4RGB = 35,
    kTexFormatATC8RGBA = 36,
    kTexFormatEAC1A = 41,
    kTexFormatEAC1B = 42,
    kTexFormatEAC2A = 43,
    kTexFormatEAC2B = 44,
    kTexFormatETC2RGB = 45,
    kTexFormatETC2RGBA1 = 46,
    kTexFormatETC2RGBA8 = 47,
    kTexFormatASTC4x4RGB = 48,
    kTexFormatASTC5x5RGB = 49,
    kTexFormatASTC6x6RGB = 50,
    kTexFormatASTC8x8RGB = 51,
    kTexFormatASTC10x10RGB = 52,
    kTexFormatASTC12x12RGB = 53,
    kTexFormatASTC4x4RGBA = 54,
    kTexFormatASTC5x5RGBA = 55,
    kTexFormatASTC6x6RGBA = 56,
    kTexFormatASTC8x8RGBA = 57,
    kTexFormatASTC10x10RGBA = 58,
    kTexFormatASTC12x12RGBA = 59,
    // Lies far past kTextureFormatCount, so it must not index a table of that size; both tests
    // below return false for it.
    kTexFormatABGR32 = 1000, // an image format only, never a texture's
};

// One more than the highest texture code, 59; the unused codes in between still take up table
// entries.
constexpr int32_t kTextureFormatCount = 60;

// The formats a device can sample without decompression on any hardware.
constexpr bool IsUncompressedTextureFormat(int32_t format)
{
    // Accepts 1 to 9, 13 to 21 and 23. Zero and negative codes fail the first comparison.
    return format > 0 &&
           (format <= kTexFormatAlpha16 || (format >= kTexFormatRGBA4444 && format <= kTexFormatPacked16) ||
            format == kTexFormatRGBFloat);
}

constexpr bool IsCompressedTextureFormat(int32_t format)
{
    // Accepts 10 to 12, 28 to 36 and 41 to 59.
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT16B) ||
           (format >= kTexFormatCrunchA && format <= kTexFormatATC8RGBA) ||
           (format >= kTexFormatEAC1A && format <= kTexFormatASTC12x12RGBA);
}
