/*
 * Writes 8-bit RGB or RGBA pixels as a PNG through libpng, passing the bytes to a callback as they
 * are produced. EncodeToPNGData owns the libpng state and frees it on success and failure alike.
 * EncodeGuarded does the writing under setjmp, so that a libpng error comes back as false.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/ImageEncode.h"

#include <png.h>

namespace
{
struct PngWriter
{
    void* output;
    ImageWriteCallback write;
};

void WriteForLibrary(png_structp png, png_bytep data, size_t size)
{
    const PngWriter& writer = *static_cast<const PngWriter*>(png_get_io_ptr(png));
    writer.write(writer.output, data, size);
}

// Given explicitly because libpng replaces a null flush function with its own, which treats the
// I/O pointer as a FILE.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp back here: the function holds no object
// with a destructor and reads no local after the jump.
bool EncodeGuarded(png_structp png, png_infop info, PngWriter* writer, const uint8_t* pixels, int width,
                   int height, int rowBytes, int colorType)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, writer, &WriteForLibrary, &FlushNothing);
    // Level 1 is zlib's fastest: it trades file size for speed.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores the top row first, so row 0 of the source is the bottom of the picture.
    for (int row = height - 1; row >= 0; --row)
        png_write_row(png, pixels + static_cast<ptrdiff_t>(row) * rowBytes);
    png_write_end(png, info);
    return true;
}
} // namespace

bool EncodeToPNGData(const uint8_t* pixels, int width, int height, int rowBytes, int32_t format, void* output,
                     ImageWriteCallback write)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    PngWriter writer{output, write};
    // Any format but RGB24 is written as four bytes per pixel, in the order R, G, B, A.
    const int colorType = format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    const bool written =
        info != nullptr && EncodeGuarded(png, info, &writer, pixels, width, height, rowBytes, colorType);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return written;
}
