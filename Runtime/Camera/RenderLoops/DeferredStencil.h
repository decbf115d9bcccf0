#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// The stencil bits the deferred loops share between the pass that writes the
// surfaces and the passes that light them.
namespace DeferredStencil
{
// The pixel holds geometry.
constexpr uint8_t kGeometry = 128;
// The object takes no baked lighting, so mixed lights still light it.
constexpr uint8_t kNoBakedLighting = 64;
// The object lies wholly beyond the shadow distance.
constexpr uint8_t kBeyondShadowDistance = 32;
// Set by a light volume's mark and cleared as the light draws.
constexpr uint8_t kVolumeMark = 16;

// The reference an object's surface pass writes.
uint8_t SurfaceReference(bool takesBakedLighting, bool beyondShadowDistance, uint8_t layerBit);
// Whether a box seen at this view depth lies wholly beyond the distance:
// its centre is, and so is its nearest point along the view axis.
bool IsBeyondShadowDistance(float viewDepth, const Matrix4x4f& worldToCamera, const Vector3f& halfExtents,
                            float shadowDistance);

// Replaces every bit but the mark on both faces.
GfxStencilState SurfaceState();
GfxStencilState Off();
// A light's passes: equal to the reference under the read mask; with a
// volume mark, also equal to the mark, which the draw clears.
GfxStencilState LightPass(uint8_t readMask, bool marked);
// A volume's mark: inverted where the volume's back faces lie behind the
// geometry, only on pixels the light does not exclude.
GfxStencilState MarkVolume(uint8_t exclusionBits);
} // namespace DeferredStencil
