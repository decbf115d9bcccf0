// JPEG reading, and telling the formats apart by their first bytes.
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/PixelAllocation.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>

namespace foundation
{
namespace
{
// libjpeg's default error exit ends the process; ours keeps the library's
// message and jumps back to the setjmp of the guarded call in progress.
struct JpegErrors
{
    jpeg_error_mgr library;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ExitToGuardedCall(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    longjmp(errors->jump, 1);
}

// Warnings (a file cut short, stray bytes) are not worth a line: what can be
// decoded is kept, as the platform's reader keeps it.
void IgnoreMessage(j_common_ptr) {}

// A progressive file may hold a scan in a few bytes and every scan passes
// over the whole picture; more scans than any encoder writes mean a crafted
// file, which would otherwise cost time out of all proportion to its bytes.
constexpr int kMaxScans = 500;

// No real encoder packs more than a few hundred pixels into a byte (a flat
// block still costs a bit or two per component), so a header claiming more
// than this many output bytes per input byte is a lie, refused before the
// decoder allocates for it.
constexpr uint64_t kMostPixelBytesPerByte = 4096;

struct JpegState
{
    jpeg_decompress_struct decompressor;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    const uint8_t* bytes;
    size_t size;
    std::vector<uint8_t>* pixels;
    int32_t width;
    int32_t height;
};

void LimitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
    {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof(errors->message), "too many scans");
        longjmp(errors->jump, 1);
    }
}

void Fail(JpegState& state, const char* message)
{
    std::snprintf(state.errors.message, sizeof(state.errors.message), "%s", message);
    longjmp(state.errors.jump, 1);
}

void Begin(JpegState& state)
{
    state.decompressor.err = jpeg_std_error(&state.errors.library);
    state.errors.library.error_exit = ExitToGuardedCall;
    state.errors.library.output_message = IgnoreMessage;
    state.errors.message[0] = '\0';
}

// The guarded calls: each setjmp sits in a function that holds no object
// with a destructor and reads no local changed after the setjmp, and the
// decompressor is made inside, so the jump's clean-up always has one.
bool ReadHeaderGuarded(JpegState& state)
{
    Begin(state);
    if (setjmp(state.errors.jump) != 0)
    {
        jpeg_destroy_decompress(&state.decompressor);
        return false;
    }
    jpeg_create_decompress(&state.decompressor);
    jpeg_mem_src(&state.decompressor, state.bytes, static_cast<unsigned long>(state.size));
    if (jpeg_read_header(&state.decompressor, TRUE) != JPEG_HEADER_OK)
        Fail(state, "no picture in the file");
    state.width = static_cast<int32_t>(state.decompressor.image_width);
    state.height = static_cast<int32_t>(state.decompressor.image_height);
    jpeg_destroy_decompress(&state.decompressor);
    return true;
}

bool DecodeGuarded(JpegState& state)
{
    Begin(state);
    if (setjmp(state.errors.jump) != 0)
    {
        jpeg_destroy_decompress(&state.decompressor);
        return false;
    }
    jpeg_create_decompress(&state.decompressor);
    state.progress.progress_monitor = LimitScans;
    state.decompressor.progress = &state.progress;
    jpeg_mem_src(&state.decompressor, state.bytes, static_cast<unsigned long>(state.size));
    if (jpeg_read_header(&state.decompressor, TRUE) != JPEG_HEADER_OK)
        Fail(state, "no picture in the file");
    const JDIMENSION width = state.decompressor.image_width;
    const JDIMENSION height = state.decompressor.image_height;
    if (width > static_cast<JDIMENSION>(kMaxImageSide) || height > static_cast<JDIMENSION>(kMaxImageSide))
        Fail(state, "the picture's size is out of range");
    const uint64_t pixelBytes = static_cast<uint64_t>(width) * height * 4;
    if (pixelBytes > static_cast<uint64_t>(state.size) * kMostPixelBytesPerByte)
        Fail(state, "the header claims more pixels than the file can hold");
    state.decompressor.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&state.decompressor);
    if (state.decompressor.output_width != width || state.decompressor.output_height != height ||
        state.decompressor.output_components != 4)
        Fail(state, "unexpected output layout");
    if (!TryAllocatePixels(*state.pixels, static_cast<size_t>(pixelBytes)))
        Fail(state, "out of memory");
    while (state.decompressor.output_scanline < height)
    {
        JSAMPROW row =
            state.pixels->data() + static_cast<size_t>(state.decompressor.output_scanline) * width * 4;
        jpeg_read_scanlines(&state.decompressor, &row, 1);
    }
    // What follows the last row is not needed: a file whose end marker is
    // missing still gives its picture.
    jpeg_destroy_decompress(&state.decompressor);
    state.width = static_cast<int32_t>(width);
    state.height = static_cast<int32_t>(height);
    return true;
}

bool IsJpeg(const uint8_t* bytes, size_t size)
{
    return bytes != nullptr && size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool IsPng(const uint8_t* bytes, size_t size)
{
    return bytes != nullptr && size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}
} // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error)
{
    image = RgbaImage{};
    if (!IsJpeg(bytes, size))
    {
        if (error != nullptr)
            *error = "not a JPEG file";
        return false;
    }
    JpegState state{};
    state.bytes = bytes;
    state.size = size;
    state.pixels = &image.rgba;
    if (!DecodeGuarded(state))
    {
        image = RgbaImage{};
        if (error != nullptr)
            *error = state.errors.message;
        return false;
    }
    image.width = state.width;
    image.height = state.height;
    return true;
}

bool ReadImageHeader(const uint8_t* bytes, size_t size, ImageHeader& header)
{
    header = ImageHeader{};
    if (IsPng(bytes, size))
    {
        // The first chunk is the header: length, "IHDR", width, height.
        if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
            return false;
        const uint32_t width = ReadBigEndian32(bytes + 16);
        const uint32_t height = ReadBigEndian32(bytes + 20);
        // Sides are at most 2^31 - 1.
        if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
            return false;
        header = ImageHeader{static_cast<int32_t>(width), static_cast<int32_t>(height)};
        return true;
    }
    if (!IsJpeg(bytes, size))
        return false;
    JpegState state{};
    state.bytes = bytes;
    state.size = size;
    if (!ReadHeaderGuarded(state) || state.width <= 0 || state.height <= 0)
        return false;
    header = ImageHeader{state.width, state.height};
    return true;
}

bool DecodeImage(const uint8_t* bytes, size_t size, RgbaImage& image, std::string* error)
{
    if (IsJpeg(bytes, size))
        return DecodeJpeg(bytes, size, image, error);
    if (IsPng(bytes, size))
        return DecodePng(bytes, size, image, error);
    image = RgbaImage{};
    if (error != nullptr)
        *error = "neither a PNG nor a JPEG file";
    return false;
}
} // namespace foundation
