/*
 * Builds the stencil values and states that tie the surface pass to the lights drawn after it. A
 * surface stores its reference in every bit but the volume mark, and an unmarked light compares
 * just the bits of its read mask. MarkVolume has to draw before a marked LightPass, which tests
 * the mark and clears it.
 */
#include "Runtime/Camera/RenderLoops/DeferredStencil.h"

#include <cmath>

namespace DeferredStencil
{
namespace
{
constexpr uint8_t kAllButMark = 255 - kVolumeMark;

GfxStencilState BothFaces(uint8_t readMask, uint8_t writeMask, uint8_t func, uint8_t pass, uint8_t fail,
                          uint8_t depthFail)
{
    return GfxStencilState{1, readMask, writeMask, func, pass, fail, depthFail, func, pass, fail, depthFail};
}
} // namespace

uint8_t SurfaceReference(bool takesBakedLighting, bool beyondShadowDistance, uint8_t layerBit)
{
    uint8_t reference = takesBakedLighting ? kGeometry : static_cast<uint8_t>(kGeometry | kNoBakedLighting);
    if (beyondShadowDistance)
        reference |= kBeyondShadowDistance;
    return static_cast<uint8_t>(reference | layerBit);
}

bool IsBeyondShadowDistance(float viewDepth, const Matrix4x4f& worldToCamera, const Vector3f& halfExtents,
                            float shadowDistance)
{
    if (viewDepth <= shadowDistance)
        return false;
    // Half the box's depth along the view axis. With a third row of (0, 0, -1) and half extents
    // (1, 2, 3) it is 3, so a box at depth 52 still reaches inside a distance of 50.
    const float reach = std::fabs(worldToCamera.Get(2, 0)) * halfExtents.x +
                        std::fabs(worldToCamera.Get(2, 1)) * halfExtents.y +
                        std::fabs(worldToCamera.Get(2, 2)) * halfExtents.z;
    return viewDepth - reach > shadowDistance;
}

GfxStencilState SurfaceState()
{
    return BothFaces(255, kAllButMark, kFuncAlways, kStencilOpReplace, kStencilOpKeep, kStencilOpKeep);
}

GfxStencilState Off()
{
    GfxStencilState state = BothFaces(255, 255, kFuncAlways, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep);
    state.stencilEnable = 0;
    return state;
}

GfxStencilState LightPass(uint8_t readMask, bool marked)
{
    if (!marked)
        return BothFaces(readMask, 255, kFuncEqual, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep);
    // Zero on every outcome clears the mark even where a test fails, and the write mask spares the
    // surface's bits.
    return BothFaces(static_cast<uint8_t>(readMask | kVolumeMark), kVolumeMark, kFuncEqual, kStencilOpZero,
                     kStencilOpZero, kStencilOpZero);
}

GfxStencilState MarkVolume(uint8_t exclusionBits)
{
    // Invert flips the mark alone: a pixel where two faces fail the depth test goes 0, 16, 0 and
    // ends unmarked.
    return BothFaces(255, kVolumeMark, exclusionBits != 0 ? kFuncNotEqual : kFuncAlways, kStencilOpKeep,
                     kStencilOpKeep, kStencilOpInvert);
}
} // namespace DeferredStencil
