// The utility stand-in's image-file operations: only PNG pictures are read
// here, which is what the game and the picker write.

#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilityFiles.h"
#include "platform/sdk/utility/UtilitySheets.h"

#include <cmath>
#include <cstdio>

namespace utility
{
namespace
{
// A requested side as the redraw takes it: rounded to whole pixels, and
// nothing for a side that is not a number or out of range.
std::optional<int32_t> PixelSide(float side)
{
    if (!std::isfinite(side))
        return std::nullopt;
    const float rounded = std::round(side);
    if (rounded < 1.0f || rounded > static_cast<float>(foundation::kMaxImageSide))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}
} // namespace
} // namespace utility

extern "C"
{
    void UtilixResizeImageAtPath(const char* filePath, float width, float height)
    {
        const std::string path = filePath != nullptr ? filePath : "";
        const std::optional<int32_t> pixelWidth = utility::PixelSide(width);
        const std::optional<int32_t> pixelHeight = utility::PixelSide(height);
        const std::optional<foundation::RgbaImage> picture = utility::ReadPicture(path);
        foundation::RgbaImage resized;
        if (!picture || !pixelWidth || !pixelHeight ||
            !foundation::ResizeRgba(*picture, *pixelWidth, *pixelHeight, resized))
            return;
        utility::WritePicture(path, resized);
    }

    char* UtilixGetImageSize(const char* filePath)
    {
        const std::optional<foundation::RgbaImage> picture =
            utility::ReadPicture(filePath != nullptr ? filePath : "");
        char size[32];
        std::snprintf(size, sizeof(size), "%.0f,%.0f", picture ? static_cast<double>(picture->width) : 0.0,
                      picture ? static_cast<double>(picture->height) : 0.0);
        return utility::CopyForCaller(size);
    }

    void UtilixSaveImageToPhotoAlbum(const char* filePath)
    {
        const std::string path = filePath != nullptr ? filePath : "";
        if (utility::ReadPicture(path))
            utility::AddToAlbum(path);
    }
}
