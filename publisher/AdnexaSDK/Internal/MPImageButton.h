#pragma once
// A custom button that may show an image (the library's close images), sized
// to its image when asked; and the library's bundled images.

#include "platform/foundation/Button.h"
#include "platform/foundation/ImageCodec.h"

#include <memory>
#include <string>

namespace adnexa
{
inline constexpr int kMPButtonTypeCustom = 0;

// The bundled PNG image of that name (with its extension), decoded; null when
// the bundle lacks it or it does not decode.
std::shared_ptr<const foundation::RgbaImage> MPBundledImage(const std::string& name);

class MPImageButton : public foundation::Button
{
public:
    explicit MPImageButton(foundation::Rect frame = {}) : Button(kMPButtonTypeCustom, frame) {}

    // Null: no image shown.
    std::shared_ptr<const foundation::RgbaImage> image;
    std::string accessibilityLabel;

    // The frame's size becomes the image's (none: zero), its origin kept.
    void SizeToFit();
};
} // namespace adnexa
