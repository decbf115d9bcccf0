/*
 * Loads bundled PNG files as shared, read-only pixels and sizes a button to the image it holds.
 */
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <fstream>
#include <iterator>

namespace adnexa
{
std::shared_ptr<const foundation::RgbaImage> MPBundledImage(const std::string& name)
{
    const std::optional<std::string> path = MPBundledResourcePath(name);
    if (!path)
        return nullptr;
    std::ifstream file(*path, std::ios::binary);
    // A file that cannot be opened yields an empty string, which goes on to the decoder like any
    // other bytes.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image = std::make_shared<foundation::RgbaImage>();
    if (!foundation::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *image))
        return nullptr;
    return image;
}

void MPImageButton::SizeToFit()
{
    foundation::Rect frame = GetFrame();
    // One pixel counts as one point: a 30 by 20 image turns a frame at (5, 5) into (5, 5, 30, 20).
    frame.width = image ? static_cast<float>(image->width) : 0.0f;
    frame.height = image ? static_cast<float>(image->height) : 0.0f;
    SetFrame(frame);
}
} // namespace adnexa
