#pragma once

#include "Runtime/Math/ColorRGBAf.h"

class Material;
class RenderSettings;

// Renders the skybox material into each face of the environment cube (see
// EnvironmentFaces.h) on the graphics device, lit by the settings' sun, and
// scales it by the ambient intensity. Prefers a half-float target so a bright
// sky is not clipped before the scale. False, with the device state restored,
// when the device cannot render to textures, is not in a valid state or no
// target can be had.
bool CaptureSkyboxEnvironment(const RenderSettings& settings, Material& skybox, int resolution,
                              ColorRGBAf* cube);
