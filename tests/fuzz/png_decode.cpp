// The PNG reader of the native halves on arbitrary bytes: it answers a
// picture or a refusal, never crashes, and takes memory in proportion to the
// bytes present whatever the header claims. A picture it gives is whole, and
// redraws and writes back to one that reads the same.
#include "FuzzEntry.h"

#include "platform/foundation/ImageCodec.h"

#include <cstdlib>
#include <vector>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    foundation::RgbaImage picture;
    if (!foundation::DecodePng(data, size, picture))
    {
        if (picture.width != 0 || !picture.rgba.empty())
            std::abort();
        return 0;
    }
    if (picture.width <= 0 || picture.height <= 0 || picture.width > foundation::kMaxImageSide ||
        picture.height > foundation::kMaxImageSide ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        std::abort();
    // Redrawing and writing are bounded by the picture, which the bytes bound.
    foundation::RgbaImage smaller;
    if (!foundation::ResizeRgba(picture, picture.width / 2 + 1, picture.height / 2 + 1, smaller))
        std::abort();
    std::vector<uint8_t> png;
    if (!foundation::EncodePng(picture.rgba.data(), picture.width, picture.height, png))
        std::abort();
    foundation::RgbaImage again;
    if (!foundation::DecodePng(png.data(), png.size(), again) || again.rgba != picture.rgba)
        std::abort();
    return 0;
}
