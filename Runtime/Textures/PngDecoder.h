#pragma once

#include "Runtime/Textures/ImageDecoder.h"

struct png_struct_def;
struct png_info_def;

// Reads PNG files through libpng: any bit depth, palette, grey or colour, with
// or without alpha, interlaced or not; decodes to ARGB32, RGBA32 or BGRA32 with
// 8 bits per channel (alpha 255 where the file has none) and applies the
// file's gamma. CRC errors are tolerated quietly: the pixels matter more than
// a damaged checksum.
class PngDecoder : public ImageDecoder
{
public:
    ~PngDecoder() override { DestroyLibraryState(); }

    void ReadHeader() override;
    void Decode(uint8_t* pixels, int rowBytes, bool flip, int32_t format) override;

private:
    static void ReadForLibrary(png_struct_def* png, unsigned char* destination, size_t count);
    void DestroyLibraryState();
    void FailAndDestroy()
    {
        Fail();
        DestroyLibraryState();
    }

    png_struct_def* m_Png = nullptr;
    png_info_def* m_Info = nullptr;
};
