/*
 * Builds a PNG in memory from fields the caller fills in: the constructor takes the layout and
 * rows, the optional chunks are set afterwards, and Write turns it all into file bytes without
 * changing the object.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <utility>
#include <vector>

// PNG files written directly with libpng, in layouts the engine's own encoder
// never writes (grey, palettes, 16 bits). Rows are given in file order (top
// row first).
struct PngTestFile
{
    PngTestFile(int w, int h, int type, int depth, std::vector<std::vector<uint8_t>> fileRows)
        : width(w), height(h), colorType(type), bitDepth(depth), rows(std::move(fileRows))
    {
    }

    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    // Each row must hold all its packed bytes, since libpng works out the length from width, depth
    // and colour type and not from the vector. 16-bit samples go high byte first.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<uint8_t> transparency; // tRNS alpha per palette entry
    double gamma = 0.0;                // gAMA when non-zero

    std::vector<uint8_t> Write() const
    {
        std::vector<uint8_t> bytes;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // The flush callback is empty but present: given null, libpng would use its default, which
        // treats the io pointer as a FILE.
        png_set_write_fn(
            png, &bytes,
            [](png_structp p, png_bytep data, size_t size)
            {
                auto& out = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
                out.insert(out.end(), data, data + size);
            },
            [](png_structp) {});
        png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Optional chunks have to be set before png_write_info, which writes them ahead of the
        // pixel data.
        if (!palette.empty())
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (!transparency.empty())
            png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
        if (gamma != 0.0)
            png_set_gAMA(png, info, gamma);
        png_write_info(png, info);
        for (const std::vector<uint8_t>& row : rows)
            png_write_row(png, row.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        return bytes;
    }
};
