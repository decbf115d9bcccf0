#pragma once

#include <cstdint>

// 25 / range², the quadratic attenuation of spot and point lights. A range
// of 0 (which validation allows) would make it infinite: the largest finite
// float takes its place, so such a light reaches nothing beyond its centre.
// The vertex-light record, the forward base pass and the per-renderer light
// ranking all use this one value.
float LightQuadraticAttenuationFactor(float range);

// 1 / (1 + d² x 25 / range²) for a squared distance d².
float LightQuadraticAttenuation(float squaredDistance, float range);

// What a light's render mode adds to its importance: forced per-pixel lights
// (1) sort ahead of every automatic one (0), forced per-vertex lights (2)
// behind.
float GetRenderModeImportanceBias(int32_t renderMode);
