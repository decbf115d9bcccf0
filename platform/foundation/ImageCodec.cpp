#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/PixelAllocation.h"

#include <png.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

namespace foundation
{
namespace
{
// What the encoder's callbacks share with the caller. Plain data only: the
// error handler leaves through longjmp, which would skip any destructor in
// the frames between.
struct EncodeState
{
    char message[128];
    std::vector<uint8_t>* output;
    bool outOfMemory;
};

// Both states begin with the message buffer the error handler fills.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* buffer = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(buffer, 128, "%s", message != nullptr ? message : "unknown");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    // The vector's growth may throw; an exception must not cross libpng's C
    // frames, so it becomes libpng's own error.
    try
    {
        state->output->insert(state->output->end(), data, data + length);
    }
    catch (const std::bad_alloc&)
    {
        state->outOfMemory = true;
        png_error(png, "out of memory");
    }
}

void OnPngFlush(png_structp) {}

// Holds no object with a destructor: everything it touches lives in the
// caller's frame, which the longjmp returns to intact.
bool EncodeRows(EncodeState& state, png_bytep* rows, int32_t width, int32_t height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state.message, OnPngError, OnPngWarning);
    if (png == nullptr)
    {
        std::snprintf(state.message, sizeof(state.message), "cannot create the encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(state.message, sizeof(state.message), "cannot create the encoder");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Deflate packs at most about 1032 bytes into one, so a header claiming more
// samples than the bytes present could ever unpack to is a lie: refusing it
// keeps memory in proportion to the input, whatever the header says. The
// claim is the file's own samples (a grey or palette pixel may be a bit),
// not the RGBA they expand to, or a flat genuine picture is refused.
constexpr uint64_t kMostInflatedPerByte = 1100;

struct DecodeState
{
    char message[128];
    const uint8_t* bytes;
    size_t size;
    size_t read;
    std::vector<uint8_t>* pixels;
    int32_t width;
    int32_t height;
};

void OnPngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
    if (length > state->size - state->read)
        png_error(png, "the file ends early");
    std::memcpy(data, state->bytes + state->read, length);
    state->read += length;
}

// As EncodeRows: no object with a destructor lives in this frame, and the
// pixel buffer belongs to the caller, so a longjmp back here skips nothing.
bool DecodeRows(DecodeState& state)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.message, OnPngError, OnPngWarning);
    if (png == nullptr)
    {
        std::snprintf(state.message, sizeof(state.message), "cannot create the decoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(state.message, sizeof(state.message), "cannot create the decoder");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state, OnPngRead);
    // libpng refuses a larger header itself, before its row buffers exist.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const uint64_t pixelBytes = static_cast<uint64_t>(width) * height * 4;
    const uint64_t sampleBytes = static_cast<uint64_t>(png_get_rowbytes(png, info)) * height;
    if (sampleBytes > static_cast<uint64_t>(state.size) * kMostInflatedPerByte)
        png_error(png, "the header claims more pixels than the file can hold");
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    if (!TryAllocatePixels(*state.pixels, static_cast<size_t>(pixelBytes)))
        png_error(png, "out of memory");
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 row = 0; row < height; ++row)
            png_read_row(png, state.pixels->data() + static_cast<size_t>(row) * width * 4, nullptr);
    // What follows the pixels (text, the end marker) is not needed: a file
    // cut short after its last row still gives its picture.
    png_destroy_read_struct(&png, &info, nullptr);
    state.width = static_cast<int32_t>(width);
    state.height = static_cast<int32_t>(height);
    return true;
}

bool Refuse(std::vector<uint8_t>& png, std::string* error, const char* reason)
{
    png.clear();
    if (error != nullptr)
        *error = reason;
    return false;
}
} // namespace

bool EncodePng(const uint8_t* rgba, int32_t width, int32_t height, std::vector<uint8_t>& png,
               std::string* error)
{
    png.clear();
    if (rgba == nullptr)
        return Refuse(png, error, "no pixels");
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return Refuse(png, error, "the picture's size is out of range");
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = const_cast<png_bytep>(rgba + row * rowBytes);
    EncodeState state{{}, &png, false};
    if (!EncodeRows(state, rows.data(), width, height))
        return Refuse(png, error, state.outOfMemory ? "out of memory" : state.message);
    return true;
}

bool DecodePng(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error)
{
    image = RgbaImage{};
    if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0)
    {
        if (error != nullptr)
            *error = "not a PNG file";
        return false;
    }
    // libpng skips a damaged ancillary chunk before the header, and would
    // then decode a picture whose size ReadImageHeader, which a caller asks
    // first, cannot tell: the header must come first, as the format says.
    if (size < 16 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
    {
        if (error != nullptr)
            *error = "the header is not the first chunk";
        return false;
    }
    DecodeState state{{}, bytes, size, 0, &image.rgba, 0, 0};
    if (!DecodeRows(state))
    {
        image = RgbaImage{};
        if (error != nullptr)
            *error = state.message;
        return false;
    }
    image.width = state.width;
    image.height = state.height;
    return true;
}

bool ResizeRgba(const RgbaImage& source, int32_t width, int32_t height, RgbaImage& resized)
{
    resized = RgbaImage{};
    const bool sourceWhole = source.width > 0 && source.height > 0 && source.width <= kMaxImageSide &&
                             source.height <= kMaxImageSide &&
                             source.rgba.size() == static_cast<size_t>(source.width) * source.height * 4;
    if (!sourceWhole || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (stbir_resize_uint8_generic(source.rgba.data(), source.width, source.height, source.width * 4,
                                   pixels.data(), width, height, width * 4, 4, 3, 0, STBIR_EDGE_CLAMP,
                                   STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr) == 0)
        return false;
    resized = RgbaImage{width, height, std::move(pixels)};
    return true;
}
} // namespace foundation
