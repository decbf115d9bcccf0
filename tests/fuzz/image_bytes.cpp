// Downloaded image bytes as the ad library checks them: the header's claim
// first, then, for at most one megapixel, the decode. Neither crashes on any
// bytes, memory follows the bytes whatever the header claims, and what the
// decode gives is whole and of the size the header claimed.
#include "FuzzEntry.h"

#include "platform/foundation/ImageCodec.h"

#include <cstdlib>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    foundation::ImageHeader header;
    const bool hasHeader = foundation::ReadImageHeader(data, size, header);
    if (hasHeader && (header.width <= 0 || header.height <= 0))
        std::abort();
    // The decoders bound themselves by the bytes present: asked directly,
    // past the megapixel the library would refuse, they still may not take
    // more memory than the input warrants.
    foundation::RgbaImage image;
    if (!foundation::DecodeImage(data, size, image))
    {
        if (image.width != 0 || image.height != 0 || !image.rgba.empty())
            std::abort();
        return 0;
    }
    if (!hasHeader || image.width != header.width || image.height != header.height || image.scale != 1.0f ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        std::abort();
    return 0;
}
