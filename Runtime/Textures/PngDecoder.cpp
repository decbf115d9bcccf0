#include "Runtime/Textures/PngDecoder.h"

#include "Runtime/GfxDevice/TextureFormat.h"

#include <png.h>

#include <vector>

// libpng reports errors by longjmp back to the setjmp of the call in
// progress. Each setjmp below therefore sits in a function that holds no
// object with a destructor and reads no local after the jump; errors come
// back as false.
namespace
{
bool ReadInfoGuarded(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    return true;
}

// The transforms that turn any PNG into 8-bit RGBA in the channel order of
// `format`; false for a format the decoder does not write.
bool RequestTransforms(png_structp png, png_infop info, int32_t format)
{
    const int colorType = png_get_color_type(png, info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    switch (format)
    {
    case kTexFormatBGRA32:
        png_set_bgr(png);
        [[fallthrough]];
    case kTexFormatRGBA32:
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        break;
    case kTexFormatARGB32:
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
        break;
    default:
        return false;
    }
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    return true;
}

// rows: one destination pointer per file row, each with rowBytes bytes.
bool DecodeGuarded(png_structp png, png_infop info, int32_t format, png_bytepp rows, png_uint_32 rowCount,
                   size_t rowBytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (!RequestTransforms(png, info, format))
        return false;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // A transform set that writes wider rows than the destination holds
    // would write past it.
    if (png_get_rowbytes(png, info) > rowBytes)
        png_error(png, "Row too wide for the destination");
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, rows, nullptr, rowCount);
    png_read_end(png, nullptr);
    return true;
}
} // namespace

void PngDecoder::ReadForLibrary(png_struct_def* png, unsigned char* destination, size_t count)
{
    PngDecoder& decoder = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (decoder.Read(destination, count) != count)
        png_error(png, "Read Error");
}

void PngDecoder::DestroyLibraryState()
{
    if (m_Png != nullptr)
        png_destroy_read_struct(&m_Png, m_Info != nullptr ? &m_Info : nullptr, nullptr);
    m_Png = nullptr;
    m_Info = nullptr;
}

void PngDecoder::ReadHeader()
{
    DestroyLibraryState();
    m_Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (m_Png != nullptr)
        m_Info = png_create_info_struct(m_Png);
    if (m_Info == nullptr)
    {
        FailAndDestroy();
        return;
    }
    png_set_read_fn(m_Png, this, &PngDecoder::ReadForLibrary);
    if (!ReadInfoGuarded(m_Png, m_Info))
    {
        FailAndDestroy();
        return;
    }
    m_Width = static_cast<int32_t>(png_get_image_width(m_Png, m_Info));
    m_Height = static_cast<int32_t>(png_get_image_height(m_Png, m_Info));
}

void PngDecoder::Decode(uint8_t* pixels, int rowBytes, bool flip, int32_t format)
{
    if (m_Error || m_Png == nullptr || pixels == nullptr || rowBytes <= 0)
    {
        FailAndDestroy();
        return;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(m_Height));
    for (int32_t row = 0; row < m_Height; ++row)
        rows[static_cast<size_t>(row)] =
            pixels + static_cast<ptrdiff_t>(flip ? m_Height - 1 - row : row) * rowBytes;
    if (!DecodeGuarded(m_Png, m_Info, format, rows.data(), static_cast<png_uint_32>(m_Height),
                       static_cast<size_t>(rowBytes)))
        FailAndDestroy();
}
