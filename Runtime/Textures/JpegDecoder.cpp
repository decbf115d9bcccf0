#include "Runtime/Textures/JpegDecoder.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/JpegErrorManager.h"

namespace
{
constexpr size_t kSourceChunkBytes = 65536;
// A progressive file may hold a scan in a few bytes and every scan passes over
// the whole image; more scans than any encoder writes mean a crafted file.
constexpr int kMaxScans = 500;

struct JpegSource
{
    jpeg_source_mgr library;
    ImageDecoder::ReadCallback read;
    void* readUserData;
    JOCTET buffer[kSourceChunkBytes + 2];
};
} // namespace

struct JpegDecoder::State
{
    jpeg_decompress_struct decompressor;
    JpegErrorManager errors;
    JpegSource source;
    jpeg_progress_mgr progress;
    bool created;
};

// libjpeg reports errors by calling error_exit, which must not return: ours
// jumps back to the setjmp of the call in progress. Each setjmp sits in a
// function that holds no object with a destructor and reads no local after
// the jump; errors come back as false.
namespace
{
void LimitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// A chunk that comes back short ends with an end-of-image marker, so a
// truncated file ends where its bytes do.
boolean FillInputBuffer(j_decompress_ptr info)
{
    JpegSource& source = *reinterpret_cast<JpegSource*>(info->src);
    size_t bytes = source.read(source.readUserData, source.buffer, kSourceChunkBytes);
    if (bytes < kSourceChunkBytes)
    {
        source.buffer[bytes++] = 0xFF;
        source.buffer[bytes++] = JPEG_EOI;
    }
    source.library.next_input_byte = source.buffer;
    source.library.bytes_in_buffer = bytes;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& source = *info->src;
    size_t left = static_cast<size_t>(count);
    while (left > source.bytes_in_buffer)
    {
        left -= source.bytes_in_buffer;
        FillInputBuffer(info);
    }
    source.next_input_byte += left;
    source.bytes_in_buffer -= left;
}

bool ReadHeaderGuarded(JpegDecoder::State& state)
{
    if (setjmp(state.errors.jump))
        return false;
    jpeg_create_decompress(&state.decompressor);
    state.created = true;
    state.decompressor.src = &state.source.library;
    state.decompressor.progress = &state.progress;
    return jpeg_read_header(&state.decompressor, TRUE) == JPEG_HEADER_OK &&
           state.decompressor.image_height != 0;
}

// The extended colour spaces write 255 into the alpha byte.
bool SelectColorSpace(jpeg_decompress_struct& decompressor, int32_t format)
{
    switch (format)
    {
    case kTexFormatRGB24:
        decompressor.out_color_space = JCS_RGB;
        return true;
    case kTexFormatRGBA32:
        decompressor.out_color_space = JCS_EXT_RGBA;
        return true;
    case kTexFormatARGB32:
        decompressor.out_color_space = JCS_EXT_ARGB;
        return true;
    case kTexFormatBGR24:
        decompressor.out_color_space = JCS_EXT_BGR;
        return true;
    case kTexFormatBGRA32:
        decompressor.out_color_space = JCS_EXT_BGRA;
        return true;
    default:
        return false;
    }
}

bool DecodeGuarded(JpegDecoder::State& state, uint8_t* pixels, size_t rowBytes, bool flip, int32_t format)
{
    jpeg_decompress_struct& decompressor = state.decompressor;
    if (setjmp(state.errors.jump))
        return false;
    if (!SelectColorSpace(decompressor, format))
        return false;
    jpeg_start_decompress(&decompressor);
    if (static_cast<size_t>(decompressor.output_width) * static_cast<size_t>(decompressor.output_components) >
        rowBytes)
        return false;
    while (decompressor.output_scanline < decompressor.output_height)
    {
        const JDIMENSION row = flip ? decompressor.output_height - 1 - decompressor.output_scanline
                                    : decompressor.output_scanline;
        JSAMPROW target = pixels + static_cast<size_t>(row) * rowBytes;
        jpeg_read_scanlines(&decompressor, &target, 1);
    }
    jpeg_finish_decompress(&decompressor);
    return true;
}
} // namespace

JpegDecoder::~JpegDecoder()
{
    DestroyLibraryState();
}

void JpegDecoder::DestroyLibraryState()
{
    if (m_State == nullptr)
        return;
    if (m_State->created)
        jpeg_destroy_decompress(&m_State->decompressor);
    delete m_State;
    m_State = nullptr;
}

void JpegDecoder::ReadHeader()
{
    DestroyLibraryState();
    m_State = new State{};
    State& state = *m_State;
    state.decompressor.err = InitJpegErrorManager(state.errors);
    state.progress.progress_monitor = &LimitScans;
    state.source.read = m_Read;
    state.source.readUserData = m_ReadUserData;
    state.source.library.init_source = &InitSource;
    state.source.library.fill_input_buffer = &FillInputBuffer;
    state.source.library.skip_input_data = &SkipInputData;
    state.source.library.resync_to_restart = &jpeg_resync_to_restart;
    state.source.library.term_source = &TermSource;
    if (!ReadHeaderGuarded(state))
    {
        FailAndDestroy();
        return;
    }
    m_Width = static_cast<int32_t>(state.decompressor.image_width);
    m_Height = static_cast<int32_t>(state.decompressor.image_height);
}

void JpegDecoder::Decode(uint8_t* pixels, int rowBytes, bool flip, int32_t format)
{
    if (m_Error || m_State == nullptr || pixels == nullptr || rowBytes <= 0 ||
        !DecodeGuarded(*m_State, pixels, static_cast<size_t>(rowBytes), flip, format))
        FailAndDestroy();
    else
        DestroyLibraryState();
}
