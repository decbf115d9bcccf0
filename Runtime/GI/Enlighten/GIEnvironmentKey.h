#pragma once

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Utilities/Hash128.h"

class Material;
class RenderSettings;
struct Quaternionf;

// The ambient colours the GI lights the scene with: the render settings' sky,
// equator and ground colours times the ambient intensity (all four channels).
struct GIAmbientColours
{
    ColorRGBAf sky, equator, ground;
};
GIAmbientColours GetGIAmbientColours(const RenderSettings& settings);
// The same with red, green and blue through the sRGB curve; alpha as it is.
GIAmbientColours GetLinearGIAmbientColours(const RenderSettings& settings);

// The change key of the environment the GI is lit by; all zero when there is
// none (an ambient intensity of 0 or less). `linear` tells whether the active
// colour space is linear. `sunRotation` is the sun light's world rotation, or
// null without a sun.
Hash128 ComputeGIEnvironmentHash(const RenderSettings& settings, const Material* skybox,
                                 const Quaternionf* sunRotation, bool linear);

// The saved texture, float and colour values of a material with its lightmap
// flags and keywords, independent of the order the values are stored in.
Hash128 ComputeMaterialHash(const Material& material);
