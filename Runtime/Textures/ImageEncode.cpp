#include "Runtime/Textures/ImageEncode.h"

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <cstring>

namespace
{
// Appends, growing the capacity by half again (or to what is needed).
void AppendToByteArray(void* output, const uint8_t* data, size_t size)
{
    std::vector<uint8_t>& bytes = *static_cast<std::vector<uint8_t>*>(output);
    const size_t needed = bytes.size() + size;
    if (needed > bytes.capacity())
        bytes.reserve(std::max(needed, bytes.capacity() + bytes.capacity() / 2));
    bytes.insert(bytes.end(), data, data + size);
}

// The image itself when it is already in `format`, else a converted copy held
// in `converted`.
const ImageReference& InFormat(const ImageReference& image, int32_t format, Image& converted)
{
    if (image.GetFormat() == format)
        return image;
    converted.Reinitialize(image.GetWidth(), image.GetHeight(), format, true);
    ImageReference::BlitImage(converted, image, 0);
    return converted;
}
// A library error midway leaves a partial file: it is dropped rather than
// handed out as an image.
bool Finish(bool encoded, std::vector<uint8_t>& output)
{
    if (!encoded)
        output.clear();
    return !output.empty();
}
} // namespace

bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& output)
{
    const int32_t format = HasAlphaTextureFormat(image.GetFormat()) ? kTexFormatRGBA32 : kTexFormatRGB24;
    Image converted;
    const ImageReference& source = InFormat(image, format, converted);
    if (source.GetImageData() == nullptr)
        return false;
    output.reserve(4096);
    return Finish(EncodeToPNGData(source.GetImageData(), source.GetWidth(), source.GetHeight(),
                                  source.GetRowBytes(), format, &output, &AppendToByteArray),
                  output);
}

bool EncodeImageToJPG(const ImageReference& image, std::vector<uint8_t>& output, int quality)
{
    Image converted;
    const ImageReference& source = InFormat(image, kTexFormatRGB24, converted);
    if (source.GetImageData() == nullptr)
        return false;
    output.reserve(4096);
    return Finish(EncodeToJPGData(source.GetImageData(), source.GetWidth(), source.GetHeight(),
                                  source.GetRowBytes(), quality, &output, &AppendToByteArray),
                  output);
}

bool EncodeImageToPNGFile(const ImageReference& image, const char* path)
{
    std::vector<uint8_t> bytes;
    return EncodeImageToPNG(image, bytes) && WriteBytesToFile(bytes.data(), bytes.size(), path);
}
