#pragma once
// One generated output: its eight-byte description (as the disk cache stores
// it) and the pixels, all mip levels, from the generation system's allocator.

#include <cstdint>

struct GeneratedTextureDescription
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t kitFormat = 0;
    uint8_t channelOrder = 0;
    uint8_t mipCount = 0; // 0: the full chain
    uint8_t reserved = 0;
};
static_assert(sizeof(GeneratedTextureDescription) == 8);

struct GeneratedTexture
{
    GeneratedTextureDescription description;
    void* buffer = nullptr;
};

// Kit pixel formats.
enum : uint8_t
{
    kKitFormatRGBA8 = 0,
    kKitFormatDXT1 = 1,
    kKitFormatETC = 7,
    kKitFormatASTC = 11,
    kKitFormatDXT5 = 17,
};
