/*
 * Compresses an RGB image to JPEG through libjpeg and streams the result to a callback in pieces.
 * EncodeToJPGData owns the buffer and state and installs the destination callbacks; EncodeGuarded
 * then drives the library, which calls those callbacks as output accumulates. The error manager
 * must be installed before the compressor is created, since creation can already fail. On failure
 * the result is false, but pieces already passed to the callback are not taken back.
 */
#include "Runtime/Textures/ImageEncode.h"
#include "Runtime/Textures/JpegErrorManager.h"

#include <vector>

namespace
{
constexpr size_t kDestinationBytes = 65535;

// Collects the compressed bytes and hands each full buffer, then the tail, to
// the write callback.
struct JpegDestination
{
    // Must stay the first member: the callbacks receive a pointer to it and cast that to the whole
    // JpegDestination.
    jpeg_destination_mgr library;
    void* output;
    ImageWriteCallback write;
    JOCTET* buffer;
};

void InitDestination(j_compress_ptr info)
{
    JpegDestination& destination = *reinterpret_cast<JpegDestination*>(info->dest);
    destination.library.next_output_byte = destination.buffer;
    destination.library.free_in_buffer = kDestinationBytes;
}

boolean EmptyOutputBuffer(j_compress_ptr info)
{
    JpegDestination& destination = *reinterpret_cast<JpegDestination*>(info->dest);
    // libjpeg calls this when the buffer is full and expects all of it to be written, whatever the
    // two library fields say at that moment. Resetting them afterwards makes the buffer reusable.
    destination.write(destination.output, destination.buffer, kDestinationBytes);
    InitDestination(info);
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    JpegDestination& destination = *reinterpret_cast<JpegDestination*>(info->dest);
    // Runs from jpeg_finish_compress, so an encode that fails earlier never delivers its tail.
    // With 65000 bytes still free, 535 are written.
    const size_t used = kDestinationBytes - destination.library.free_in_buffer;
    if (used != 0)
        destination.write(destination.output, destination.buffer, used);
}

struct JpegEncoderState
{
    jpeg_compress_struct compressor;
    JpegErrorManager errors;
    JpegDestination destination;
    bool created;
};

// libjpeg's error exit jumps back here: the function holds no object with a
// destructor and reads no local after the jump.
bool EncodeGuarded(JpegEncoderState& state, const uint8_t* pixels, int width, int height, int rowBytes,
                   int quality)
{
    jpeg_compress_struct& compressor = state.compressor;
    if (setjmp(state.errors.jump))
        return false;
    jpeg_create_compress(&compressor);
    // Set only after creation returns, so the caller destroys the compressor on success and on
    // later errors, but not when creation itself jumped out.
    state.created = true;
    compressor.dest = &state.destination.library;
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, FALSE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height)
    {
        // Rows are fed last to first, so the source's bottom row becomes the top of the JPEG: with
        // height 4, scanline 0 reads row 3. The offset is multiplied as ptrdiff_t, so large images
        // don't overflow int.
        JSAMPROW row = const_cast<JSAMPROW>(
            pixels +
            static_cast<ptrdiff_t>(height - 1 - static_cast<int>(compressor.next_scanline)) * rowBytes);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    return true;
}
} // namespace

bool EncodeToJPGData(const uint8_t* pixels, int width, int height, int rowBytes, int quality, void* output,
                     ImageWriteCallback write)
{
    std::vector<JOCTET> buffer(kDestinationBytes);
    JpegEncoderState state{};
    state.compressor.err = InitJpegErrorManager(state.errors);
    state.destination.library.init_destination = &InitDestination;
    state.destination.library.empty_output_buffer = &EmptyOutputBuffer;
    state.destination.library.term_destination = &TermDestination;
    state.destination.output = output;
    state.destination.write = write;
    state.destination.buffer = buffer.data();
    const bool written = EncodeGuarded(state, pixels, width, height, rowBytes, quality);
    if (state.created)
        jpeg_destroy_compress(&state.compressor);
    return written;
}
