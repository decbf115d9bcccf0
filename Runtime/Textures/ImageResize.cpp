/*
 * Rescales images with stb_image_resize and adds format conversion around it. ImageResize calls
 * the library directly and converts nothing. BlitResampled picks one intermediate format, converts
 * the source to it if needed, resizes, and converts the result if the destination differs. Those
 * conversions are mode 0 blits between images of equal size; mode 3 would lead back into
 * BlitResampled.
 */
#include "Runtime/Textures/ImageResize.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/PixelLayout.h"

// The resampler's working memory comes from the temporary allocator.
#define STBIR_MALLOC(size, context) ((void)(context), ORVEX_MALLOC(kMemTempAlloc, (size)))
// Must name the same allocator label as STBIR_MALLOC; change the two together.
#define STBIR_FREE(pointer, context) ((void)(context), ORVEX_FREE(kMemTempAlloc, (pointer)))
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

namespace
{
// How the library is to read a pixel. alphaIndex is the position of alpha within the pixel, which
// the library uses to weight the colours.
struct ChannelSetup
{
    stbir_datatype type;
    int channels;
    int alphaIndex;
};

// On false, setup is left unset and must not be read. RGB and BGR orders share a setup because
// colour channels are all filtered alike; only the place of alpha matters.
bool ChannelsOf(int32_t format, ChannelSetup& setup)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        setup = {STBIR_TYPE_UINT8, 1, 0};
        return true;
    case kTexFormatRGB24:
    case kTexFormatBGR24:
        setup = {STBIR_TYPE_UINT8, 3, STBIR_ALPHA_CHANNEL_NONE};
        return true;
    case kTexFormatRGBA32:
    case kTexFormatBGRA32:
        setup = {STBIR_TYPE_UINT8, 4, 3};
        return true;
    case kTexFormatARGB32:
        setup = {STBIR_TYPE_UINT8, 4, 0};
        return true;
    case kTexFormatARGBFloat:
        setup = {STBIR_TYPE_FLOAT, 4, 0};
        return true;
    case kTexFormatRGBAFloat:
        setup = {STBIR_TYPE_FLOAT, 4, 3};
        return true;
    case kTexFormatRGBFloat:
        setup = {STBIR_TYPE_FLOAT, 3, STBIR_ALPHA_CHANNEL_NONE};
        return true;
    default:
        return false;
    }
}

// Chosen for each axis separately, so an image may shrink in width with one filter and grow in
// height with the other. An unchanged side gets the B-spline too, which smooths slightly and is no
// plain copy.
stbir_filter FilterFor(int sourceSize, int destinationSize)
{
    return destinationSize < sourceSize ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE;
}

// The format both sides are resampled in: the first of the resampler's
// formats that either side has, else the nearest 8-bit one of a packed format.
int32_t IntermediateFormat(int32_t source, int32_t destination)
{
    // The order decides when both sides are listed. RGBA32 to RGB24 goes through RGB24, so alpha
    // is gone before the resize; ARGB32 to RGBAFloat is resampled at 8 bits. Each entry needs a
    // case in ChannelsOf, or ImageResize would do nothing.
    static constexpr int32_t kOrder[] = {kTexFormatAlpha8,   kTexFormatRGB24,     kTexFormatBGR24,
                                         kTexFormatRGBA32,   kTexFormatBGRA32,    kTexFormatARGB32,
                                         kTexFormatRGBFloat, kTexFormatARGBFloat, kTexFormatRGBAFloat};
    for (int32_t format : kOrder)
        if (format == source || format == destination)
            return format;
    // Reached only when neither side is in the list. The formats with alpha are tested first, so
    // RGB565 to RGBA4444 goes through RGBA32.
    auto either = [&](int32_t format) { return source == format || destination == format; };
    if (either(kTexFormatARGB4444))
        return kTexFormatARGB32;
    if (either(kTexFormatRGBA4444))
        return kTexFormatRGBA32;
    if (either(kTexFormatRGB565))
        return kTexFormatRGB24;
    return 0;
}
} // namespace

void ImageResize(const ImageReference& source, const ImageReference& destination, bool sRGB)
{
    ChannelSetup setup;
    // Only the source's format is looked up; the destination is written with the same layout, so
    // the caller must make the formats equal.
    if (source.GetImageData() == nullptr || destination.GetImageData() == nullptr ||
        !ChannelsOf(source.GetFormat(), setup))
        return;
    // Both strides are passed on, so clipped views work. The 0 is the flags argument: alpha is not
    // declared premultiplied, so colours are weighted by it and transparent pixels do not bleed
    // into their neighbours.
    stbir_resize(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(),
                 destination.GetImageData(), destination.GetWidth(), destination.GetHeight(),
                 destination.GetRowBytes(), setup.type, setup.channels, setup.alphaIndex, 0, STBIR_EDGE_CLAMP,
                 STBIR_EDGE_CLAMP, FilterFor(source.GetWidth(), destination.GetWidth()),
                 FilterFor(source.GetHeight(), destination.GetHeight()),
                 sRGB ? STBIR_COLORSPACE_SRGB : STBIR_COLORSPACE_LINEAR, nullptr);
}

void BlitResampled(const ImageReference& destination, const ImageReference& source)
{
    const int32_t from = source.GetFormat();
    const int32_t to = destination.GetFormat();
    const int32_t via = IntermediateFormat(from, to);
    // Neither side nor a near format can be resampled, or a side has no
    // per-pixel access: nothing is defined to happen.
    if (via == 0 || !HasPixelLayout(from) || !HasPixelLayout(to))
        return;
    if (from == via && to == via)
    {
        ImageResize(source, destination, false);
        return;
    }
    // The source needs no conversion, so the resize goes to a temporary of the destination's size,
    // which is then converted.
    if (from == via)
    {
        Image resized(destination.GetWidth(), destination.GetHeight(), via);
        ImageResize(source, resized, false);
        ImageReference::BlitImage(destination, resized, 0);
        return;
    }
    // Has the source's size, so the mode 0 blit covers every pixel.
    Image converted(source.GetWidth(), source.GetHeight(), via);
    ImageReference::BlitImage(converted, source, 0);
    if (to == via)
    {
        ImageResize(converted, destination, false);
        return;
    }
    // Neither side is in the intermediate format: RGB565 to ARGB4444 becomes ARGB32 at the old
    // size, ARGB32 at the new size, then ARGB4444.
    Image resized(destination.GetWidth(), destination.GetHeight(), via);
    ImageResize(converted, resized, false);
    ImageReference::BlitImage(destination, resized, 0);
}
