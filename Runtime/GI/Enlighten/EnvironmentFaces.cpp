/*
 * Converts an image into linear colours and writes them tightly packed into one face of a larger
 * cube. The image format picks the byte or float path once per texel, and both apply the
 * multiplier to gamma values before the final conversion.
 */
#include "Runtime/GI/Enlighten/EnvironmentFaces.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/ImageReference.h"

#include <cstddef>
#include <cstring>

namespace
{
// Both formats lay a texel out alpha first: A, R, G, B.
ColorRGBAf LinearFromBytes(const uint8_t* texel, float byteScale)
{
    return ColorRGBAf(GammaToLinearSpace(texel[1] * byteScale), GammaToLinearSpace(texel[2] * byteScale),
                      GammaToLinearSpace(texel[3] * byteScale), 1.0f);
}

float GammaValue(float value, bool linearRendering)
{
    return linearRendering ? LinearToGammaSpace(value) : value;
}

ColorRGBAf LinearFromFloats(const uint8_t* texel, float multiplier, bool linearRendering)
{
    // The copy reads the floats without needing the byte pointer to be aligned for them.
    float argb[4];
    std::memcpy(argb, texel, sizeof(argb));
    // In linear rendering a stored 1.0 with multiplier 0.5 becomes gamma 0.5, then about 0.21
    // linear, not 0.5.
    return ColorRGBAf(GammaToLinearSpace(GammaValue(argb[1], linearRendering) * multiplier),
                      GammaToLinearSpace(GammaValue(argb[2], linearRendering) * multiplier),
                      GammaToLinearSpace(GammaValue(argb[3], linearRendering) * multiplier), 1.0f);
}
} // namespace

void CopyImageToEnvironmentFace(ColorRGBAf* cube, float multiplier, const ImageReference& image, int face)
{
    const int32_t format = image.GetFormat();
    if ((format != kTexFormatARGB32 && format != kTexFormatARGBFloat) || image.GetImageData() == nullptr)
        return;
    const int resolution = image.GetWidth();
    // At resolution 8 a face holds 64 texels, so face 2 starts at texel 128.
    ColorRGBAf* out = cube + static_cast<ptrdiff_t>(face) * resolution * resolution;
    const float byteScale = multiplier * 0.003921569f;
    const bool linearRendering = GetActiveColorSpace() == kLinearColorSpace;
    for (int y = 0; y < resolution; ++y)
    {
        const uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < resolution; ++x)
        {
            *out++ = format == kTexFormatARGB32 ? LinearFromBytes(row + x * 4, byteScale)
                                                : LinearFromFloats(row + x * 16, multiplier, linearRendering);
        }
    }
}
