#pragma once

#include "Runtime/Math/ColorRGBAf.h"

class RenderSettings;

// Fills every face of the environment cube (see EnvironmentFaces.h) from the
// ambient colours alone. Trilight: the sides take the equator colour, +Y the
// sky, -Y the ground, each scaled by the ambient intensity and quantised to 8
// bits before the gamma-to-linear curve, as a captured 8-bit image would be.
// Every other mode: every texel is the linear ambient sky colour.
void FillEnvironmentFromAmbient(const RenderSettings& settings, int resolution, ColorRGBAf* cube);
