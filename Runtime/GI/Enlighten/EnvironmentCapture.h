#pragma once

#include "Runtime/Math/ColorRGBAf.h"

// Fills the environment cube (see EnvironmentFaces.h; resolution^2 * 6
// texels) from the active scene's ambient settings: the skybox rendered on the
// device when the mode is skybox and a skybox material is set, otherwise the
// ambient colours. False when nothing was filled (null output, no render
// settings, a failed skybox render); the caller then clears the kit's
// environment instead of setting it.
bool CaptureEnvironment(int resolution, ColorRGBAf* cube);
