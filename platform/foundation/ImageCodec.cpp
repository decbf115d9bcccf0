#include "platform/foundation/ImageCodec.h"

#include <png.h>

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
    std::vector<uint8_t>* output;
    char message[128];
    bool outOfMemory;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof(state->message), "%s", message != nullptr ? message : "unknown");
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
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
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

bool Refuse(std::vector<uint8_t>& png, std::string* error, const char* reason)
{
    png.clear();
    if (error != nullptr)
        *error = reason;
    return false;
}
} // namespace

bool EncodePng(const uint8_t* rgba, int32_t width, int32_t height, std::vector<uint8_t>& png, std::string* error)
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
    EncodeState state{&png, {}, false};
    if (!EncodeRows(state, rows.data(), width, height))
        return Refuse(png, error, state.outOfMemory ? "out of memory" : state.message);
    return true;
}
} // namespace foundation
