/*
 * Moves pixels between images, PNG bytes and files through libpng's simplified API. Reading loads
 * the whole file into memory and decodes it from there; writing encodes in memory first and then
 * writes the bytes out. Both directions use tightly packed RGBA rows, which is the layout of Image
 * itself, so no conversion step is needed.
 */
#include "tools/orvex-atlas/AtlasImage.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace atlas
{

// There is no clipping: the source rectangle must lie wholly inside this image.
void Image::Blit(const Image& source, int32_t x, int32_t y)
{
    for (int32_t row = 0; row < source.height; ++row)
        std::memcpy(At(x, y + row), source.At(0, row), static_cast<size_t>(source.width) * 4);
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image& image, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    {
        error = std::string("not a PNG image: ") + png.message;
        return false;
    }
    // The header alone gives the size, so it is checked before pixels are allocated; an accepted
    // image needs at most 4096 * 4096 * 4 bytes, 64 MiB. Leaving between begin and finish means
    // freeing libpng's state here, which a finished read does by itself.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide)
    {
        png_image_free(&png);
        error = "the image is larger than " + std::to_string(kMaxSide) + " pixels a side";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image = Image(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
    {
        error = std::string("the PNG image is damaged: ") + png.message;
        return false;
    }
    return true;
}

bool ReadPngFile(const std::string& path, Image& image, std::string& error)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, image, error);
}

std::vector<uint8_t> EncodePng(const Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass only measures; the second reports the bytes it really wrote, and the buffer
    // is cut to that.
    if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

bool WritePngFile(const std::string& path, const Image& image)
{
    const std::vector<uint8_t> bytes = EncodePng(image);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Writing no bytes leaves a stream good, so a failed encoding is tested separately.
    return !bytes.empty() && static_cast<bool>(stream);
}

} // namespace atlas
