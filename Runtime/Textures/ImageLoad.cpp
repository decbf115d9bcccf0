#include "Runtime/Textures/ImageLoad.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/JpegDecoder.h"
#include "Runtime/Textures/JpegScanBytes.h"
#include "Runtime/Textures/PngDecoder.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstring>

namespace
{
// Deflate expands one byte into at most 1032, and a 1-bit PNG packs 8 pixels
// into a byte: no genuine PNG holds more pixels per byte of file than this.
constexpr int64_t kMaxPngPixelsPerByte = 1032 * 8;
// Every 8 x 8 block of a Huffman-coded JPEG's full-resolution component costs
// its scans at least one bit (its DC symbol), so the scans hold at most this
// many pixels per byte; tables, comments and application data hold none,
// however large. An arithmetic-coded file can spend less on a flat image and
// is held to the same bound.
constexpr int64_t kMaxJpegPixelsPerScanByte = 64 * 8;

constexpr int kPlaceholderSide = 8;
// The question mark, bottom row first: '#' red, '.' white.
constexpr const char* kPlaceholderRows[kPlaceholderSide] = {
    "...##...", "...##...", "........", "...##...", "....##..", ".##..##.", ".##..##.", "..####..",
};

// The pixels the bytes present can hold, not the header's claim, bound the
// memory a load takes.
bool PlausibleSize(const ImageDecoder& decoder, int64_t maxPixels)
{
    return decoder.GetWidth() > 0 && decoder.GetHeight() > 0 &&
           int64_t(decoder.GetWidth()) * decoder.GetHeight() <= maxPixels;
}

template <class Decoder>
bool DecodeInto(Texture2D& texture, const uint8_t* data, size_t size, int32_t format, int64_t maxPixels)
{
    Decoder decoder;
    decoder.SetMemorySource(data, size);
    if (decoder.HasError() || !PlausibleSize(decoder, maxPixels))
        return false;
    ImageReference image;
    if (!PrepareTextureForImage(texture, format, decoder.GetWidth(), decoder.GetHeight(), image))
        return false;
    decoder.Decode(image.GetImageData(), image.GetRowBytes(), true, format);
    return !decoder.HasError();
}

bool DecodeAny(Texture2D& texture, const uint8_t* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;
    if (data[0] == 0xFF)
        return DecodeInto<JpegDecoder>(texture, data, size, kTexFormatRGB24,
                                       int64_t(CountJpegScanBytes(data, size)) * kMaxJpegPixelsPerScanByte);
    if (data[0] == 0x89)
        return DecodeInto<PngDecoder>(texture, data, size, kTexFormatARGB32,
                                      int64_t(size) * kMaxPngPixelsPerByte);
    return false;
}

bool InstallPlaceholder(Texture2D& texture)
{
    ImageReference image;
    if (!texture.InitTexture(kPlaceholderSide, kPlaceholderSide, kTexFormatRGB24, 0, 1, -1) ||
        !texture.GetWritableImageReference(image, 0, 0))
        return false;
    for (int y = 0; y < kPlaceholderSide; ++y)
        for (int x = 0; x < kPlaceholderSide; ++x)
        {
            uint8_t* pixel = image.GetRowPtr(y) + x * 3;
            const bool mark = kPlaceholderRows[y][x] == '#';
            pixel[0] = 255;
            pixel[1] = mark ? 0 : 255;
            pixel[2] = mark ? 0 : 255;
        }
    return true;
}
} // namespace

bool PrepareTextureForImage(Texture2D& texture, int32_t format, int width, int height, ImageReference& out)
{
    const SharedTextureData* pixels = texture.GetSharedTextureData();
    const bool keep = pixels != nullptr && texture.GetDataWidth() == width &&
                      texture.GetDataHeight() == height && pixels->GetFormat() == format;
    if (!keep)
    {
        const uint32_t flags = kTextureCreateNoFill | (texture.HasMipMap() ? kTextureCreateMipMaps : 0u);
        if (!texture.InitTexture(width, height, format, flags, 1, -1))
            return false;
    }
    return texture.GetWritableImageReference(out, 0, 0) && out.GetImageData() != nullptr;
}

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool /*compress*/,
                          bool markNonReadable)
{
    const bool decoded = DecodeAny(texture, data, size);
    if (!decoded)
    {
        if (!InstallPlaceholder(texture))
            return false;
        ReportLogMessage(
            "LoadImage: the data is not a PNG or JPEG image that can be read; the texture shows a "
            "placeholder instead",
            0, "", 0, kLogModeError, texture.GetInstanceID());
    }
    if (markNonReadable)
        texture.MakeNoLongerReadable();
    return decoded;
}

bool LoadImage(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable)
{
    const bool loaded = LoadImageIntoTexture(texture, data, size, compress, markNonReadable);
    texture.RebuildMipsAndUpload();
    return loaded;
}
