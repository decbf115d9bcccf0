/*
 * Paints the environment cube from the ambient colours, without rendering anything. The ambient
 * mode picks one of two paths: trilight clears an 8-bit image per face and sends it through
 * CopyImageToEnvironmentFace, while the flat path writes linear floats straight into the cube.
 * Both scale by the ambient intensity before the gamma curve, so doubling the intensity does not
 * simply double the linear light. The caller's cube must hold resolution x resolution texels for
 * every face.
 */
#include "Runtime/GI/Enlighten/AmbientEnvironment.h"

#include "Runtime/GI/Enlighten/EnvironmentFaces.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/Image.h"

#include <cstddef>

namespace
{
uint8_t ToByte(float channel)
{
    if (channel <= 0.0f)
        return 0;
    if (channel > 1.0f)
        return 255;
    // Fractions are cut off, not rounded: 0.5 gives 127.5 and so 127.
    return static_cast<uint8_t>(channel * 255.0f);
}

ColorRGBA32 ToBytes(const ColorRGBAf& colour, float intensity)
{
    return ColorRGBA32(ToByte(colour.r * intensity), ToByte(colour.g * intensity),
                       ToByte(colour.b * intensity), ToByte(colour.a * intensity));
}

void FillTrilight(const RenderSettings& settings, int resolution, ColorRGBAf* cube)
{
    // Faces in cube order: +X, -X, +Y, -Y, +Z, -Z.
    const ColorRGBAf* faceColours[kEnvironmentFaceCount] = {
        &settings.m_AmbientEquatorColor, &settings.m_AmbientEquatorColor, &settings.m_AmbientSkyColor,
        &settings.m_AmbientGroundColor,  &settings.m_AmbientEquatorColor, &settings.m_AmbientEquatorColor};
    // One image serves every face, so each clear has to be copied out before the next one
    // overwrites it.
    Image image(resolution, resolution, kTexFormatARGB32);
    for (int face = 0; face < kEnvironmentFaceCount; ++face)
    {
        ImageReference::ClearImage(image, ToBytes(*faceColours[face], settings.m_AmbientIntensity), 3);
        CopyImageToEnvironmentFace(cube, 1.0f, image, face);
    }
}

void FillFlat(const RenderSettings& settings, int resolution, ColorRGBAf* cube)
{
    const ColorRGBAf& sky = settings.m_AmbientSkyColor;
    const float intensity = settings.m_AmbientIntensity;
    // Unlike ToByte, this applies no clamp of its own to values above 1; alpha is scaled but skips
    // the curve.
    const ColorRGBAf linear(GammaToLinearSpace(sky.r * intensity), GammaToLinearSpace(sky.g * intensity),
                            GammaToLinearSpace(sky.b * intensity), sky.a * intensity);
    const size_t texels = static_cast<size_t>(kEnvironmentFaceCount) * resolution * resolution;
    for (size_t i = 0; i < texels; ++i)
        cube[i] = linear;
}
} // namespace

void FillEnvironmentFromAmbient(const RenderSettings& settings, int resolution, ColorRGBAf* cube)
{
    if (settings.m_AmbientMode == kAmbientTrilight)
        FillTrilight(settings, resolution, cube);
    else
        FillFlat(settings, resolution, cube);
}
